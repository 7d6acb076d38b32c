#pragma once

#include "users/UAForms.h"

#include <QPointer>

class QMdiSubWindow;
class TForm;
class TFormUserPerf;
class TMdiParentForm;
class TTrocaSenha;
class TfrmLoginWindow;

// Shows a window of the component as an MDI child at its own size, centred, without the frame's
// buttons (it closes through its own); without a main window, as a window of its own. Either way
// it is freed when it closes.
QMdiSubWindow *ShowUAChild(TMdiParentForm *main, TForm *form);

// The user component's windows over the main window: the login window (maximized, its panel in
// the middle) and the password-change window as MDI children, at most one of each; a forced
// password change as a modal window.
class TUAMdiForms : public TUAForms {
public:
    explicit TUAMdiForms(TMdiParentForm *mainWindow) : fMain(mainWindow) {}

    void CreateLoginForm(TUserAccess &userAccess) override;
    bool LoginFormOpen() const override;
    void ShowLoginAttempts(int attempts) override;
    void CreateChangePasswordForm(TUserAccess &userAccess, bool forced) override;
    void CreateUserConsole(TUserAccess &userAccess) override;

    TfrmLoginWindow *LoginForm() const;
    TTrocaSenha *ChangePasswordForm() const;
    TFormUserPerf *UserConsole() const;

private:
    QPointer<TMdiParentForm> fMain;
    QPointer<TfrmLoginWindow> fLogin;
    QPointer<TTrocaSenha> fTroca;
    QPointer<TFormUserPerf> fConsole;
};
