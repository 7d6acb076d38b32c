#include "users/UserAccess.h"

#include "foundation/MotivoFalha.h"
#include "foundation/MsgBox.h"
#include "foundation/SqlQuote.h"
#include "foundation/TextUtils.h"
#include "platform/db/DataSet.h"
#include "platform/os/Clock.h"
#include "platform/os/ProgramExit.h"
#include "platform/values/Exception.h"
#include "users/DataConnector.h"
#include "users/PasswordHash.h"
#include "users/SqlFormat_p.h"
#include "users/UAControls.h"
#include "users/UAForms.h"
#include "users/UserMail.h"

#include <QSysInfo>

namespace {

bool PrivilegedFlag(const QString &text)
{
    const QString t = text.trimmed().toLower();
    return t == QStringLiteral("-1") || t == QStringLiteral("1") || t == QStringLiteral("true");
}

}  // namespace

int TUserAccess::VerificaLogin(const QString &user, const QString &password)
{
    if (!fDataConnector) return lrRefused;
    const TUATableUsers &u = TableUsers();
    // The login is compared by the database (its collation); the password and the row key only
    // in code, so that no other spelling of the password is taken for it.
    const auto rows = fDataConnector->UAGetSQLDataset(
        FormatSql(QStringLiteral("SELECT * FROM %s WHERE %s = %s"), {u.TableName, u.FieldLogin, QuotedSQL(user)}));
    bool found = false, temporary = false;
    QString replaced;  // the hash that took the place of a password of the older form
    bool hashChecked = false;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString stored = rows->FieldByName(u.FieldPassword).AsString;
        const int id = rows->FieldByName(u.FieldUserID).AsInteger;
        const QString login = rows->FieldByName(u.FieldLogin).AsString;
        const QString key = rows->FieldByName(u.FieldKey).AsString;
        hashChecked = hashChecked || stored.startsWith(QLatin1String("$argon2"));
        if (PasswordMatches(password, stored) && UsersRowKeyHolds(id, login, stored, key)) {
            found = true;
            break;
        }
        // The older form opens once: a login that cannot store its hash in its place fails.
        if (OldFormPasswordMatches(password, stored) && OldFormRowKeyHolds(id, login, stored, key)) {
            replaced = ReplaceOldFormPassword(id, login, stored, password);
            if (replaced.isEmpty()) return lrRefused;
            found = true;
            break;
        }
        if (TemporaryPasswordMatches(*rows, password)) {
            found = temporary = true;
            break;
        }
    }
    // A refused login costs the same time whether or not the login exists, and whatever form
    // its password was stored in.
    if (!found && !hashChecked) AnyPasswordMatches(password, {});
    if (!found) {
        if (OnLoginError) OnLoginError(user);
        return lrRefused;
    }
    if (rows->FieldByName(u.FieldUserInative).AsInteger != 0) return lrInactive;
    // A temporary password logs in this once: it is gone from the row before anything else, and
    // when it cannot be removed it does not log in, so that it never serves twice.
    if (temporary &&
        !Exec(FormatSql(QStringLiteral("UPDATE %s SET %s = NULL, %s = NULL, %s = NULL WHERE %s = %d"),
                        {u.TableName, u.FieldTemporaryPassword, u.FieldTemporaryPasswordExpiry, u.FieldTemporaryPasswordKey,
                         u.FieldUserID, QString::number(rows->FieldByName(u.FieldUserID).AsInteger)})))
        return lrRefused;
    RegisterCurrentUser(*rows, temporary, replaced);
    return lrAccepted;
}

bool TUserAccess::TemporaryPasswordMatches(TDataSet &row, const QString &typed) const
{
    const TUATableUsers &u = TableUsers();
    const TField *hash = row.FindField(u.FieldTemporaryPassword);
    if (!hash || hash->IsNull()) return false;
    const QString stored = hash->AsString;
    const QString expiry = row.FieldByName(u.FieldTemporaryPasswordExpiry).AsString;
    const QDateTime until = QDateTime::fromString(expiry, QLatin1String(TemporaryPasswordExpiryFormat));
    if (!until.isValid() || Clock::Now() > until) return false;
    const QString key = row.FieldByName(u.FieldTemporaryPasswordKey).AsString;
    const int id = row.FieldByName(u.FieldUserID).AsInteger;
    return PasswordMatches(typed, stored) && !key.isEmpty() &&
           key == TemporaryPasswordKey(id, row.FieldByName(u.FieldLogin).AsString, stored, expiry);
}

// The expiry-date column holds a date in the workstation's format; anything else is no date.
static QDate ExpiryDate(TDataSet &row, const QString &field)
{
    return QDate::fromString(row.FieldByName(field).AsString().trimmed(), QStringLiteral("dd/MM/yyyy"));
}

QDateTime TUserAccess::PasswordExpiry(TDataSet &row) const
{
    const QDate expires = ExpiryDate(row, TableUsers().FieldDateExpired);
    return expires.isValid() ? QDateTime(expires, QTime(0, 0)) : Clock::Now();
}

// A row whose expiry date is no valid date has expired: its expiry is the moment it was read.
bool TUserAccess::PasswordExpired(TDataSet &row) const
{
    if (!Login().ActiveDateExpired || row.FieldByName(TableUsers().FieldUserExpired).AsInteger == -1) return false;
    const QDate expires = ExpiryDate(row, TableUsers().FieldDateExpired);
    return !expires.isValid() || Clock::Now() > QDateTime(expires, QTime(0, 0));
}

bool TUserAccess::AnyUserPasswordHolds(TDataSet &rows, const QString &typed) const
{
    const TUATableUsers &u = TableUsers();
    // Only the rows that may identify are verified: the check costs one hash's time either way.
    QStringList hashes;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString stored = rows.FieldByName(u.FieldPassword).AsString;
        if (rows.FieldByName(u.FieldUserInative).AsInteger == 0 && !PasswordExpired(rows) &&
            UsersRowKeyHolds(rows.FieldByName(u.FieldUserID).AsInteger, rows.FieldByName(u.FieldLogin).AsString, stored,
                             rows.FieldByName(u.FieldKey).AsString))
            hashes << stored;
    }
    return AnyPasswordMatches(ApplyCharCase(typed, Login().CharCasePass), hashes);
}

void TUserAccess::RegisterCurrentUser(TDataSet &row, bool temporary, const QString &replaced)
{
    const TUATableUsers &u = TableUsers();
    TUACurrentUser &cu = CurrentUser();
    cu.UserID = row.FieldByName(u.FieldUserID).AsInteger;
    cu.UserName = row.FieldByName(u.FieldUserName).AsString;
    cu.UserLogin = row.FieldByName(u.FieldLogin).AsString;
    cu.Email = row.FieldByName(u.FieldEmail).AsString;
    cu.DateExpiration = PasswordExpiry(row);
    cu.UserNotExpired = row.FieldByName(u.FieldUserExpired).AsInteger == -1;
    cu.UserDaysExpired = row.FieldByName(u.FieldUserDaysSun).AsInteger;
    cu.Privileged = PrivilegedFlag(row.FieldByName(u.FieldPrivileged).AsString);
    cu.Profile = row.FieldByName(u.FieldProfile).AsInteger;
    cu.Password = replaced.isEmpty() ? row.FieldByName(u.FieldPassword).AsString() : replaced;
    const TField *mustChange = row.FindField(u.FieldMustChangePassword);
    cu.MustChangePassword = mustChange && mustChange->AsInteger != 0;
    if (temporary) {
        // The password change that follows takes the temporary password as the current one.
        cu.Password = row.FieldByName(u.FieldTemporaryPassword).AsString;
        cu.MustChangePassword = true;
    }

    cu.PerfilUsuario = RightsRows(cu.UserID);
    cu.PerfilGrupo = cu.Profile > 0 ? RightsRows(cu.Profile) : nullptr;

    if (OnLoginSucess) OnLoginSucess(cu.UserID, cu.UserLogin, cu.UserName, cu.Email, cu.Privileged);
    if (cu.UserID != 0) UsersLogged().AddCurrentUser();
    ApplyControlsRights();

    const bool expired = PasswordExpired(row);
    if (expired)
        MsgBoxBotoes(UserSettings().CommonMessages().PasswordExpired, DialogKind::Information, mbOK, {});
    if (expired || cu.MustChangePassword) {
        ForcePasswordChange();
        cu.DateExpiration = cu.DateExpiration.addDays(cu.UserDaysExpired);
    }
}

// The menu-rights rows of one owner (a user or a profile) in this module.
std::unique_ptr<TDataSet> TUserAccess::RightsRows(int ownerId)
{
    const TUATableRights &r = TableRights();
    return fDataConnector->UAGetSQLDataset(
        FormatSql(QStringLiteral("SELECT %s AS ObjName, %s AS UAKey, %s AS UserID FROM %s WHERE %s = %d AND %s = %s"),
                  {r.FieldComponentName, r.FieldKey, r.FieldUserID, r.TableName, r.FieldUserID, QString::number(ownerId),
                   r.FieldModule, QuotedSQL(ApplicationID)}));
}

void TUserAccess::ForcePasswordChange()
{
    if (fForms) fForms->CreateChangePasswordForm(*this, true);
}

bool TUserAccess::LoginOkClick(QString user, QString password)
{
    if (OnLogin) OnLogin(user, password);
    const int result = VerificaLogin(user, password);
    if (result == lrAccepted) {
        ApplyLoginRights();
        return true;
    }
    const TUAUserCommonMSG &m = UserSettings().CommonMessages();
    MsgBoxBotoes(result == lrInactive ? m.InactiveLogin : m.InvalidLogin, DialogKind::Warning, mbOK, {});
    ++fLoginAttempts;
    if (fForms) fForms->ShowLoginAttempts(fLoginAttempts);
    const int limit = Login().MaxLoginAttempts;
    if (limit > 0 && fLoginAttempts >= limit) {
        MsgBoxBotoes(QString(m.MaxLoginAttemptsError).replace(QStringLiteral("%d"), QString::number(limit)), DialogKind::Error,
                     mbOK, {});
        ProgramExit::Terminate(0);
    }
    return false;
}

void TUserAccess::ApplyLoginRights()
{
    TUACurrentUser &cu = CurrentUser();
    if (cu.UserID == 0) return;
    if (cu.PerfilUsuario) ApplyRightsRows(*cu.PerfilUsuario, false);
    if (cu.Profile > 0 && cu.PerfilGrupo) ApplyRightsRows(*cu.PerfilGrupo, true);
    if (OnAfterLogin) OnAfterLogin();
    CheckAppMessages();
}

void TUserAccess::StartLogin()
{
    CurrentUser().UserID = 0;
    ApplyLoginRights();
}

void TUserAccess::ShowLogin()
{
    fLoginAttempts = 0;
    if (!fForms) return;
    fForms->CreateLoginForm(*this);
    fForms->ShowLoginAttempts(0);
}

void TUserAccess::SendPasswordReminder(const QString &login)
{
    if (!fMail || !fDataConnector) return;
    const TUATableUsers &u = TableUsers();
    int id = 0;
    QString name, email;
    {
        const auto rows = fDataConnector->UAGetSQLDataset(
            FormatSql(QStringLiteral("SELECT * FROM %s WHERE %s = %s AND %s = %s"),
                      {u.TableName, u.FieldLogin, QuotedSQL(login), u.FieldTypeRec, QuotedSQL(QStringLiteral("U"))}));
        // Only an active user whose login is exactly the one typed gets a new password.
        for (rows->First(); !rows->Eof(); rows->Next()) {
            if (rows->FieldByName(u.FieldLogin).AsString() != login || rows->FieldByName(u.FieldUserInative).AsInteger != 0)
                continue;
            id = rows->FieldByName(u.FieldUserID).AsInteger;
            name = rows->FieldByName(u.FieldUserName).AsString;
            email = rows->FieldByName(u.FieldEmail).AsString;
            break;
        }
    }
    if (id != 0 && email.trimmed().isEmpty()) {
        // Saying it was sent would leave the operator waiting for a mail that never comes.
        MsgBoxBotoes(QStringLiteral("Este usuário não tem e-mail cadastrado: a senha não pode ser enviada.\r"
                                    "Peça a um administrador que cadastre o e-mail ou troque a senha."),
                     DialogKind::Warning, mbOK, {});
        return;
    }
    if (id != 0) {
        const QString temporary = GerarTextoAleatorio(10, 0);
        try {
            // Kept apart from the password, which goes on working; stored only once it is on its
            // way, replacing any earlier one.
            if (fMail->EnviaLembreteSenha(name, login, temporary, email)) StoreTemporaryPassword(id, temporary);
        } catch (const Exception &e) {
            Log(MotivoDaFalha(e), 2);
        }
    }
    MsgBoxBotoes(fMail->MensagemLembreteEnviado(), DialogKind::Information, mbOK, {});
}

QString TUserAccess::GetLocalUserName()
{
    QString name = qEnvironmentVariable("USERNAME");
    if (name.isEmpty()) name = qEnvironmentVariable("USER");
    return name.left(254);
}

QString TUserAccess::GetLocalComputerName() { return QSysInfo::machineHostName().left(15); }
