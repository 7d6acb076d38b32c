#pragma once

#include "users/ComponentSettings.h"
#include "users/DataConnector.h"
#include "users/CurrentUser.h"
#include "users/ExtraRights.h"
#include "users/LoginSettings.h"
#include "users/MenuSettings.h"
#include "users/TableSettings.h"
#include "users/UserSettings.h"
#include "users/UsersLogged.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TUAApplicationMessage;
class TUADataConnector;

// How row keys are formed: scrambled with EncryptKey (the system's setting) or MD5 digests.
// Passwords are stored as salted one-way hashes in both modes.
enum class TUACriptografia { cPadrao, cMD5 };

enum class TUALoginMode { lmActive, lmPassive };

// The user and permission component of the main window: it owns its settings objects, texts and
// the logged-in user, creates and widens its tables at start-up and makes sure the initial login
// exists. Every statement goes through its data connector.
class TUserAccess : public QObject {
    Q_OBJECT
public:
    // The owner is the main window: its components are the ones InitialRights names.
    explicit TUserAccess(QObject *owner = nullptr);
    ~TUserAccess() override;

    TUACurrentUser &CurrentUser() { return *fCurrentUser; }
    TUAUserSettings &UserSettings() { return *fUserSettings; }
    const TUAUserSettings &UserSettings() const { return *fUserSettings; }
    TUANotAllowedItems &NotAllowedItems() { return *fNotAllowedItems; }
    TUALogControl &LogControl() { return *fLogControl; }
    TUAUser &User() { return *fUser; }
    TUALogin &Login() { return *fLogin; }
    const TUALogin &Login() const { return *fLogin; }
    TUAUserProfile &UserProfile() { return *fUserProfile; }
    TUAUserPasswordChange &UserPasswordChange() { return *fUserPasswordChange; }
    TUAControlRight &ControlRight() { return *fControlRight; }
    TUAExtraRights &ExtraRights() { return *fExtraRights; }
    TUATableRights &TableRights() { return *fTableRights; }
    const TUATableRights &TableRights() const { return *fTableRights; }
    TUATableUsers &TableUsers() { return *fTableUsers; }
    const TUATableUsers &TableUsers() const { return *fTableUsers; }
    TUAUsersLogged &UsersLogged() { return *fUsersLogged; }
    TUATableUsersLogged &TableUsersLogged() { return *fTableUsersLogged; }
    const TUATableUsersLogged &TableUsersLogged() const { return *fTableUsersLogged; }
    TUAUserLogoff &UsersLogoff() { return *fUsersLogoff; }

    QString ApplicationID;
    quint16 EncryptKey = 0;
    bool AutoStart = true;
    TUALoginMode LoginMode = TUALoginMode::lmActive;
    bool CheckValidationKey = false;
    TUACriptografia Criptografia = TUACriptografia::cPadrao;

    TUADataConnector *DataConnector() const { return fDataConnector; }
    // Not owned; forgotten when the connector is destroyed.
    void SetDataConnector(TUADataConnector *connector) { fDataConnector = connector; }

    TUALanguage Language() const { return fLanguage; }
    // Stores the language here and in UserSettings, then reloads every text in it.
    void SetLanguage(TUALanguage language);

    // Fired instead of the information box when the initial login's first message is due;
    // returns true when it showed the lines itself.
    std::function<bool(const QStringList &lines)> OnCustomInitialMsg;

    // Row keys and stored passwords (see Encrypt.h and PasswordHash.h).
    QString StoredPassword(const QString &password) const;
    QString UsersRowKey(int userId, const QString &login, const QString &storedPassword) const;
    bool UsersRowKeyHolds(int userId, const QString &login, const QString &storedPassword, const QString &key) const;
    QString RightsRowKey(int ownerId, const QString &objectName) const;
    bool RightsRowKeyHolds(int ownerId, const QString &objectName, const QString &key) const;

    // The start-up's table work, in this order: missing rights, extra-rights, session and log
    // tables; the users table; its missing columns; with CheckValidationKey, the row keys of
    // tables that lacked their key column; the initial login with its rights. A select that fails
    // throws and ends the work at that step.
    void EnsureTables();

    // Table creation and upgrades (each statement through the connector).
    void CreateRightsTable(int flag);  // 0 the rights table, 1 the extra-rights table
    void CreateLogTable();
    void CreateUsersTable();
    void EnsureInitialLogin(bool usersTableExists);
    void UpgradeUsersTable();
    void FillValidationKeys();
    void CreateMessagesTable(const QString &tableName);

    // Inserts a user row with its stored password and key; returns the new id (largest plus 1),
    // or 0 when the insert failed or no connector is set.
    int AddUser(const QString &login, const QString &password, const QString &name, const QString &email,
                int profile, int userExpired, int userDaysSun, bool privileged);

    // Rights rows. AddRight with an object adds its name and, with fullPath, for a menu item the
    // names of its parent items up to the menu's unnamed top item.
    void AddRight(int ownerId, const QString &objectName);
    void AddRight(int ownerId, const QObject *object, bool fullPath);
    void AddRightEX(int ownerId, const QString &module, const QString &objectName, const QString &formName);

    // The message components of the main window (not owned): each one checks the logged-in
    // user's messages once after every login.
    void RegisterMessageComponent(TUAApplicationMessage *component);
    void UnregisterMessageComponent(TUAApplicationMessage *component);
    void CheckAppMessages();

private:
    std::unique_ptr<TUACurrentUser> fCurrentUser;
    std::unique_ptr<TUAControlRight> fControlRight;
    std::unique_ptr<TUALogin> fLogin;
    std::unique_ptr<TUALogControl> fLogControl;
    std::unique_ptr<TUAUser> fUser;
    std::unique_ptr<TUAUserProfile> fUserProfile;
    std::unique_ptr<TUAUserPasswordChange> fUserPasswordChange;
    std::unique_ptr<TUAUsersLogged> fUsersLogged;
    std::unique_ptr<TUAUserLogoff> fUsersLogoff;
    std::unique_ptr<TUAUserSettings> fUserSettings;
    std::unique_ptr<TUANotAllowedItems> fNotAllowedItems;
    std::unique_ptr<TUAExtraRights> fExtraRights;
    std::unique_ptr<TUATableRights> fTableRights;
    std::unique_ptr<TUATableUsers> fTableUsers;
    std::unique_ptr<TUATableUsersLogged> fTableUsersLogged;
    QPointer<TUADataConnector> fDataConnector;
    TUALanguage fLanguage = uaPortuguesBr;
    std::vector<QPointer<TUAApplicationMessage>> fMessageComponents;

    QString RowKey(const QString &text) const;
    QString KeyColumnType() const;
    bool Exec(const QString &sql);
    void ShowInitialMessage(const QString &login);
};
