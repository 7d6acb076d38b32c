/*
 * Runs the users console: a column of page buttons beside a panel that holds one page frame. The
 * constructor lays out the window and ends with MontaListaUsuarios, which fetches the two shared
 * lists and then opens the users page, so the lists exist before a page needs them. ShowPage
 * replaces the frame, and ShowChild opens dialogs and remembers them by guarded pointers. The
 * destructor relies on that record to remove open dialogs, then the frame, before the lists are
 * freed.
 */
#include "users/forms/FormUserPerf.h"

#include "platform/db/DataSet.h"
#include "platform/ui/MdiParentForm.h"
#include "users/DataConnector.h"
#include "users/UserAccess.h"
#include "users/UserConsole.h"
#include "users/forms/Frame_Profile.h"
#include "users/forms/Named_p.h"
#include "users/forms/UAFrame_Log.h"
#include "users/forms/UAFrame_User.h"
#include "users/forms/UAFrame_UsersLogged.h"
#include "users/forms/UAGuard.h"
#include "users/forms/UAHeader.h"
#include "users/forms/UAMdiForms.h"

#include <QAction>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton *PageButton(QWidget *panel, QButtonGroup *group, const char *name, const QString &text)
{
    auto *button = Named(new QToolButton(panel), name);
    button->setText(text);
    button->setAutoRaise(true);
    button->setCheckable(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setStyleSheet(QStringLiteral("QToolButton:hover { text-decoration: underline; }"));
    // In an exclusive group, checking one button releases the one before, so the column marks a
    // single page.
    group->addButton(button);
    return button;
}

}  // namespace

TFormUserPerf::TFormUserPerf(TUserAccess &userAccess, TMdiParentForm *main, QWidget *parent)
    : TForm(parent), FUserAccess(userAccess), fMain(main)
{
    setObjectName(QStringLiteral("FormUserPerf"));
    SetKeyPreview(true);
    const TUAHeader header = MakeHeader(this, "Panel1", "LbDescricao");
    LbDescricao = header.Label;

    auto *Panel2 = Named(new QWidget(this), "Panel2");
    Panel2->setAutoFillBackground(true);
    QPalette grey = Panel2->palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    Panel2->setPalette(grey);
    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    SpeedUser = PageButton(Panel2, group, "SpeedUser", QStringLiteral("&Usuários"));
    SpeedUser->setChecked(true);
    SpeedPerfil = PageButton(Panel2, group, "SpeedPerfil", QStringLiteral("&Perfil"));
    SpeedLog = PageButton(Panel2, group, "SpeedLog", QStringLiteral("&Log"));
    SpeedUserLog = PageButton(Panel2, group, "SpeedUserLog", QStringLiteral("Usu. Logados"));
    auto *column = new QVBoxLayout(Panel2);
    for (QToolButton *b : {SpeedUser, SpeedPerfil, SpeedLog, SpeedUserLog}) column->addWidget(b);
    column->addStretch();

    Panel3 = Named(new QWidget(this), "Panel3");
    (new QVBoxLayout(Panel3))->setContentsMargins(0, 0, 0, 0);
    // The console owns this action, so it lasts while the pages whose close buttons trigger it
    // come and go.
    actSair = Named(new QAction(QStringLiteral("Sair"), this), "actSair");
    connect(actSair, &QAction::triggered, this, [this] { Close(); });

    auto *body = new QHBoxLayout;
    body->addWidget(Panel2);
    body->addWidget(Panel3, 1);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(header.Panel);
    page->addLayout(body, 1);
    resize(760, 520);

    // clicked is not raised by setChecked, so ShowPage can mark a button without being called
    // again.
    connect(SpeedUser, &QToolButton::clicked, this, [this] { ShowPage(TPage::Users); });
    connect(SpeedPerfil, &QToolButton::clicked, this, [this] { ShowPage(TPage::Profiles); });
    connect(SpeedLog, &QToolButton::clicked, this, [this] { ShowPage(TPage::Log); });
    connect(SpeedUserLog, &QToolButton::clicked, this, [this] { ShowPage(TPage::UsersLogged); });

    // Comes last because it sets the buttons' texts and puts a page into Panel3's layout, which
    // must exist by then.
    MontaListaUsuarios();
}

// The pages and dialogs hold the lists: they go first.
TFormUserPerf::~TFormUserPerf()
{
    // A form that was already destroyed has left a null pointer here and is skipped. An MDI
    // sub-window owns the form inside it, so deleting the sub-window removes both; a form without
    // one is deleted directly.
    for (const QPointer<TForm> &child : fChildren) {
        if (!child) continue;
        if (QMdiSubWindow *sub = child->SubWindow())
            delete sub;
        else
            delete child.data();
    }
    // Left to the base class, the frame would be destroyed only after the members, when the data
    // sets its grid is bound to were already freed.
    delete fFrame;
}

void TFormUserPerf::MontaListaUsuarios()
{
    TUADataConnector &db = *FUserAccess.DataConnector();
    FDataSetCadastroUsuario = db.UAGetSQLDataset(UsersListSQL(FUserAccess));
    FDataSetPerfilUsuario = db.UAGetSQLDataset(ProfilesListSQL(FUserAccess));
    // Each optional page follows the switch of its own feature. The users button is not hidden, as
    // that page is the one opened below.
    SpeedPerfil->setVisible(FUserAccess.UserProfile().Active);
    SpeedLog->setVisible(FUserAccess.LogControl().Active);
    SpeedUserLog->setVisible(FUserAccess.UsersLogged().Active);
    const TUAUserSettings &t = FUserAccess.UserSettings();
    setWindowTitle(t.UsersForm().WindowCaption);
    SpeedUser->setText(t.Log().ColUser);
    SpeedPerfil->setText(t.UsersProfile().ColProfile);
    SpeedUserLog->setText(t.UsersLogged().LabelDescricao);
    ShowPage(TPage::Users);
}

// Closing and opening runs the query again and loses the position, so the row is found again by
// its id. A caller with no row to return to passes 0, as the profile page does after a deletion.
void TFormUserPerf::ReopenUsers(int idUser)
{
    FDataSetCadastroUsuario->Close();
    FDataSetCadastroUsuario->Open();
    FDataSetCadastroUsuario->Locate(QStringLiteral("IdUser"), Variant(idUser));
}

void TFormUserPerf::ReopenProfiles(int idUser)
{
    FDataSetPerfilUsuario->Close();
    FDataSetPerfilUsuario->Open();
    // This list also carries the profile's own id under the name IdUser, so the search is the same
    // as for users.
    FDataSetPerfilUsuario->Locate(QStringLiteral("IdUser"), Variant(idUser));
}

void TFormUserPerf::ShowPage(TPage page)
{
    // Asking for the page already shown keeps its frame as it is.
    if (page == fPage) return;
    delete fFrame;
    fFrame = nullptr;
    // The page is recorded only at the end of the guarded block. If building it fails, fPage stays
    // None, and a new click on the same button tries again instead of stopping at the test above.
    fPage = TPage::None;
    const TUAUserSettings &t = FUserAccess.UserSettings();
    Guard(QStringLiteral("TFormUserPerf.ShowPage"), [&] {
        switch (page) {
        case TPage::Users: {
            auto *frame = new TUAFrame_User(*this, Panel3);
            // Stored before SetWindow runs: should that step throw, the frame is still known and
            // is deleted by the next ShowPage or by the destructor. The other pages keep the same
            // order.
            fFrame = frame;
            frame->SetWindow();
            LbDescricao->setText(t.UsersForm().LabelDescription);
            SpeedUser->setChecked(true);
            break;
        }
        case TPage::Profiles: {
            auto *frame = new TFrame_Profile(*this, Panel3);
            fFrame = frame;
            frame->SetWindow();
            LbDescricao->setText(t.UsersProfile().LabelDescription);
            SpeedPerfil->setChecked(true);
            break;
        }
        case TPage::Log: {
            auto *frame = new TUAFrame_Log(FUserAccess, Panel3);
            fFrame = frame;
            // This page receives the user component and not the console, so the closing action is
            // passed in. The profile page asks the console for it through TakeSair.
            frame->SetWindow(actSair);
            LbDescricao->setText(t.Log().LabelDescription);
            SpeedLog->setChecked(true);
            break;
        }
        case TPage::UsersLogged: {
            auto *frame = new TUAFrame_UsersLogged(FUserAccess, Panel3);
            fFrame = frame;
            frame->SetWindow(actSair);
            LbDescricao->setText(t.UsersLogged().LabelDescricao);
            SpeedUserLog->setChecked(true);
            break;
        }
        case TPage::None: break;
        }
        fPage = page;
    });
    // The test covers a build that failed before any frame existed.
    if (fFrame) Panel3->layout()->addWidget(fFrame);
}

void CloseThrough(QPushButton *button, QAction *action)
{
    // The text is copied once; a later change to the action's text does not reach the button.
    button->setText(action->text());
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
}

void TFormUserPerf::TakeSair(QPushButton *button) { CloseThrough(button, actSair); }

void TFormUserPerf::ShowChild(TForm *form)
{
    // Entries of destroyed forms are dropped at each opening, so the list does not grow while the
    // console stays open. The new form is recorded before it is shown, so the destructor can reach
    // it from then on.
    std::erase_if(fChildren, [](const QPointer<TForm> &f) { return f.isNull(); });
    fChildren.emplace_back(form);
    ShowUAChild(fMain, form);
}

bool TFormUserPerf::FormKeyDown(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape) return false;
    Close();
    return true;
}
