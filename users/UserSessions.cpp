/*
 * Keeps the session table in step with logins and logoffs, and writes the component's log. A login
 * adds a row under a fresh id and a logoff removes the row by that id, so both steps share
 * CurrentUser().IdLogon. LogSQL builds a log entry and Log runs it; the entry is dropped when
 * there is no connector or the log is inactive.
 */
#include "users/UserAccess.h"

#include "foundation/SqlQuote.h"
#include "platform/db/DataSet.h"
#include "platform/os/Clock.h"
#include "users/DataConnector.h"
#include "users/GUID.h"
#include "users/SqlFormat_p.h"
#include "users/UAForms.h"

// Sessions: one row from a login to its logoff, so that the console shows who works where.

void TUAUsersLogged::AddCurrentUser()
{
    if (!Active) return;
    TUACurrentUser &cu = fUserAccess->CurrentUser();
    // DelCurrentUser finds the row by this id alone, so the INSERT below must write the same id
    // that is kept here.
    cu.IdLogon = TUAGUID::NovoGUIDString();
    TUADataConnector *db = fUserAccess->DataConnector();
    if (!db) return;
    const TUATableUsersLogged &l = fUserAccess->TableUsersLogged();
    const QString machine = QuotedSQL(TUserAccess::GetLocalComputerName());
    // A logoff that found the database down left its row behind: this user's rows of this
    // machine go before the new one comes.
    db->UAExecSQL(FormatSql(QStringLiteral("DELETE FROM %s WHERE %s = %d AND %s = %s AND %s = %s"),
                            {l.TableName, l.FieldUserID, QString::number(cu.UserID), l.FieldApplicationID,
                             QuotedSQL(fUserAccess->ApplicationID), l.FieldMachineName, machine}));
    // The time has 14 characters, as in 05/03/24 14:07, which fills the VARCHAR(14) column made by
    // CriaTableUserLogado.
    db->UAExecSQL(FormatSql(QStringLiteral("INSERT INTO %s (%s, %s, %s, %s, %s) Values( %s, %d, %s, %s, %s)"),
                            {l.TableName, l.FieldLogonID, l.FieldUserID, l.FieldApplicationID, l.FieldMachineName, l.FieldData,
                             QuotedSQL(cu.IdLogon), QString::number(cu.UserID), QuotedSQL(fUserAccess->ApplicationID), machine,
                             QuotedSQL(Clock::Now().toString(QStringLiteral("dd/MM/yy hh:mm")))}));
}

void TUAUsersLogged::DelCurrentUser()
{
    TUADataConnector *db = fUserAccess->DataConnector();
    const QString &id = fUserAccess->CurrentUser().IdLogon;
    if (!Active || !db || id.isEmpty()) return;
    const TUATableUsersLogged &l = fUserAccess->TableUsersLogged();
    db->UAExecSQL(FormatSql(QStringLiteral("DELETE FROM %s WHERE %s = %s"), {l.TableName, l.FieldLogonID, QuotedSQL(id)}));
    // A cleared id makes a second call do nothing. This comes after the DELETE because id refers
    // to this same string.
    fUserAccess->CurrentUser().IdLogon.clear();
}

// Matches the user id alone, so a row from another machine or application counts too. Without a
// connector the answer is false.
bool TUAUsersLogged::UsuarioJaLogado(int userId)
{
    TUADataConnector *db = fUserAccess->DataConnector();
    if (!db) return false;
    const TUATableUsersLogged &l = fUserAccess->TableUsersLogged();
    const auto rows = db->UAGetSQLDataset(FormatSql(QStringLiteral("SELECT * FROM %s WHERE %s = %s"),
                                                    {l.TableName, l.FieldUserID, QuotedSQL(QString::number(userId))}));
    return !rows->IsEmpty();
}

void TUserAccess::Logoff()
{
    DisableAll();
    // The handler receives the id of the user who is leaving, so it must run before UserID becomes
    // 0.
    if (OnLogoff) OnLogoff(CurrentUser().UserID);
    LockControls();
    UsersLogged().DelCurrentUser();
    CurrentUser().UserID = 0;
    if (LoginMode == TUALoginMode::lmActive) ShowLogin();
}

void TUserAccess::Log(const QString &message, int level)
{
    if (!fDataConnector) return;
    const QString sql = LogSQL(message, level);
    if (!sql.isEmpty()) Exec(sql);
}

QString TUserAccess::LogSQL(const QString &message, int level) const
{
    if (!fLogControl->Active) return QString();
    // The message is cut to 250 characters, the width of the MSG column, before it is quoted, so
    // the cut cannot take away the closing quote. The time is 14 digits: 5 March 2024, 14:07:09
    // gives 20240305140709.
    return FormatSql(QStringLiteral("INSERT INTO %s (APPLICATIONID, IDUSER, MSG, DATA, NIVEL) VALUES (%s, %d, %s, %s, %d)"),
                     {fLogControl->TableLog, QuotedSQL(ApplicationID), QString::number(CurrentUser().UserID),
                      QuotedSQL(message.left(250)), QuotedSQL(Clock::Now().toString(QStringLiteral("yyyyMMddhhmmss"))),
                      QString::number(level)});
}
