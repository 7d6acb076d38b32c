/*
 * Builds and runs the SQL that lists and deletes audit-log lines, and supplies the users and level
 * texts to choose them by. ListSQL and DeleteSQL both append the Where clause of Conditions, so
 * one selection picks lines by the same rule in either statement. Conditions and Users both ask
 * SeesEveryUser, which holds an ordinary operator to his own lines.
 */
#include "users/LogViewer.h"

#include "foundation/SqlQuote.h"
#include "platform/db/DataSet.h"
#include "platform/values/FormatBR.h"
#include "users/DataConnector.h"
#include "users/SqlFormat_p.h"
#include "users/UserAccess.h"

#include <QDateTime>

namespace {

// Both bounds are inclusive to the second: 5 March 2024 runs from 20240305000000 to
// 20240305235959.
QDateTime FirstMoment(const QDate &day) { return QDateTime(day, QTime(0, 0, 0)); }
QDateTime LastMoment(const QDate &day) { return QDateTime(day, QTime(23, 59, 59)); }
// With the year first and a fixed width, the order of the texts is the order of time, so DATA can
// be compared with >= and <=.
QString Stamp(const QDateTime &moment) { return QuotedSQL(moment.toString(QStringLiteral("yyyyMMddhhmmss"))); }

}  // namespace

QString LogDateText(const QString &stored)
{
    const QDateTime moment = QDateTime::fromString(stored, QStringLiteral("yyyyMMddhhmmss"));
    return moment.isValid() ? DataHoraBR(moment) : stored;
}

bool TUALogViewer::SeesEveryUser() const
{
    const TUACurrentUser &cu = fUA.CurrentUser();
    return cu.Privileged || cu.UserLogin == fUA.Login().InitialLogin().User;
}

QList<TUALogViewer::UserEntry> TUALogViewer::Users()
{
    QList<UserEntry> users;
    TUADataConnector *db = fUA.DataConnector();
    // Without a connector the list is empty; not even the all-users entry is in it.
    if (!db) return users;
    const TUATableUsers &u = fUA.TableUsers();
    QString sql;
    if (SeesEveryUser()) {
        // Conditions adds no IDUSER test for Id 0, which is how this entry selects everyone.
        users << UserEntry{0, fUA.UserSettings().Log().OptionUserAll};
        sql = FormatSql(QStringLiteral("SELECT %s AS IDUSER, %s AS NOME , %s AS LOGIN FROM %s WHERE %s  = %s ORDER BY %s"),
                        {u.FieldUserID, u.FieldUserName, u.FieldLogin, u.TableName, u.FieldTypeRec,
                         QuotedSQL(QStringLiteral("U")), u.FieldUserName});
    } else {
        // Uses the same column aliases as the other query, because the loop below reads both
        // results by these names.
        sql = FormatSql(
            QStringLiteral("SELECT %s AS IDUSER, %s AS NOME , %s AS LOGIN FROM %s WHERE %s  = %s and %s = %d ORDER BY %s"),
            {u.FieldUserID, u.FieldUserName, u.FieldLogin, u.TableName, u.FieldTypeRec, QuotedSQL(QStringLiteral("U")),
             u.FieldUserID, QString::number(fUA.CurrentUser().UserID), u.FieldUserName});
    }
    const auto ds = db->UAGetSQLDataset(sql);
    for (ds->First(); !ds->Eof(); ds->Next())
        users << UserEntry{ds->FieldByName(QStringLiteral("IDUSER")).AsInteger, ds->FieldByName(QStringLiteral("NOME")).AsString};
    return users;
}

// The columns carry the log table's name: the users table is joined in, and both know an id.
QString TUALogViewer::Conditions(const TUALogSelection &selection) const
{
    const QString log = fUA.LogControl().TableLog;
    QString where = QStringLiteral(" Where (") + log + QStringLiteral(".DATA >= ") + Stamp(FirstMoment(selection.Start)) +
                    QStringLiteral(") and (") + log + QStringLiteral(".DATA <= ") + Stamp(LastMoment(selection.End)) +
                    QStringLiteral(")");
    // A comparison with NULL is not true in SQL, so level 0 already drops lines without a level;
    // only a negative level leaves the test out and keeps them.
    if (selection.Level >= 0) where += QStringLiteral(" and ") + log + QStringLiteral(".NIVEL >= ") + QString::number(selection.Level);
    // For a restricted operator selection.UserId is ignored, so naming another user cannot widen
    // the result.
    const int user = SeesEveryUser() ? selection.UserId : fUA.CurrentUser().UserID;
    if (user != 0) where += QStringLiteral(" and ") + log + QStringLiteral(".IDUSER = ") + QString::number(user);
    return where;
}

QString TUALogViewer::ListSQL(const TUALogSelection &selection) const
{
    const TUATableUsers &u = fUA.TableUsers();
    const QString log = fUA.LogControl().TableLog;
    const QString l = log + QLatin1Char('.');
    // The left outer join keeps lines whose IDUSER matches no user; their nome is null.
    return QStringLiteral("Select ") + l + QStringLiteral("APPLICATIONID, ") + l + QStringLiteral("NIVEL, ") + l +
           QStringLiteral("MSG, TabUser.") + u.FieldUserName + QStringLiteral(" as nome, ") + l + QStringLiteral("DATA, ") + l +
           QStringLiteral("IDUSER from ") + log + QStringLiteral(" Left outer join ") + u.TableName + QStringLiteral(" TabUser on ") + log +
           QStringLiteral(".IDUSER = TabUser.") + u.FieldUserID + Conditions(selection) + QStringLiteral(" order by ") + log +
           QStringLiteral(".DATA desc");
}

std::unique_ptr<TDataSet> TUALogViewer::List(const TUALogSelection &selection)
{
    return fUA.DataConnector()->UAGetSQLDataset(ListSQL(selection));
}

QString TUALogViewer::DeleteSQL(const TUALogSelection &selection) const
{
    return QStringLiteral("Delete from ") + fUA.LogControl().TableLog + Conditions(selection);
}

bool TUALogViewer::Delete(const TUALogSelection &selection, const QString &userText, const QString &levelText)
{
    TUADataConnector *db = fUA.DataConnector();
    if (!db || !db->UAExecSQL(DeleteSQL(selection))) return false;
    // Written after the delete, as a selection that includes today could otherwise remove this
    // very line.
    fUA.Log(FormatSql(fUA.UserSettings().Log().DeletePerformed,
                      {userText, DataHoraBR(FirstMoment(selection.Start)), DataHoraBR(LastMoment(selection.End)), levelText}),
            2);
    return true;
}

QStringList TUALogViewer::LevelTexts() const
{
    const TUALogControlFormMSG &t = fUA.UserSettings().Log();
    return {t.OptionLevelLow, t.OptionLevelNormal, t.OptionLevelHigh, t.OptionLevelCritic};
}
