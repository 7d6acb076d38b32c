#include "users/UserAccess.h"

#include "foundation/SqlQuote.h"
#include "platform/db/DataSet.h"
#include "platform/os/Clock.h"
#include "platform/values/FormatBR.h"
#include "users/DataConnector.h"
#include "users/SqlFormat_p.h"

int TUserAccess::AddUser(const QString &login, const QString &password, const QString &name, const QString &email,
                         int profile, int userExpired, int userDaysSun, bool privileged)
{
    if (!fDataConnector) return 0;
    const TUATableUsers &u = TableUsers();
    const QString userLogin = ApplyCharCase(login, Login().CharCaseUser);
    const QString userPassword = ApplyCharCase(password, Login().CharCasePass);

    // Largest id plus one: users and profiles share the range, and nothing reserves the id.
    int id = 1;
    {
        const auto ds = fDataConnector->UAGetSQLDataset(
            FormatSql(QStringLiteral("Select Max(%s) as IdUser from %s"), {u.FieldUserID, u.TableName}));
        const TField &max = ds->FieldByName(QStringLiteral("IdUser"));
        if (!ds->IsEmpty() && !max.IsNull()) id = max.AsInteger + 1;
    }

    const QString stored = StoredPassword(userPassword);
    const QString expires = DataBR(Clock::Today().addDays(Login().DaysOfSunExpired));
    const bool inserted = Exec(FormatSql(
        QStringLiteral("Insert into %s( %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s) "
                       "Values( %d, %s, %s, %s, %s, %s, %d, %s, %s, %s, %d, %d, 0)"),
        {u.TableName, u.FieldUserID, u.FieldUserName, u.FieldLogin, u.FieldPassword, u.FieldEmail, u.FieldPrivileged,
         u.FieldProfile, u.FieldTypeRec, u.FieldKey, u.FieldDateExpired, u.FieldUserExpired, u.FieldUserDaysSun,
         u.FieldUserInative, QString::number(id), QuotedSQL(name), QuotedSQL(userLogin), QuotedSQL(stored), QuotedSQL(email),
         privileged ? QStringLiteral("-1") : QStringLiteral("0"), QString::number(profile), QuotedSQL(QStringLiteral("U")),
         QuotedSQL(UsersRowKey(id, userLogin, stored)), QuotedSQL(expires), QString::number(userExpired),
         QString::number(userDaysSun)}));
    return inserted ? id : 0;
}
