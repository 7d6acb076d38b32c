#include "users/UserAccess.h"

#include "foundation/SqlQuote.h"
#include "platform/db/DataSet.h"
#include "platform/os/CodePage.h"
#include "users/DataConnector.h"
#include "users/Encrypt.h"
#include "users/PasswordHash.h"
#include "users/SqlFormat_p.h"

// Installations that other programs kept wrote the password column in its older form: the
// password scrambled with EncryptKey (or, under cMD5, its digest), under a row key made of the
// id, the login and the plain password. Such a value opens once, at its operator's next login,
// and is replaced by the hash this component stores; nothing else takes it.

bool TUserAccess::OldFormPasswordMatches(const QString &typed, const QString &stored) const
{
    if (stored.isEmpty() || stored.startsWith(QLatin1String("$argon2"))) return false;
    const QString formed = Criptografia == TUACriptografia::cMD5 ? MD5Text(typed) : EncryptText(typed, EncryptKey);
    // Compared exactly: the scrambled form of the typed text is the one text it was stored as.
    return stored == formed;
}

bool TUserAccess::OldFormRowKeyHolds(int userId, const QString &login, const QString &stored, const QString &key) const
{
    if (key.isEmpty()) return false;
    if (Criptografia == TUACriptografia::cMD5) return key == MD5Text(QString::number(userId) + login + stored);
    const QByteArray plain = Decrypt(stored.toLatin1(), EncryptKey);
    return Decrypt(key.toLatin1(), EncryptKey) == EncodeCodePage(QString::number(userId) + login, "CP1252") + plain;
}

QString TUserAccess::ReplaceOldFormPassword(int userId, const QString &login, const QString &oldStored, const QString &typed)
{
    const TUATableUsers &u = TableUsers();
    const QString stored = StoredPassword(typed);
    // Only the value that was checked is replaced: a change made meanwhile by another station stands.
    if (!Exec(FormatSql(QStringLiteral("UPDATE %s SET %s = %s, %s = %s WHERE %s = %d AND %s = %s"),
                        {u.TableName, u.FieldPassword, QuotedSQL(stored), u.FieldKey, QuotedSQL(UsersRowKey(userId, login, stored)),
                         u.FieldUserID, QString::number(userId), u.FieldPassword, QuotedSQL(oldStored)})))
        return {};
    const auto row = fDataConnector->UAGetSQLDataset(FormatSql(QStringLiteral("SELECT %s AS senha FROM %s WHERE %s = %d"),
                                                               {u.FieldPassword, u.TableName, u.FieldUserID, QString::number(userId)}));
    return !row->IsEmpty() && row->FieldByName(QStringLiteral("senha")).AsString == stored ? stored : QString();
}
