/*
 * Creates the component's tables, brings older ones up to date and makes sure the initial login
 * exists. EnsureTables drives the work in a fixed order: missing tables first, then missing
 * columns of the users table, then validation keys, and the initial login last. Whether a step is
 * needed is read from the database each time, by looking for a table, a column or a row, so a
 * start on a complete database changes nothing. Statements are built from the configured table and
 * column names and the type names of the settings. Queries that come before a write end in their
 * own block, so that the data set is freed first.
 */
#include "users/UserAccess.h"

#include "foundation/SqlQuote.h"
#include "platform/db/DataSet.h"
#include "platform/dialogs/DialogService.h"
#include "platform/os/Clock.h"
#include "platform/values/FormatBR.h"
#include "users/DataConnector.h"
#include "users/PasswordHash.h"
#include "users/SqlFormat_p.h"

#include <tuple>
#include <vector>

// The tables of the component: created when missing, widened with the columns older
// installations lack. No table gets a key, an index or NOT NULL from the component.

namespace {

// One column for CREATE TABLE or ALTER TABLE. The name is a reference into the table settings, so
// a definition must not outlive them; the type is a string of its own because it is put together
// on the spot.
struct TColumnDef {
    const QString &name;
    QString type;
};

// The columns of a pending temporary password: its hash (as wide as the password's), when it
// stops working ("yyyy-MM-dd hh:mm:ss") and its own row key.
std::vector<TColumnDef> TemporaryPasswordColumns(const TUATableUsers &u, const TUAUserSettings &t, const QString &keyType)
{
    // Both CreateUsersTable and UpgradeUsersTable take their columns from here, so new and widened
    // tables agree. An expiry such as 2024-03-05 14:07:09 has exactly 19 characters.
    return {{u.FieldTemporaryPassword, t.Type_VarChar + QStringLiteral("(250)")},
            {u.FieldTemporaryPasswordExpiry, t.Type_VarChar + QStringLiteral("(19)")},
            {u.FieldTemporaryPasswordKey, keyType}};
}

}  // namespace

// An MD5 digest written in hexadecimal has 32 digits, so that setting gets VARCHAR(32), and any
// other gets VARCHAR(250). The width is fixed when the column is created: changing Criptografia
// later does not alter a table that exists.
QString TUserAccess::KeyColumnType() const
{
    return UserSettings().Type_VarChar +
           (Criptografia == TUACriptografia::cMD5 ? QStringLiteral("(32)") : QStringLiteral("(250)"));
}

// Without a connector this does nothing and returns false, so callers that only run statements
// need no test of their own.
bool TUserAccess::Exec(const QString &sql) { return fDataConnector && fDataConnector->UAExecSQL(sql); }

// Does nothing without a connector. The calls that follow rely on this order, because later steps
// read and write what earlier ones have created.
void TUserAccess::EnsureTables()
{
    if (!fDataConnector) return;
    TUADataConnector &db = *fDataConnector;
    if (!db.UAFindTable(TableRights().TableName)) CreateRightsTable(0);
    // The rights live in two tables, the second of which also records a form name. Each is looked
    // for separately, so a database that has just one of them gets the other.
    if (!db.UAFindTable(TableRights().ExtraTableName())) CreateRightsTable(1);
    if (!db.UAFindTable(TableUsersLogged().TableName)) UsersLogged().CriaTableUserLogado();
    // The log table is created only while the log is active. Switching the log on later creates it
    // the next time this runs.
    if (LogControl().Active && !db.UAFindTable(LogControl().TableLog)) CreateLogTable();
    // The users table is widened before the initial login is added, so that the login's row
    // can be written into a table an older installation left without the newer columns.
    if (!db.UAFindTable(TableUsers().TableName)) CreateUsersTable();
    // Runs for a table created a moment ago as well; it finds each column there and changes
    // nothing.
    UpgradeUsersTable();
    // Comes before the initial login is added, so older rows have received their keys, and the key
    // column exists, by the time AddUser writes a new row.
    if (CheckValidationKey) FillValidationKeys();
    // The argument is true because the users table was found or created above; with false the
    // method would create it itself.
    EnsureInitialLogin(true);
}

// Flag 0 creates the plain rights table and any other value the extra one, which has a form name
// column in addition.
void TUserAccess::CreateRightsTable(int flag)
{
    const TUATableRights &r = TableRights();
    const TUAUserSettings &t = UserSettings();
    if (flag == 0)
        Exec(FormatSql(QStringLiteral("CREATE TABLE %s( %s %s(10), %s %s(50), %s %s(50), %s %s )"),
                       {r.TableName, r.FieldUserID, t.Type_Int, r.FieldModule, t.Type_VarChar, r.FieldComponentName,
                        t.Type_VarChar, r.FieldKey, KeyColumnType()}));
    else
        Exec(FormatSql(QStringLiteral("CREATE TABLE %sex( %s %s(10), %s %s(50), %s %s(50), %s %s(50), %s %s )"),
                       {r.TableName, r.FieldUserID, t.Type_Int, r.FieldModule, t.Type_VarChar, r.FieldComponentName,
                        t.Type_VarChar, r.FieldFormName, t.Type_VarChar, r.FieldKey, KeyColumnType()}));
}

// Does nothing when session tracking is inactive, so no table appears in a database that does not
// need one. The VARCHAR(14) column takes the login time in the form AddCurrentUser writes, such as
// 05/03/24 14:07.
void TUAUsersLogged::CriaTableUserLogado()
{
    if (!Active) return;
    const TUATableUsersLogged &l = fUserAccess->TableUsersLogged();
    const TUAUserSettings &t = fUserAccess->UserSettings();
    if (TUADataConnector *db = fUserAccess->DataConnector())
        db->UAExecSQL(FormatSql(QStringLiteral("CREATE TABLE %s (%s %s(38), %s %s, %s %s(50), %s %s(50), %s %s(14))"),
                                {l.TableName, l.FieldLogonID, t.Type_Char, l.FieldUserID, t.Type_Int, l.FieldApplicationID,
                                 t.Type_VarChar, l.FieldMachineName, t.Type_VarChar, l.FieldData, t.Type_VarChar}));
}

// The widths match what LogSQL writes: at most 250 characters of message and a 14-digit time. A
// wider message needs both places changed.
void TUserAccess::CreateLogTable()
{
    const TUAUserSettings &t = UserSettings();
    Exec(FormatSql(QStringLiteral("CREATE TABLE %S  (APPLICATIONID %s(250), IDUSER %s(10), MSG %s(250), DATA %s(14), NIVEL %s)"),
                   {LogControl().TableLog, t.Type_VarChar, t.Type_Int, t.Type_VarChar, t.Type_VarChar, t.Type_Int}));
}

// The table name is a parameter because this table has no entry in the component's table settings
// here. It goes into the statement as it is, so it must be a valid table name. EnsureTables does
// not call this method, and nothing here tests whether the table exists.
void TUserAccess::CreateMessagesTable(const QString &tableName)
{
    const TUAUserSettings &t = UserSettings();
    Exec(QStringLiteral("CREATE TABLE ") + tableName + QStringLiteral(" ( ") + QStringLiteral("IdMsg   ") + t.Type_Int +
         QStringLiteral(" , ") + QStringLiteral("UsrFrom ") + t.Type_Int + QStringLiteral(" , ") + QStringLiteral("UsrTo   ") +
         t.Type_Int + QStringLiteral(" , ") + QStringLiteral("Subject ") + t.Type_VarChar + QStringLiteral("(50),") +
         QStringLiteral("Msg     ") + t.Type_VarChar + QStringLiteral("(255),") + QStringLiteral("DtSend  ") + t.Type_VarChar +
         QStringLiteral("(12),") + QStringLiteral("DtReceive  ") + t.Type_VarChar + QStringLiteral("(12) )"));
}

void TUserAccess::CreateUsersTable()
{
    const TUATableUsers &u = TableUsers();
    const TUAUserSettings &t = UserSettings();
    // Each definition is added with a leading comma, so the text can be attached directly behind
    // the last fixed column: the format ends in %s%s, the second of which takes this string. The
    // arguments below must stay in the order of the placeholders.
    QString temporary;
    for (const TColumnDef &c : TemporaryPasswordColumns(u, t, KeyColumnType()))
        temporary += QStringLiteral(", ") + c.name + QLatin1Char(' ') + c.type;
    // The password column always holds a password hash, which needs the wide column.
    Exec(FormatSql(QStringLiteral("Create Table %s ( %s %s(10), %s %s(30), %s %s(30), %s %s, %s %s(10), %s %s , %s %s , "
                                  "%s %s(150), %s %s, %s %s(1), %s %s, %s %s,%s %s, %s %s%s )"),
                   {u.TableName, u.FieldUserID, t.Type_Int, u.FieldUserName, t.Type_VarChar, u.FieldLogin, t.Type_VarChar,
                    u.FieldPassword, t.Type_VarChar + QStringLiteral("(250)"), u.FieldDateExpired, t.Type_Char,
                    u.FieldUserExpired, t.Type_Int, u.FieldUserDaysSun, t.Type_Int, u.FieldEmail, t.Type_VarChar,
                    u.FieldPrivileged, t.Type_Int, u.FieldTypeRec, t.Type_Char, u.FieldProfile, t.Type_Int, u.FieldKey,
                    KeyColumnType(), u.FieldUserInative, t.Type_Int, u.FieldMustChangePassword, t.Type_Int, temporary}));
}

// Finds or adds the initial login, then grants its first rights and shows the first message, both
// only when it has no rights yet in this application. The caller says whether the users table
// exists; if not, it is created here.
void TUserAccess::EnsureInitialLogin(bool usersTableExists)
{
    if (!fDataConnector) return;
    const TUATableUsers &u = TableUsers();
    const TUATableRights &r = TableRights();
    if (!usersTableExists) CreateUsersTable();

    const TUAInitialLogin &initial = Login().InitialLogin();
    // The same case rule is applied before the search and before the insert, so a login added at
    // one start is found again at the next.
    const QString login = ApplyCharCase(initial.User, Login().CharCaseUser);
    const QString password = ApplyCharCase(initial.Password, Login().CharCasePass);

    // 0 stands for "no such user" throughout this method: it is the start value, the sign that the
    // login must be added, and what AddUser returns when the insert failed.
    int id = 0;
    {
        const auto found = fDataConnector->UAGetSQLDataset(
            FormatSql(QStringLiteral("SELECT %s AS idUser FROM %s WHERE %s = %s"),
                      {u.FieldUserID, u.TableName, u.FieldLogin, QuotedSQL(login)}));
        if (!found->IsEmpty()) id = found->FieldByName(QStringLiteral("idUser")).AsInteger;
    }
    if (id == 0) {
        // Every installation starts with the build's password: it must be changed at first use.
        id = AddUser(login, password, initial.User, initial.Email, 0, 0, Login().DaysOfSunExpired, true, true);
        if (id == 0) return;  // the insert failed (and was logged): no rights for a user that is not there
    }

    {
        // A single row for this user and application is enough to stop. An administrator's later
        // changes are therefore not undone at each start, as long as one right remains. A second
        // application on the same database finds the user but no rights under its own id, so it
        // grants its own set and shows the message again.
        const auto rights = fDataConnector->UAGetSQLDataset(
            FormatSql(QStringLiteral("SELECT %s AS IDUSER FROM %s WHERE %s = %d AND %s = %s"),
                      {r.FieldUserID, r.TableName, r.FieldUserID, QString::number(id), r.FieldModule, QuotedSQL(ApplicationID)}));
        if (!rights->IsEmpty()) return;
    }

    // The casts give the three different feature types one common base, so one loop can serve
    // them. Each feature may be reached through a menu item or an action, and the right is given
    // for both.
    for (const TUAMenuOrAction *feature : {static_cast<const TUAMenuOrAction *>(&User()),
                                           static_cast<const TUAMenuOrAction *>(&UserPasswordChange()),
                                           static_cast<const TUAMenuOrAction *>(&UsersLogoff())}) {
        AddRight(id, feature->MenuItem(), true);
        AddRight(id, feature->Action(), true);
    }
    // The further rights are listed by object name and looked up among the descendants of the
    // parent object. Without a parent there is nowhere to look, and the step is skipped.
    if (const QObject *owner = parent()) {
        for (const QString &name : initial.InitialRights()) {
            const QObject *component = owner->findChild<QObject *>(name);
            // A name that matches no component is passed over, and the remaining names still get
            // their rights.
            if (!component) continue;
            AddRight(id, component, true);
            AddRightEX(id, ApplicationID, name, owner->objectName());
        }
    }
    ShowInitialMessage(login);
}

// The first message names the login; the password never appears, only a fixed row of asterisks
// that does not tell its length either.
void TUserAccess::ShowInitialMessage(const QString &login)
{
    // Works on a copy, so the placeholders in the settings survive. For the login "maria", a line
    // "Login: :user" becomes "Login: maria".
    QStringList lines = UserSettings().CommonMessages().InitialMessage;
    for (QString &line : lines) {
        line.replace(QStringLiteral(":user"), login);
        line.replace(QStringLiteral(":password"), QStringLiteral("********"));
    }
    // The handler sees the lines with the placeholders already replaced. Returning true means it
    // has shown the message itself, and the standard dialog is left out.
    if (OnCustomInitialMsg && OnCustomInitialMsg(lines)) return;
    MessageRequest request;
    request.text = lines.join(QLatin1Char('\n'));
    request.caption = QStringLiteral("Informação");
    request.kind = DialogKind::Information;
    request.buttons = {mrOk};
    request.buttonTexts = {QStringLiteral("OK")};
    // The only button is both the default and the cancel button, so confirming and dismissing the
    // dialog give the same result.
    request.defaultButton = mrOk;
    request.cancelButton = mrOk;
    Dialogs().ShowMessage(request);
}

// Compares the columns of the users table with those the component needs and adds the missing
// ones. The presence of a column is the only record of an upgrade, so a column that could not be
// added is tried again at the next start.
void TUserAccess::UpgradeUsersTable()
{
    if (!fDataConnector) return;
    const TUATableUsers &u = TableUsers();
    const TUAUserSettings &t = UserSettings();
    bool hasDate, hasExpired, hasDays, hasInactive, hasMustChange;
    const std::vector<TColumnDef> temporary = TemporaryPasswordColumns(u, t, KeyColumnType());
    // Points into the vector above, which must not be changed or reallocated while these pointers
    // are in use.
    std::vector<const TColumnDef *> missingTemporary;
    {
        // The query serves only to learn which columns exist. The answers are kept in plain
        // variables because the data set is gone before the first ALTER TABLE runs.
        const auto ds = fDataConnector->UAGetSQLDataset(FormatSql(QStringLiteral("select * from %s"), {u.TableName}));
        hasDate = ds->FindField(u.FieldDateExpired);
        hasExpired = ds->FindField(u.FieldUserExpired);
        hasDays = ds->FindField(u.FieldUserDaysSun);
        hasInactive = ds->FindField(u.FieldUserInative);
        hasMustChange = ds->FindField(u.FieldMustChangePassword);
        for (const TColumnDef &c : temporary)
            if (!ds->FindField(c.name)) missingTemporary.push_back(&c);
    }
    // Only user rows get the new values; profile rows keep them empty.
    if (!hasDate) {
        Exec(FormatSql(QStringLiteral("alter table %s add %s %s(10)"), {u.TableName, u.FieldDateExpired, t.Type_Char}));
        // Existing users get a full period counted from today rather than an expired password:
        // with 30 days, an upgrade on 5 March 2024 gives 4 April 2024.
        const QString expires = DataBR(Clock::Today().addDays(Login().DaysOfSunExpired));
        Exec(FormatSql(QStringLiteral("update %s set %s = %s where %s = 'U'"),
                       {u.TableName, u.FieldDateExpired, QuotedSQL(expires), u.FieldTypeRec}));
    }
    // The integer columns and the value existing users start with. Each column is handled on its
    // own, so a table that lacks only one of them gets only that one, and values in the others
    // stay as they are.
    const struct { bool present; const QString &column; const char *value; } added[] = {
        {hasExpired, u.FieldUserExpired, "1"}, {hasDays, u.FieldUserDaysSun, "30"}, {hasInactive, u.FieldUserInative, "0"},
        {hasMustChange, u.FieldMustChangePassword, "0"}};
    for (const auto &a : added) {
        if (a.present) continue;
        Exec(FormatSql(QStringLiteral("alter table %s add %s %s"), {u.TableName, a.column, t.Type_Int}));
        Exec(FormatSql(QStringLiteral("update %s set %s = %s where %s = 'U'"),
                       {u.TableName, a.column, QString::fromLatin1(a.value), u.FieldTypeRec}));
    }
    // Uses the answer from before the column was added, so it runs only in the upgrade that adds
    // it. It must follow the loop: the column has to exist, and the loop's update to 0 would
    // otherwise wipe out the flag.
    if (!hasMustChange) FlagInitialLoginHoldingItsPassword();
    // Empty: no temporary password is pending.
    for (const TColumnDef *c : missingTemporary)
        Exec(FormatSql(QStringLiteral("alter table %s add %s %s"), {u.TableName, c->name, c->type}));
}

// An older installation's initial login may still hold the build's password, in either stored
// form: like one this component creates, it must change it at its next login.
void TUserAccess::FlagInitialLoginHoldingItsPassword()
{
    // The caller must have checked the connector and added the must-change column. Login and
    // password go through the same case rules as in EnsureInitialLogin, so they compare with what
    // was stored there.
    const TUATableUsers &u = TableUsers();
    const TUAInitialLogin &initial = Login().InitialLogin();
    const QString login = ApplyCharCase(initial.User, Login().CharCaseUser);
    const QString password = ApplyCharCase(initial.Password, Login().CharCasePass);
    // The ids are collected first and updated after the data set is freed. It is a list because
    // the table has no unique key, so more than one user row may carry this login.
    std::vector<int> holding;
    {
        const auto rows = fDataConnector->UAGetSQLDataset(
            FormatSql(QStringLiteral("SELECT %s AS idUser, %s AS senha FROM %s WHERE %s = %s AND %s = 'U'"),
                      {u.FieldUserID, u.FieldPassword, u.TableName, u.FieldLogin, QuotedSQL(login), u.FieldTypeRec}));
        for (rows->First(); !rows->Eof(); rows->Next()) {
            const QString stored = rows->FieldByName(QStringLiteral("senha")).AsString;
            // The stored value cannot be compared as text in the query, so each row is tested here
            // against both forms. A password that has been changed matches neither, and its user
            // is left alone.
            if (PasswordMatches(password, stored) || OldFormPasswordMatches(password, stored))
                holding.push_back(rows->FieldByName(QStringLiteral("idUser")).AsInteger);
        }
    }
    for (const int id : holding)
        Exec(FormatSql(QStringLiteral("update %s set %s = 1 where %s = %d"),
                       {u.TableName, u.FieldMustChangePassword, u.FieldUserID, QString::number(id)}));
}

// Adds the key column to the users table and both rights tables where it is missing, and computes
// keys for their rows. A table that already has the column is left alone, so existing keys are not
// computed again and a row that fails its check is not quietly given a matching key.
void TUserAccess::FillValidationKeys()
{
    if (!fDataConnector) return;
    const TUATableUsers &u = TableUsers();
    const TUATableRights &r = TableRights();
    // Only the type is filled in here; the two placeholders remain for the table and the column. A
    // width of 255 is no less than the 32 or 250 of KeyColumnType, so a key that fits a newly
    // created table fits here too.
    const QString addKey = QStringLiteral("ALTER TABLE %s ADD %s ") + UserSettings().Type_VarChar + QStringLiteral(" (255)");

    // Each table's rows are read whole and the data set freed before its statements run.
    const auto fillUsers = [&] {
        std::vector<std::tuple<int, QString, QString>> rows;
        {
            const auto ds = fDataConnector->UAGetSQLDataset(FormatSql(QStringLiteral("select * from %s"), {u.TableName}));
            // Leaves only the lambda, so the rights tables are still examined when the users table
            // already has its keys.
            if (ds->FindField(u.FieldKey)) return;
            for (ds->First(); !ds->Eof(); ds->Next())
                rows.emplace_back(ds->FieldByName(u.FieldUserID).AsInteger, ds->FieldByName(u.FieldLogin).AsString,
                                  ds->FieldByName(u.FieldPassword).AsString);
        }
        Exec(FormatSql(addKey, {u.TableName, u.FieldKey}));
        // Each key is computed from the row's own id, login and stored password, so every row
        // needs its own statement.
        for (const auto &[id, login, stored] : rows)
            Exec(FormatSql(QStringLiteral("UPDATE %s SET %s = %s WHERE %s = %d"),
                           {u.TableName, u.FieldKey, QuotedSQL(UsersRowKey(id, login, stored)), u.FieldUserID, QString::number(id)}));
    };
    fillUsers();
    // The first pass takes the plain rights table, the second the extra one. Only the extra table
    // has a form name, so the first pass stores an empty one in its place.
    for (const bool extra : {false, true}) {
        const QString table = extra ? r.ExtraTableName() : r.TableName;
        std::vector<std::tuple<int, QString, QString>> rows;
        {
            const auto ds = fDataConnector->UAGetSQLDataset(FormatSql(QStringLiteral("select * from %s"), {table}));
            // Goes on to the next table, since one rights table may have the column while the
            // other lacks it.
            if (ds->FindField(r.FieldKey)) continue;
            for (ds->First(); !ds->Eof(); ds->Next())
                rows.emplace_back(ds->FieldByName(r.FieldUserID).AsInteger, ds->FieldByName(r.FieldComponentName).AsString,
                                  extra ? ds->FieldByName(r.FieldFormName).AsString() : QString());
        }
        Exec(FormatSql(addKey, {table, r.FieldKey}));
        // The form name is not part of a screen right's key.
        for (const auto &[id, name, form] : rows) {
            const QString key = QuotedSQL(RightsRowKey(id, name));
            // The rows have no key of their own, so the WHERE clause picks them by content. In the
            // extra table the form name is needed as well: a user's right to the same component
            // name on two forms is two rows, which receive the same key through two statements.
            if (extra)
                Exec(FormatSql(QStringLiteral("UPDATE %s SET %s = %s WHERE %s = %d AND %s = %s AND %s = %s AND %s = %s"),
                               {table, r.FieldKey, key, r.FieldUserID, QString::number(id), r.FieldModule,
                                QuotedSQL(ApplicationID), r.FieldComponentName, QuotedSQL(name), r.FieldFormName,
                                QuotedSQL(form)}));
            else
                Exec(FormatSql(QStringLiteral("UPDATE %s SET %s = %s where %s = %d and %s = %s and %s = %s"),
                               {table, r.FieldKey, key, r.FieldUserID, QString::number(id), r.FieldModule,
                                QuotedSQL(ApplicationID), r.FieldComponentName, QuotedSQL(name)}));
        }
    }
}
