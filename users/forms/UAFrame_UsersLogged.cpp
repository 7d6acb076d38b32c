/*
 * Shows the sessions logged in to the application in a grid and, where the main window carries a
 * messaging component, sends a typed message to the one selected. The constructor only builds the
 * widgets; SetWindow must follow it to find that component, set the captions and load the list.
 * Opening and refreshing both go through Open, which replaces the data set the grid shows, and a
 * message takes its recipient from that data set's current row.
 */
#include "users/forms/UAFrame_UsersLogged.h"

#include "foundation/forms/DBGridEx.h"
#include "platform/db/DataSet.h"
#include "platform/dialogs/DialogService.h"
#include "users/ApplicationMessage.h"
#include "users/DataConnector.h"
#include "users/UserAccess.h"
#include "users/UsersLoggedList.h"
#include "users/forms/FormUserPerf.h"
#include "users/forms/Named_p.h"
#include "users/forms/UAGuard.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TUAFrame_UsersLogged::TUAFrame_UsersLogged(TUserAccess &userAccess, QWidget *parent) : QWidget(parent), fUA(userAccess)
{
    setObjectName(QStringLiteral("UAFrame_UsersLogged"));
    DBGrid = Named(new TDBGridEx(this), "DBGrid");
    auto *Panel3 = Named(new QWidget(this), "Panel3");
    BitMsg = Named(new QPushButton(Panel3), "BitMsg");
    BitRefresh = Named(new QPushButton(Panel3), "BitRefresh");
    BtExit = Named(new QPushButton(Panel3), "BtExit");
    auto *buttons = new QHBoxLayout(Panel3);
    buttons->addWidget(BitMsg);
    buttons->addWidget(BitRefresh);
    buttons->addStretch();
    buttons->addWidget(BtExit);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(DBGrid, 1);
    page->addWidget(Panel3);
    connect(BitRefresh, &QPushButton::clicked, this, &TUAFrame_UsersLogged::BitRefreshClick);
    connect(BitMsg, &QPushButton::clicked, this, &TUAFrame_UsersLogged::BitMsgClick);
}

// Members are destroyed before QWidget deletes its children, so the grid would outlive fList; it
// lets go of the data set first.
TUAFrame_UsersLogged::~TUAFrame_UsersLogged() { DBGrid->SetDataSet(nullptr); }

void TUAFrame_UsersLogged::SetWindow(QAction *sair)
{
    // The messaging component of the main window, when it has one (the last one found).
    if (const QObject *main = fUA.parent()) {
        const auto found = main->findChildren<TUAApplicationMessage *>();
        UAMes = found.isEmpty() ? nullptr : found.last();
    }
    BitMsg->setVisible(!UAMes.isNull());
    const TUACadUserLoggedMSG &t = fUA.UserSettings().UsersLogged();
    BitMsg->setText(t.BtnMessage);
    BitRefresh->setText(t.BtnRefresh);
    BtExit->setText(t.BtnClose);
    Open();
    if (sair) CloseThrough(BtExit, sair);
}

void TUAFrame_UsersLogged::Open()
{
    // The grid is detached before its data set is freed. If the query then throws, the grid stays
    // empty and fList null, which BitMsgClick checks for.
    DBGrid->SetDataSet(nullptr);
    fList.reset();
    fList = fUA.DataConnector()->UAGetSQLDataset(UsersLoggedSQL(fUA));
    const TUACadUserLoggedMSG &t = fUA.UserSettings().UsersLogged();
    fList->FieldByName(QStringLiteral("id")).Visible = false;
    fList->FieldByName(QStringLiteral("UserName")).DisplayLabel = t.ColName;
    fList->FieldByName(QStringLiteral("Login")).DisplayLabel = t.ColLogin;
    fList->FieldByName(QStringLiteral("MachineName")).DisplayLabel = t.ColComputer;
    fList->FieldByName(QStringLiteral("DATA")).DisplayLabel = t.ColData;
    DBGrid->SetDataSet(fList.get());
}

void TUAFrame_UsersLogged::BitRefreshClick()
{
    // Guard returns after an Exception too, so the restore below still matches this override.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Guard(QStringLiteral("TUAFrame_UsersLogged.BitRefreshClick"), [this] { Open(); });
    QApplication::restoreOverrideCursor();
}

void TUAFrame_UsersLogged::BitMsgClick()
{
    // The component may have been destroyed since SetWindow; the QPointer is then null although
    // the button still shows.
    if (!UAMes || !fList || fList->IsEmpty()) return;
    const TUACadUserLoggedMSG &t = fUA.UserSettings().UsersLogged();
    InputRequest request;
    request.caption = t.InputText;
    request.prompt = t.InputCaption;
    const std::optional<QString> text = Dialogs().Input(request);
    if (!text) return;
    UAMes->SendAppMessage(fList->FieldByName(QStringLiteral("id")).AsInteger, t.MsgSystem, *text);
}
