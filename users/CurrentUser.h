#pragma once

#include "platform/db/DataSet.h"

#include <QDateTime>
#include <QString>
#include <memory>

// The logged-in user; UserID is 0 while nobody is logged in.
class TUACurrentUser {
public:
    // The user's own menu-rights rows (ObjName, UAKey, UserID) and those of his profile (none
    // without a profile); a new login replaces both.
    std::unique_ptr<TDataSet> PerfilUsuario;
    std::unique_ptr<TDataSet> PerfilGrupo;
    int UserID = 0;
    int Profile = 0;  // 0 or less: no profile
    int UserIDOld = 0;
    QString IdLogon;  // the session row's id, a GUID in braces
    QString UserName;
    QString UserLogin;
    QString Email;
    // The stored form of the user's password (its one-way hash), against which the password
    // change verifies what is typed; the password itself is never kept.
    QString Password;
    QDateTime DateExpiration;
    bool Privileged = false;
    bool UserNotExpired = false;
    int UserDaysExpired = 0;
    // The login forces a password change: the row asks for one, or the user came in with a
    // temporary password.
    bool MustChangePassword = false;
};
