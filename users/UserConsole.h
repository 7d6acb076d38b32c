#pragma once

#include <QString>

class TUserAccess;

// The lists of the users console. Users: Nome, Login, Email (the columns the grid shows, in
// this order), IdUser, Perfil, Privilegiado, Tipo, UserNaoExpira, DaysOfExpire, UserInative,
// by login. The stored password never leaves the table.
QString UsersListSQL(const TUserAccess &userAccess);
// Profiles: Nome, IdUser, Login, Tipo, by name.
QString ProfilesListSQL(const TUserAccess &userAccess);
// The users (IdUser) of a profile.
QString ProfileUsersSQL(const TUserAccess &userAccess, int profileId);
