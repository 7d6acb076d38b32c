/*
 * Opens the login, password-change and console windows over the MDI main window, tracking each
 * through a QPointer that turns null once its window is destroyed. A request first looks for such
 * a window still open and brings it forward; otherwise it makes a new one. Without a main window
 * these requests do nothing, except a forced password change, which does not need one.
 */
#include "users/forms/UAMdiForms.h"

#include "platform/ui/MdiParentForm.h"
#include "users/UserAccess.h"
#include "users/forms/FormUserPerf.h"
#include "users/forms/LoginWindow.h"
#include "users/forms/TrocaSenha.h"
#include "users/forms/UAGuard.h"

#include <QMdiSubWindow>

namespace {

// A child without the frame's buttons: it closes only through its own.
QMdiSubWindow *AddChild(TMdiParentForm *main, TForm *form)
{
    QMdiSubWindow *sub = main->AddMDIChild(form);
    sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    sub->show();
    return sub;
}

}  // namespace

QMdiSubWindow *ShowUAChild(TMdiParentForm *main, TForm *form)
{
    if (!main) {
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
        return nullptr;
    }
    QMdiSubWindow *sub = AddChild(main, form);
    main->CenterMDIChild(form);
    return sub;
}

void TUAMdiForms::CreateLoginForm(TUserAccess &userAccess)
{
    if (!fMain) return;
    if (LoginFormOpen()) {
        fMain->ActivateMDIChild(fLogin);
        return;
    }
    fLogin = new TfrmLoginWindow(userAccess);
    // AddChild shows it at its own size first; maximized, it needs no centring, so ShowUAChild is
    // passed by.
    AddChild(fMain, fLogin)->showMaximized();
}

// A closed form can linger hidden until it is freed, so a live pointer alone does not mean open.
bool TUAMdiForms::LoginFormOpen() const { return fLogin && !fLogin->isHidden(); }

void TUAMdiForms::ShowLoginAttempts(int attempts)
{
    if (fLogin) fLogin->ShowAttempts(attempts);
}

void TUAMdiForms::CreateChangePasswordForm(TUserAccess &userAccess, bool forced)
{
    if (forced) {
        // Lives on the stack for the length of the modal call and is not kept in fTroca.
        TTrocaSenha window(userAccess, true);
        window.ShowModal();
        return;
    }
    if (!fMain) return;
    if (fTroca && !fTroca->isHidden()) {
        fMain->ActivateMDIChild(fTroca);
        return;
    }
    fTroca = new TTrocaSenha(userAccess);
    ShowUAChild(fMain, fTroca);
}

TfrmLoginWindow *TUAMdiForms::LoginForm() const { return fLogin; }

TTrocaSenha *TUAMdiForms::ChangePasswordForm() const { return fTroca; }

void TUAMdiForms::CreateUserConsole(TUserAccess &userAccess)
{
    if (!fMain) return;
    if (fConsole && !fConsole->isHidden()) {
        fMain->ActivateMDIChild(fConsole);
        return;
    }
    // The console reads its lists when it is made; a refused listing is shown and opens nothing.
    Guard(QStringLiteral("TUserAccess.OpenUserConsole"), [&] { fConsole = new TFormUserPerf(userAccess, fMain); });
    if (fConsole) ShowUAChild(fMain, fConsole);
}

TFormUserPerf *TUAMdiForms::UserConsole() const { return fConsole; }
