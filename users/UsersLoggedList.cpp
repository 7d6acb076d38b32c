/*
 * Builds the text of the query that lists the open sessions and leaves running it to the caller.
 * Table and column names come from the component's table settings, and the result is narrowed to
 * the sessions of one application.
 */
#include "users/UsersLoggedList.h"

#include "foundation/SqlQuote.h"
#include "users/UserAccess.h"

QString UsersLoggedSQL(const TUserAccess &ua)
{
    const TUATableUsers &u = ua.TableUsers();
    const TUATableUsersLogged &l = ua.TableUsersLogged();
    // The inner join leaves out a session whose user row is gone, while the left join to the
    // profile drops no session.
    return QStringLiteral("SELECT U.") + u.FieldUserName + QStringLiteral(" AS UserName,") + QStringLiteral("       U.") +
           u.FieldUserID + QStringLiteral(" AS id, ") + QStringLiteral("U.") + u.FieldLogin + QStringLiteral(" AS Login,") +
           QStringLiteral("       L.") + l.FieldMachineName + QStringLiteral(" AS MachineName,") + QStringLiteral(" L.") +
           l.FieldData + QStringLiteral(" AS DATA ") + QStringLiteral("FROM ") + l.TableName + QStringLiteral(" L ") +
           QStringLiteral("    INNER JOIN ") + u.TableName + QStringLiteral(" U ON U.") + u.FieldUserID +
           QStringLiteral(" = L.") + l.FieldUserID + QStringLiteral("    LEFT  JOIN ") + u.TableName +
           QStringLiteral(" P ON P.") + u.FieldUserID + QStringLiteral(" = U.") + u.FieldProfile + QStringLiteral(" WHERE L.") +
           l.FieldApplicationID + QStringLiteral(" = ") + QuotedSQL(ua.ApplicationID);
}
