#pragma once

#include <QString>
#include <QStringList>
#include <memory>

// Letter case of the login and password edits; stored logins and passwords are converted to it.
enum class TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
QString ApplyCharCase(const QString &text, TEditCharCase charCase);

// What pre-fills the login window's user field.
enum class TUAGetLoginName { lnNone, lnUserName, lnMachineName };

// Automatic login at the end of the component's start.
class TUAAutoLogin {
public:
    bool Active = false;
    QString User;
    QString Password;
    bool MessageOnError = true;  // show AutoLogonError when the automatic login is refused

    void Assign(const TUAAutoLogin &source);  // Active, User, Password
};

// The built-in user created at start-up when no user has its login.
class TUAInitialLogin {
public:
    QString User;
    QString Email;
    QString Password;

    const QStringList &InitialRights() const { return fInitialRights; }
    // Names of further components of the main window whose rights the built-in user receives.
    void SetInitialRights(const QStringList &rights) { fInitialRights = rights; }

    void Assign(const TUAInitialLogin &source);  // User and Password only

private:
    QStringList fInitialRights;
};

class TUALogin {
public:
    TUALogin();

    TUAAutoLogin &AutoLogin() { return *fAutoLogin; }
    const TUAAutoLogin &AutoLogin() const { return *fAutoLogin; }
    TUAInitialLogin &InitialLogin() { return *fInitialLogin; }
    const TUAInitialLogin &InitialLogin() const { return *fInitialLogin; }

    int MaxLoginAttempts = 0;  // failed logins after which the program ends; 0 unlimited
    TUAGetLoginName GetLoginName = TUAGetLoginName::lnNone;
    TEditCharCase CharCaseUser = TEditCharCase::ecNormal;
    TEditCharCase CharCasePass = TEditCharCase::ecNormal;
    bool ActiveDateExpired = false;  // password expiry in use
    quint16 DaysOfSunExpired = 30;   // validity in days of a new user's password

    void Assign(const TUALogin &source);  // MaxLoginAttempts only

private:
    std::unique_ptr<TUAAutoLogin> fAutoLogin;
    std::unique_ptr<TUAInitialLogin> fInitialLogin;
};
