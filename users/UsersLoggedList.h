#pragma once

#include <QString>

class TUserAccess;

// The sessions of this application with their users: UserName, id, Login, MachineName and DATA
// (the session row's date text as written). Every column is qualified: the users table is
// joined twice (the user and his profile), so a bare column name would be ambiguous.
QString UsersLoggedSQL(const TUserAccess &userAccess);
