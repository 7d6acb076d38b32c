/*
 * Shows the console's users in a grid, with buttons to add, change and delete them and to set
 * their passwords and rights. The users data set comes from the console, and its current row
 * decides whom a button acts on, so each handler that needs a user first checks HasRow. SetWindow
 * must run after construction: it attaches the data set, hooks AfterScroll so that SetUserButtons
 * follows the row, and sets the captions.
 */
#include "users/forms/UAFrame_User.h"

#include "foundation/MsgBox.h"
#include "foundation/forms/DBGridEx.h"
#include "platform/db/DataSet.h"
#include "users/DataConnector.h"
#include "users/UserAccess.h"
#include "users/forms/FormUserPerf.h"
#include "users/forms/IncluirUsuario.h"
#include "users/forms/Named_p.h"
#include "users/forms/SenhaForm.h"
#include "users/forms/UAGuard.h"
#include "users/forms/UserPermis.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TUAFrame_User::TUAFrame_User(TFormUserPerf &console, QWidget *parent) : QWidget(parent), fConsole(console)
{
    setObjectName(QStringLiteral("UAFrame_User"));
    DbGridUser = Named(new TDBGridEx(this), "DbGridUser");
    auto *buttons = new QHBoxLayout;
    btAdic = Named(new QPushButton(this), "btAdic");
    BtAlt = Named(new QPushButton(this), "BtAlt");
    BtExclui = Named(new QPushButton(this), "BtExclui");
    BtAcess = Named(new QPushButton(this), "BtAcess");
    BtPass = Named(new QPushButton(this), "BtPass");
    BtnClose = Named(new QPushButton(this), "BtnClose");
    for (QPushButton *b : {btAdic, BtAlt, BtExclui, BtAcess, BtPass}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(BtnClose);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(DbGridUser, 1);
    page->addLayout(buttons);

    connect(btAdic, &QPushButton::clicked, this, &TUAFrame_User::btAdicClick);
    connect(BtAlt, &QPushButton::clicked, this, &TUAFrame_User::BtAltClick);
    // A double click does the same as the change button; HasRow in BtAltClick covers an empty
    // grid.
    connect(DbGridUser, &TDBGridEx::OnDblClick, this, &TUAFrame_User::BtAltClick);
    connect(BtExclui, &QPushButton::clicked, this, &TUAFrame_User::BtExcluiClick);
    connect(BtPass, &QPushButton::clicked, this, &TUAFrame_User::BtPassClick);
    connect(BtAcess, &QPushButton::clicked, this, &TUAFrame_User::BtAcessClick);
}

TUAFrame_User::~TUAFrame_User()
{
    // The handler set in SetWindow captures this, while the data set is the console's, so it is
    // cleared here; a later scroll would otherwise call a destroyed frame.
    fConsole.UsersList().AfterScroll = nullptr;
    DbGridUser->SetDataSet(nullptr);
}

void TUAFrame_User::SetWindow()
{
    TDataSet &users = fConsole.UsersList();
    const TUACadUserFormMSG &t = fConsole.UserAccess().UserSettings().UsersForm();
    for (int i = 0; i < users.FieldCount(); ++i) users.Fields()[i].Visible = false;
    const struct { const char *name; const QString &title; } columns[] = {{"Nome", t.ColName}, {"Login", t.ColLogin}, {"Email", t.ColEmail}};
    for (const auto &c : columns) {
        TField &f = users.FieldByName(QString::fromLatin1(c.name));
        f.Visible = true;
        f.DisplayLabel = c.title;
    }
    DbGridUser->SetDataSet(&users);
    users.AfterScroll = [this](TDataSet &) { SetUserButtons(); };
    // AfterScroll is hooked only after the grid has the data set, so the buttons for the row
    // already current are set by this direct call.
    SetUserButtons();
    btAdic->setText(t.BtAdd);
    BtAlt->setText(t.BtChange);
    BtExclui->setText(t.BtDelete);
    BtAcess->setText(t.BtRights);
    BtPass->setText(t.BtPassword);
    fConsole.TakeSair(BtnClose);
}

bool TUAFrame_User::HasRow() const { return !fConsole.UsersList().IsEmpty(); }

// The initial login's user is protected: nobody deletes him or sets his password here, and only
// he himself opens his rights.
void TUAFrame_User::SetUserButtons()
{
    TUserAccess &ua = fConsole.UserAccess();
    const QString initial = ua.Login().InitialLogin().User;
    // HasRow comes before the field is read, so an empty list counts as unprotected and leaves the
    // three buttons enabled; their handlers then return at once.
    const bool isProtected = ua.User().ProtectAdministrator && HasRow() &&
                             fConsole.UsersList().FieldByName(QStringLiteral("Login")).AsString() == initial;
    BtExclui->setEnabled(!isProtected);
    BtPass->setEnabled(!isProtected);
    BtAcess->setEnabled(!isProtected || ua.CurrentUser().UserName == initial);
}

void TUAFrame_User::btAdicClick()
{
    Guard(QStringLiteral("TUAFrame_User.btAdicClick"), [this] {
        auto *dialog = new TfrmIncluirUsuario(fConsole, false);
        fConsole.ShowChild(dialog);
    });
}

void TUAFrame_User::BtAltClick()
{
    if (!HasRow()) return;
    Guard(QStringLiteral("TUAFrame_User.BtAltClick"), [this] {
        auto *dialog = new TfrmIncluirUsuario(fConsole, true);
        fConsole.ShowChild(dialog);
    });
}

void TUAFrame_User::BtExcluiClick()
{
    if (!HasRow()) return;
    TUserAccess &ua = fConsole.UserAccess();
    TDataSet &users = fConsole.UsersList();
    const TUACadUserFormMSG &t = ua.UserSettings().UsersForm();
    // Id and login are copied before the prompt, so the user confirmed and the user deleted stay
    // the same even if the row moves.
    const int id = users.FieldByName(QStringLiteral("IdUser")).AsInteger;
    const QString login = users.FieldByName(QStringLiteral("Login")).AsString;
    if (MsgBox(QString(t.PromptDelete).replace(QStringLiteral("%s"), login), t.PromptDelete_WindowCaption, mbYesNo | mbIconQuestion, false) != mrYes)
        return;
    QString message;
    bool canDelete = true;
    // An optional hook can refuse the deletion by clearing canDelete and may give its reason in
    // message; without a hook the deletion goes ahead.
    if (ua.OnDeleteUser) ua.OnDeleteUser(id, message, canDelete);
    if (!canDelete) {
        ShowMessage(message);
        return;
    }
    // Every rights row of the id goes with the user: a later user given the same id gets none.
    const bool deleted = ua.DeleteUser(id);
    // The list is reopened whether or not the deletion worked, and a failure is reported only
    // after that.
    Guard(QStringLiteral("TUAFrame_User.BtExcluiClick"), [&] { fConsole.ReopenUsers(id); });
    if (!deleted)
        MsgBoxBotoes(QStringLiteral("O usuário não foi excluído.\r") + ua.DataConnector()->LastError(), DialogKind::Error, mbOK, {});
}

void TUAFrame_User::BtPassClick()
{
    if (!HasRow()) return;
    TUserAccess &ua = fConsole.UserAccess();
    TDataSet &users = fConsole.UsersList();
    const int id = users.FieldByName(QStringLiteral("IdUser")).AsInteger;
    // Name and login go to the form because its rules check the password against them; the form
    // lives on the stack, so Senha() can still be read after it closes.
    TSenhaForm form(ua, users.FieldByName(QStringLiteral("Nome")).AsString, users.FieldByName(QStringLiteral("Login")).AsString);
    if (form.ShowModal() != mrOk) return;
    if (!ua.ChangePassword(id, form.Senha()))
        MsgBoxBotoes(QStringLiteral("A senha não foi gravada.\r") + ua.DataConnector()->LastError(), DialogKind::Error, mbOK, {});
}

void TUAFrame_User::BtAcessClick()
{
    if (!HasRow()) return;
    TDataSet &users = fConsole.UsersList();
    // The values are copied out of the row first, so the window is built from them and not from
    // the data set's position at that moment.
    const int id = users.FieldByName(QStringLiteral("IdUser")).AsInteger;
    const int profile = users.FieldByName(QStringLiteral("Perfil")).AsInteger;
    const QString login = users.FieldByName(QStringLiteral("Login")).AsString;
    Guard(QStringLiteral("TUAFrame_User.BtAcessClick"), [&] {
        fConsole.ShowChild(new TUserPermis(fConsole.UserAccess(), id, profile, false, login));
    });
}
