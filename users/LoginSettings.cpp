/*
 * Converts login texts to a letter case and copies chosen parts of the login settings from one
 * object to another.
 */
#include "users/LoginSettings.h"

QString ApplyCharCase(const QString &text, TEditCharCase charCase)
{
    switch (charCase) {
    case TEditCharCase::ecUpperCase: return text.toUpper();
    case TEditCharCase::ecLowerCase: return text.toLower();
    case TEditCharCase::ecNormal: break;
    }
    return text;
}

void TUAAutoLogin::Assign(const TUAAutoLogin &source)
{
    // MessageOnError is not copied; the target keeps its own.
    Active = source.Active;
    User = source.User;
    Password = source.Password;
}

void TUAInitialLogin::Assign(const TUAInitialLogin &source)
{
    // The target's Email and initial rights stay as they were.
    User = source.User;
    Password = source.Password;
}

TUALogin::TUALogin() : fAutoLogin(std::make_unique<TUAAutoLogin>()), fInitialLogin(std::make_unique<TUAInitialLogin>())
{
    fAutoLogin->MessageOnError = true;
}

void TUALogin::Assign(const TUALogin &source) { MaxLoginAttempts = source.MaxLoginAttempts; }
