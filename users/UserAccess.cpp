#include "users/UserAccess.h"

#include "users/DataConnector.h"
#include "users/Encrypt.h"
#include "users/PasswordHash.h"

TUserAccess::TUserAccess(QObject *owner)
    : QObject(owner), fCurrentUser(std::make_unique<TUACurrentUser>()), fControlRight(std::make_unique<TUAControlRight>()),
      fLogin(std::make_unique<TUALogin>()), fLogControl(std::make_unique<TUALogControl>()), fUser(std::make_unique<TUAUser>()),
      fUserProfile(std::make_unique<TUAUserProfile>()), fUserPasswordChange(std::make_unique<TUAUserPasswordChange>()),
      fUsersLogged(std::make_unique<TUAUsersLogged>(this)), fUsersLogoff(std::make_unique<TUAUserLogoff>()),
      fUserSettings(std::make_unique<TUAUserSettings>()), fNotAllowedItems(std::make_unique<TUANotAllowedItems>()),
      fExtraRights(std::make_unique<TUAExtraRights>(this)), fTableRights(std::make_unique<TUATableRights>()),
      fTableUsers(std::make_unique<TUATableUsers>()), fTableUsersLogged(std::make_unique<TUATableUsersLogged>())
{
    fUserSettings->FillEmptyTexts();
}

TUserAccess::~TUserAccess() = default;

void TUserAccess::SetLanguage(TUALanguage language)
{
    fLanguage = language;
    fUserSettings->Language = language;
    fUserSettings->LoadLanguageTexts();
}

QString TUserAccess::StoredPassword(const QString &password) const { return PasswordHash(password); }

// A row key ties the owner id to the row's contents: a row edited outside the component (another
// id, login or password hash copied in) no longer matches. Under cPadrao a key holds when it is the
// scrambled text itself; comparing scrambled forms is exact and needs no unscrambling.
QString TUserAccess::RowKey(const QString &text) const
{
    return Criptografia == TUACriptografia::cMD5 ? MD5Text(text) : EncryptText(text, EncryptKey);
}

QString TUserAccess::UsersRowKey(int userId, const QString &login, const QString &storedPassword) const
{
    return RowKey(QString::number(userId) + login + storedPassword);
}

bool TUserAccess::UsersRowKeyHolds(int userId, const QString &login, const QString &storedPassword, const QString &key) const
{
    return !key.isEmpty() && key == UsersRowKey(userId, login, storedPassword);
}

QString TUserAccess::RightsRowKey(int ownerId, const QString &objectName) const
{
    return RowKey(QString::number(ownerId) + objectName);
}

bool TUserAccess::RightsRowKeyHolds(int ownerId, const QString &objectName, const QString &key) const
{
    return !key.isEmpty() && key == RightsRowKey(ownerId, objectName);
}
