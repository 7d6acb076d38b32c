/*
 * Shows the profiles in a grid, with buttons to add, change and delete them and to edit their
 * rights. The list belongs to the console, and the actions on a profile use the row at that list's
 * cursor. The editors are opened through the console, which keeps track of them, while deletion is
 * carried out here and ends by reading both of the console's lists again. The console calls
 * SetWindow right after creating the page; until then the grid has no data and the buttons no
 * texts.
 */
#include "users/forms/Frame_Profile.h"

#include "foundation/MsgBox.h"
#include "foundation/forms/DBGridEx.h"
#include "platform/db/DataSet.h"
#include "users/DataConnector.h"
#include "users/UserAccess.h"
#include "users/UserConsole.h"
#include "users/forms/FormUserPerf.h"
#include "users/forms/IncluirPerfil.h"
#include "users/forms/Named_p.h"
#include "users/forms/UAGuard.h"
#include "users/forms/UserPermis.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TFrame_Profile::TFrame_Profile(TFormUserPerf &console, QWidget *parent) : QWidget(parent), fConsole(console)
{
    setObjectName(QStringLiteral("Frame_Profile"));
    DbGridPerf = Named(new TDBGridEx(this), "DbGridPerf");
    BtnAddPer = Named(new QPushButton(this), "BtnAddPer");
    BtnAltPer = Named(new QPushButton(this), "BtnAltPer");
    BtnExcPer = Named(new QPushButton(this), "BtnExcPer");
    BtnAcePer = Named(new QPushButton(this), "BtnAcePer");
    BtnClose = Named(new QPushButton(this), "BtnClose");
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {BtnAddPer, BtnAltPer, BtnExcPer, BtnAcePer}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(BtnClose);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(DbGridPerf, 1);
    page->addLayout(buttons);

    connect(BtnAddPer, &QPushButton::clicked, this, &TFrame_Profile::BtnAddPerClick);
    connect(BtnAltPer, &QPushButton::clicked, this, &TFrame_Profile::BtnAltPerClick);
    connect(BtnExcPer, &QPushButton::clicked, this, &TFrame_Profile::BtnExcPerClick);
    connect(BtnAcePer, &QPushButton::clicked, this, &TFrame_Profile::BtnAcePerClick);
    // A double click on the grid does the same as the rights button.
    connect(DbGridPerf, &TDBGridEx::OnDblClick, this, &TFrame_Profile::BtnAcePerClick);
}

// The list outlives this page, so the grid is detached from it before the grid itself is
// destroyed.
TFrame_Profile::~TFrame_Profile() { DbGridPerf->SetDataSet(nullptr); }

void TFrame_Profile::SetWindow()
{
    TDataSet &profiles = fConsole.ProfilesList();
    const TUAProfileUserFormMSG &t = fConsole.UserAccess().UserSettings().UsersProfile();
    // Every field is hidden first and the name alone is shown again, so a column added to the
    // query does not turn up in the grid. These flags belong to the shared data set, not to the
    // grid.
    for (int i = 0; i < profiles.FieldCount(); ++i) profiles.Fields()[i].Visible = false;
    TField &name = profiles.FieldByName(QStringLiteral("Nome"));
    name.Visible = true;
    name.DisplayLabel = t.ColProfile;
    DbGridPerf->SetDataSet(&profiles);
    BtnAddPer->setText(t.BtAdd);
    BtnAltPer->setText(t.BtChange);
    BtnExcPer->setText(t.BtDelete);
    BtnAcePer->setText(t.BtRights);
    fConsole.TakeSair(BtnClose);
}

// An empty list has no current row to read, so the handlers that act on an existing profile ask
// this first. Adding one does not need it.
bool TFrame_Profile::HasRow() const { return !fConsole.ProfilesList().IsEmpty(); }

// The flag separates the editor's two uses: false adds a profile, true changes the current one.
void TFrame_Profile::BtnAddPerClick() { fConsole.ShowChild(new TfrmIncluirPerfil(fConsole, false)); }

void TFrame_Profile::BtnAltPerClick()
{
    if (HasRow()) fConsole.ShowChild(new TfrmIncluirPerfil(fConsole, true));
}

void TFrame_Profile::BtnExcPerClick()
{
    if (!HasRow()) return;
    TUserAccess &ua = fConsole.UserAccess();
    TDataSet &profiles = fConsole.ProfilesList();
    // The id and name are copied out first, so the steps below do not depend on where the cursor
    // stands later.
    const int id = profiles.FieldByName(QStringLiteral("IdUser")).AsInteger;
    const QString name = profiles.FieldByName(QStringLiteral("Nome")).AsString;
    const TUAProfileUserFormMSG &t = ua.UserSettings().UsersProfile();
    bool hasUsers = false;
    // If this query fails, it is not known whether the profile is in use, so the deletion stops
    // here.
    if (!Guard(QStringLiteral("TFrame_Profile.BtnExcPerClick"), [&] {
            const auto users = ua.DataConnector()->UAGetSQLDataset(ProfileUsersSQL(ua, id));
            hasUsers = !users->IsEmpty() && users->FieldByName(QStringLiteral("IdUser")).AsInteger > 0;
        }))
        return;
    // Only a profile that still has users asks for confirmation. The name replaces "%s" in the
    // prompt: "Delete %s?" with the profile Sales becomes "Delete Sales?".
    if (hasUsers &&
        MsgBox(QString(t.PromptDelete).replace(QStringLiteral("%s"), name), t.PromptDelete_WindowCaption, mbYesNo | mbIconQuestion, false) != mrYes)
        return;
    QString message;
    bool canDelete = true;
    // A handler, when one is assigned, can refuse the deletion by clearing canDelete, and its
    // message is then shown. Without a handler canDelete stays true.
    if (ua.OnDeleteProfile) ua.OnDeleteProfile(id, message, canDelete);
    if (!canDelete) {
        ShowMessage(message);
        return;
    }
    // The result is kept for later so that the lists are read again even after a failed deletion,
    // and the error message comes after that.
    const bool deleted = ua.DeleteProfile(id);
    // The users list holds the profile of each user: it is read again too.
    Guard(QStringLiteral("TFrame_Profile.BtnExcPerClick"), [&] {
        // An id of 0 is passed because the deleted row is no longer there to return to.
        fConsole.ReopenProfiles(0);
        fConsole.ReopenUsers(0);
    });
    if (!deleted)
        MsgBoxBotoes(QStringLiteral("O perfil não foi excluído.\r") + ua.DataConnector()->LastError(), DialogKind::Error, mbOK, {});
}

void TFrame_Profile::BtnAcePerClick()
{
    if (!HasRow()) return;
    TDataSet &profiles = fConsole.ProfilesList();
    const int id = profiles.FieldByName(QStringLiteral("IdUser")).AsInteger;
    const QString name = profiles.FieldByName(QStringLiteral("Nome")).AsString;
    // The window is created inside the guard as well, so a failure while building it is caught in
    // the same way as one while showing it.
    Guard(QStringLiteral("TFrame_Profile.BtnAcePerClick"),
          [&] { fConsole.ShowChild(new TUserPermis(fConsole.UserAccess(), id, 0, true, name)); });
}
