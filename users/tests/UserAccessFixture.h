#pragma once

#include "platform/db/Connection.h"
#include "platform/dialogs/DialogService.h"
#include "platform/os/Clock.h"
#include "test_support/TestDatabase.h"
#include "users/FireDACConn.h"
#include "users/MainWindowValues.h"
#include "users/UserAccess.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// A station's user component on a fresh database: configured as the main window configures it,
// its tables made and the initial login ("Suporte", id 1) in place. Users are added through the
// component; "logging in" sets the current user as a login would.
class UserAccessDbTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(fHome.isValid());
        qputenv("NERP_HOME", fHome.path().toUtf8());
        Clock::SetFixed(QDateTime(QDate(2024, 3, 2), QTime(10, 5, 0)));
        fConnector.setObjectName(QStringLiteral("UAFireDACConn1"));
        Conexao().SetName(QStringLiteral("FDConnection"));
        fConnector.SetConnection(&Conexao(), QStringLiteral("DM1"));
    }
    void TearDown() override
    {
        fUserAccess.reset();
        Clock::Reset();
        qunsetenv("NERP_HOME");
        DbTest::TearDown();
    }

    // The component on the main window (a stand-in holding only its menu when none is given).
    TUserAccess &Start(QObject *mainWindow = nullptr)
    {
        if (!mainWindow) {
            fMainWindow = std::make_unique<QObject>();
            fMainWindow->setObjectName(QStringLiteral("frmPrincipal"));
            (new QObject(fMainWindow.get()))->setObjectName(QStringLiteral("MainMenu"));
            mainWindow = fMainWindow.get();
        }
        fUserAccess = std::make_unique<TUserAccess>(mainWindow);
        TUAInstallationValues values;
        values.InitialLoginPassword = QStringLiteral("Inicial#10");
        ConfigureMainWindowUserAccess(*fUserAccess, mainWindow, &fConnector, values);
        fDialogs.QueueAnswer(mrOk);  // the initial login's first message
        fUserAccess->EnsureTables();
        fDialogs.shownMessages.clear();
        return *fUserAccess;
    }

    TUserAccess &UA() { return *fUserAccess; }

    int AddUser(const QString &login, const QString &name, int profile = 0, bool privileged = false)
    {
        return fUserAccess->AddUser(login, QStringLiteral("Senha#") + login, name, login + QStringLiteral("@loja.com.br"),
                                    profile, 0, 30, privileged);
    }

    // What a login leaves in the current user.
    void LogIn(int id, const QString &login, const QString &name, bool privileged = false, int profile = 0)
    {
        TUACurrentUser &cu = fUserAccess->CurrentUser();
        cu.UserID = id;
        cu.UserLogin = login;
        cu.UserName = name;
        cu.Privileged = privileged;
        cu.Profile = profile;
    }

    int Count(const QString &sql) { return Db().Value(sql).toInt(); }

    QTemporaryDir fHome;
    TUAFireDACConn fConnector;
    ScopedScriptedDialogs fDialogs;
    std::unique_ptr<QObject> fMainWindow;
    std::unique_ptr<TUserAccess> fUserAccess;
};
