/*
 * Creates, changes and deletes the users and profiles that share one table, told apart by the type
 * column, and writes passwords and temporary passwords. Each user row carries a key computed from
 * its id, login and stored password, so a method that writes one of these must write a matching
 * key in the same statement. New ids come from NewUserId for both kinds of row, and DeleteOwner
 * removes both kinds together with their rights. The application's On... handlers run only after
 * the database write has succeeded.
 */
#include "users/UserAccess.h"

#include "foundation/SqlQuote.h"
#include "platform/db/DataSet.h"
#include "platform/os/Clock.h"
#include "platform/values/FormatBR.h"
#include "users/DataConnector.h"
#include "users/NewId.h"
#include "users/SqlFormat_p.h"

#include <algorithm>

// The rows of the users table: users ("U") and profiles ("P") in one id range.

int TUserAccess::NewUserId()
{
    // 0 stands for "no id"; AddUser and AddProfile likewise return 0 when nothing was added.
    if (!fDataConnector) return 0;
    const TUATableUsers &u = TableUsers();
    const TUATableRights &r = TableRights();
    // The largest id plus one would give two stations adding at the same moment one id, and the
    // rights of a deleted id to whoever gets it next; getId hands every id out once. Ids that an
    // older installation handed out itself are skipped once, the counter then stays above them.
    int floor = 0;
    // Rights rows may carry an id that has no users row, so both rights tables count as well. With
    // 40 as the largest id in the users table and 57 in a rights table, floor becomes 57 and the
    // new id is asked for above that.
    for (const QString &sql : {FormatSql(QStringLiteral("SELECT MAX(%s) AS id FROM %s"), {u.FieldUserID, u.TableName}),
                               FormatSql(QStringLiteral("SELECT MAX(%s) AS id FROM %s"), {r.FieldUserID, r.TableName}),
                               FormatSql(QStringLiteral("SELECT MAX(%s) AS id FROM %s"), {r.FieldUserID, r.ExtraTableName()})}) {
        const auto ds = fDataConnector->UAGetSQLDataset(sql);
        floor = std::max(floor, ds->FieldByName(QStringLiteral("id")).AsInteger());
    }
    return GetIdAbove(*fDataConnector, u.TableName, floor);
}

int TUserAccess::AddUser(const QString &login, const QString &password, const QString &name, const QString &email,
                         int profile, int userExpired, int userDaysSun, bool privileged, bool mustChange)
{
    if (!fDataConnector) return 0;
    const TUATableUsers &u = TableUsers();
    // Letter case is settled before anything is computed: the row key must be made from the login
    // exactly as it is stored, and the password must be hashed in the form the login settings ask
    // for.
    const QString userLogin = ApplyCharCase(login, Login().CharCaseUser);
    const QString userPassword = ApplyCharCase(password, Login().CharCasePass);
    const int id = NewUserId();
    // Computed once, because the password column and the row key must contain the same text; a
    // second call need not return the same value.
    const QString stored = StoredPassword(userPassword);
    // The first expiry counts from the login settings. The user's own userDaysSun is only stored
    // here and takes effect when ChangePassword sets the next expiry.
    const QString expires = DataBR(Clock::Today().addDays(Login().DaysOfSunExpired));
    // FormatSql fills the placeholders in list order: the table, fourteen column names, then
    // thirteen values. The inactive flag is the literal 0 in the text and has no list entry, so a
    // column added or moved must change at the same place in the names, the values and the list.
    const bool inserted = Exec(FormatSql(
        QStringLiteral("Insert into %s( %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s) "
                       "Values( %d, %s, %s, %s, %s, %s, %d, %s, %s, %s, %d, %d, 0, %d)"),
        {u.TableName, u.FieldUserID, u.FieldUserName, u.FieldLogin, u.FieldPassword, u.FieldEmail, u.FieldPrivileged,
         u.FieldProfile, u.FieldTypeRec, u.FieldKey, u.FieldDateExpired, u.FieldUserExpired, u.FieldUserDaysSun,
         u.FieldUserInative, u.FieldMustChangePassword, QString::number(id), QuotedSQL(name), QuotedSQL(userLogin),
         QuotedSQL(stored), QuotedSQL(email), privileged ? QStringLiteral("-1") : QStringLiteral("0"), QString::number(profile),
         QuotedSQL(QStringLiteral("U")), QuotedSQL(UsersRowKey(id, userLogin, stored)), QuotedSQL(expires),
         QString::number(userExpired), QString::number(userDaysSun), mustChange ? QStringLiteral("1") : QStringLiteral("0")}));
    if (!inserted) return 0;
    if (OnAddUser) OnAddUser(id, userLogin);
    return id;
}

// Rewrites everything about a user except the password and its expiry. The login is part of the
// row key, so the key is made anew even when only the name changes.
bool TUserAccess::ChangeUser(int userId, const QString &login, const QString &name, const QString &email, int profile,
                             int userExpired, int userDaysSun, int inactive, bool privileged)
{
    if (!fDataConnector) return false;
    const TUATableUsers &u = TableUsers();
    QString stored;
    {
        // The stored password is read back only to compute the key; it is not written again. The
        // block ends the dataset's scope before the UPDATE runs.
        const auto ds = fDataConnector->UAGetSQLDataset(FormatSql(QStringLiteral("SELECT %s AS SENHA FROM %s WHERE %s = %d"),
                                                                  {u.FieldPassword, u.TableName, u.FieldUserID, QString::number(userId)}));
        stored = ds->FieldByName(QStringLiteral("SENHA")).AsString;
    }
    const bool written = Exec(FormatSql(
        QStringLiteral("UPDATE %s SET %s = %s, %s = %s, %s = %s, %s = %s, %s = %d, %s = %s, %s = %d, %s = %d, %s = %d WHERE %s = %d"),
        {u.TableName, u.FieldUserName, QuotedSQL(name), u.FieldLogin, QuotedSQL(login), u.FieldEmail, QuotedSQL(email),
         u.FieldPrivileged, privileged ? QStringLiteral("-1") : QStringLiteral("0"), u.FieldProfile, QString::number(profile),
         u.FieldKey, QuotedSQL(UsersRowKey(userId, login, stored)), u.FieldUserExpired, QString::number(userExpired),
         u.FieldUserDaysSun, QString::number(userDaysSun), u.FieldUserInative, QString::number(inactive), u.FieldUserID,
         QString::number(userId)}));
    if (written && OnChangeUser) OnChangeUser(userId, login);
    return written;
}

// Stores the password for any user id, not just the logged-in one. It applies the configured
// letter case but none of the password rules: a caller that wants those asks PasswordRuleError
// first, as SaveNewPassword does.
bool TUserAccess::ChangePassword(int userId, const QString &password)
{
    if (!fDataConnector) return false;
    const TUATableUsers &u = TableUsers();
    const QString newPassword = ApplyCharCase(password, Login().CharCasePass);
    QString login;
    int days = 0;
    {
        const auto ds = fDataConnector->UAGetSQLDataset(
            FormatSql(QStringLiteral("SELECT %s AS login, %s AS dias FROM %s WHERE %s = %d"),
                      {u.FieldLogin, u.FieldUserDaysSun, u.TableName, u.FieldUserID, QString::number(userId)}));
        // Without a row there is no login to build the key from, and the caller gets false instead
        // of an update that touches nothing.
        if (ds->IsEmpty()) return false;
        login = ds->FieldByName(QStringLiteral("login")).AsString;
        // With 30 days in this column, a password changed on 1 March expires on 31 March.
        days = ds->FieldByName(QStringLiteral("dias")).AsInteger;
    }
    const QString stored = StoredPassword(newPassword);
    // The new expiry follows the validity of the user whose password it is.
    const QString expires = DataBR(Clock::Today().addDays(days));
    // A new password also makes a temporary one still pending void.
    const bool written = Exec(FormatSql(
        QStringLiteral("UPDATE %s SET %s = %s, %s = %s, %s = %s, %s = 0, %s = NULL, %s = NULL, %s = NULL WHERE %s = %d"),
        {u.TableName, u.FieldPassword, QuotedSQL(stored), u.FieldKey, QuotedSQL(UsersRowKey(userId, login, stored)),
         u.FieldDateExpired, QuotedSQL(expires), u.FieldMustChangePassword, u.FieldTemporaryPassword,
         u.FieldTemporaryPasswordExpiry, u.FieldTemporaryPasswordKey, u.FieldUserID, QString::number(userId)}));
    if (!written) return false;
    TUACurrentUser &cu = CurrentUser();
    // The session keeps its own copy of the stored password. Without this refresh, SaveNewPassword
    // would go on checking the typed current password against the replaced value, and the duty to
    // change it would remain set.
    if (cu.UserID == userId) {
        cu.Password = stored;
        cu.MustChangePassword = false;
    }
    if (OnChangePassword) OnChangePassword(userId, login);
    return true;
}

// Binds the temporary password to its user and to its expiry: a row whose expiry text was altered,
// or whose values were copied to another id, no longer matches its key.
QString TUserAccess::TemporaryPasswordKey(int userId, const QString &login, const QString &stored, const QString &expiry) const
{
    return RowKey(QString::number(userId) + login + stored + expiry);
}

// Puts a temporary password beside the permanent one, which stays as it is. A second call
// overwrites the first temporary password, and ChangePassword clears all three columns.
bool TUserAccess::StoreTemporaryPassword(int userId, const QString &password)
{
    if (!fDataConnector) return false;
    const TUATableUsers &u = TableUsers();
    QString login;
    {
        const auto ds = fDataConnector->UAGetSQLDataset(FormatSql(QStringLiteral("SELECT %s AS login FROM %s WHERE %s = %d"),
                                                                  {u.FieldLogin, u.TableName, u.FieldUserID, QString::number(userId)}));
        if (ds->IsEmpty()) return false;
        login = ds->FieldByName(QStringLiteral("login")).AsString;
    }
    const QString stored = StoredPassword(ApplyCharCase(password, Login().CharCasePass));
    // Valid for one day: made at 10:30, it expires at 10:30 on the next. The same formatted text
    // goes into the column and into the key, so the expiry must be checked against the key as
    // text, before any conversion.
    const QString expiry = Clock::Now().addDays(1).toString(QLatin1String(TemporaryPasswordExpiryFormat));
    return Exec(FormatSql(QStringLiteral("UPDATE %s SET %s = %s, %s = %s, %s = %s WHERE %s = %d"),
                          {u.TableName, u.FieldTemporaryPassword, QuotedSQL(stored), u.FieldTemporaryPasswordExpiry,
                           QuotedSQL(expiry), u.FieldTemporaryPasswordKey,
                           QuotedSQL(TemporaryPasswordKey(userId, login, stored, expiry)), u.FieldUserID,
                           QString::number(userId)}));
}

// Compares the login as given. AddUser stores logins through ApplyCharCase, so a caller should
// pass the text in that same form.
bool TUserAccess::ExisteUsuario(const QString &login)
{
    if (!fDataConnector) return false;
    const TUATableUsers &u = TableUsers();
    const auto ds = fDataConnector->UAGetSQLDataset(FormatSql(QStringLiteral("SELECT %s.%s FROM %s WHERE %s.%s = %s"),
                                                              {u.TableName, u.FieldLogin, u.TableName, u.TableName,
                                                               u.FieldLogin, QuotedSQL(login)}));
    return !ds->IsEmpty();
}

// Deletes the row of that id and type with every rights row of the id: the rights go first, so
// that a row never outlives its rights and no later owner of the id inherits them.
bool TUserAccess::DeleteOwner(int ownerId, const QString &type)
{
    if (!fDataConnector) return false;
    const TUATableUsers &u = TableUsers();
    const TUATableRights &r = TableRights();
    const QString id = QString::number(ownerId);
    {
        // The rights tables have no type column in these statements, so the type is verified here
        // first. Otherwise DeleteUser called with a profile's id would remove the profile's rights
        // before the last DELETE found no row to match.
        const auto ds = fDataConnector->UAGetSQLDataset(FormatSql(QStringLiteral("SELECT %s FROM %s WHERE %s = %d AND %s = %s"),
                                                                  {u.FieldUserID, u.TableName, u.FieldUserID, id, u.FieldTypeRec,
                                                                   QuotedSQL(type)}));
        if (ds->IsEmpty()) return false;
    }
    // A failure stops before the owner's row is deleted, so the same call can be repeated and
    // still finds the owner.
    for (const QString &table : {r.TableName, r.ExtraTableName()})
        if (!Exec(FormatSql(QStringLiteral("DELETE FROM %s WHERE %s = %d"), {table, r.FieldUserID, id}))) return false;
    return Exec(FormatSql(QStringLiteral("DELETE FROM %s WHERE %s = %d AND %s = %s"),
                          {u.TableName, u.FieldUserID, id, u.FieldTypeRec, QuotedSQL(type)}));
}

bool TUserAccess::DeleteUser(int userId) { return DeleteOwner(userId, QStringLiteral("U")); }

// A profile is a row with only an id, a name and type "P". It gets no login, password or row key,
// and its id comes from the same counter as the users' ids, because rights rows refer to either
// kind by id alone.
int TUserAccess::AddProfile(const QString &description)
{
    if (!fDataConnector) return 0;
    const TUATableUsers &u = TableUsers();
    const int id = NewUserId();
    const bool inserted = Exec(FormatSql(QStringLiteral("INSERT INTO %s(%s, %s, %s) Values(%d,%s,%s)"),
                                         {u.TableName, u.FieldUserID, u.FieldUserName, u.FieldTypeRec, QString::number(id),
                                          QuotedSQL(description), QuotedSQL(QStringLiteral("P"))}));
    return inserted ? id : 0;
}

bool TUserAccess::ChangeProfile(int profileId, const QString &description)
{
    const TUATableUsers &u = TableUsers();
    // The type condition keeps a user's id passed by mistake from renaming that user.
    return Exec(FormatSql(QStringLiteral("UPDATE %s SET %s = %s WHERE %s = %d AND %s = %s"),
                          {u.TableName, u.FieldUserName, QuotedSQL(description), u.FieldUserID, QString::number(profileId),
                           u.FieldTypeRec, QuotedSQL(QStringLiteral("P"))}));
}

bool TUserAccess::DeleteProfile(int profileId)
{
    if (!DeleteOwner(profileId, QStringLiteral("P"))) return false;
    const TUATableUsers &u = TableUsers();
    // Users who had the profile stay, but their reference is set to NULL so that it does not point
    // to a row that is gone.
    return Exec(FormatSql(QStringLiteral("UPDATE %s SET %s = NULL WHERE %s = %d"),
                          {u.TableName, u.FieldProfile, u.FieldProfile, QString::number(profileId)}));
}
