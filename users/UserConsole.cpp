/*
 * Opens the users console and builds the selects for its lists from the configured table and
 * column names; the builders only return the text, so running it is left to the caller.
 */
#include "users/UserConsole.h"

#include "foundation/SqlQuote.h"
#include "users/SqlFormat_p.h"
#include "users/UAForms.h"
#include "users/UserAccess.h"

void TUserAccess::OpenUserConsole()
{
    // UserID 0 means nobody is logged in; then, as without windows, the call does nothing.
    if (fForms && CurrentUser().UserID != 0) fForms->CreateUserConsole(*this);
}

QString UsersListSQL(const TUserAccess &ua)
{
    const TUATableUsers &u = ua.TableUsers();
    // The values fill the markers by position, so both lists must change together; the aliases
    // stay fixed whatever the columns are called.
    return FormatSql(QStringLiteral("Select %s as Nome, %s as Login, %s as Email, %s as IdUser, %s as Perfil, %s as Privilegiado, "
                                    "%s as Tipo, %s as UserNaoExpira, %s as DaysOfExpire , %s as UserInative from %s "
                                    "Where %s  = %s ORDER BY %s"),
                     {u.FieldUserName, u.FieldLogin, u.FieldEmail, u.FieldUserID, u.FieldProfile, u.FieldPrivileged,
                      u.FieldTypeRec, u.FieldUserExpired, u.FieldUserDaysSun, u.FieldUserInative, u.TableName, u.FieldTypeRec,
                      QuotedSQL(QStringLiteral("U")), u.FieldLogin});
}

QString ProfilesListSQL(const TUserAccess &ua)
{
    const TUATableUsers &u = ua.TableUsers();
    // Users and profiles share one table, so only the type filter keeps users out of this list.
    return FormatSql(QStringLiteral("Select %s as Nome, %s as IdUser, %s as Login, %s as Tipo from %s Where %s  = %s ORDER BY %s"),
                     {u.FieldUserName, u.FieldUserID, u.FieldLogin, u.FieldTypeRec, u.TableName, u.FieldTypeRec,
                      QuotedSQL(QStringLiteral("P")), u.FieldUserName});
}

QString ProfileUsersSQL(const TUserAccess &ua, int profileId)
{
    const TUATableUsers &u = ua.TableUsers();
    // The id goes in as text even for %d: profileId 7 ends the statement with "= 7".
    return FormatSql(QStringLiteral("Select %s as IdUser from %s Where %s = %s and %s = %d"),
                     {u.FieldUserID, u.TableName, u.FieldTypeRec, QuotedSQL(QStringLiteral("U")), u.FieldProfile,
                      QString::number(profileId)});
}
