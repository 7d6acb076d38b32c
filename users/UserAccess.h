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

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QTimer;
class TDataSet;
class TField;
class TUAApplicationMessage;
class TUADataConnector;
class TUAControls;
class TUAForms;
class TUAUserMail;

// How row keys are formed: scrambled with EncryptKey (the system's setting) or MD5 digests.
// Passwords are stored as salted one-way hashes in both modes.
enum class TUACriptografia { cPadrao, cMD5 };

enum class TUALoginMode { lmActive, lmPassive };

// VerificaLogin's answers.
enum TUALoginResult : int { lrAccepted = 0, lrRefused = 1, lrInactive = 2 };

// The edit of the password-change window that gets the focus after a refused change.
enum class TUAPasswordEdit { None, Current, New };

// The user and permission component of the main window: it owns its settings objects, texts and
// the logged-in user, creates and widens its tables at start-up, logs operators in and out,
// applies their menu and screen rights, keeps the session rows and the audit log and writes the
// user records. Every statement goes through its data connector; its windows are made by
// users/forms through the TUAForms it is given.
class TUserAccess : public QObject {
    Q_OBJECT
public:
    // The owner is the main window: its components are the ones InitialRights names.
    explicit TUserAccess(QObject *owner = nullptr);
    // Deletes the current session row.
    ~TUserAccess() override;

    TUACurrentUser &CurrentUser() { return *fCurrentUser; }
    const TUACurrentUser &CurrentUser() const { return *fCurrentUser; }
    TUAUserSettings &UserSettings() { return *fUserSettings; }
    const TUAUserSettings &UserSettings() const { return *fUserSettings; }
    TUANotAllowedItems &NotAllowedItems() { return *fNotAllowedItems; }
    TUALogControl &LogControl() { return *fLogControl; }
    TUAUser &User() { return *fUser; }
    TUALogin &Login() { return *fLogin; }
    const TUALogin &Login() const { return *fLogin; }
    TUAUserProfile &UserProfile() { return *fUserProfile; }
    TUAUserPasswordChange &UserPasswordChange() { return *fUserPasswordChange; }
    const TUAUserPasswordChange &UserPasswordChange() const { return *fUserPasswordChange; }
    TUAControlRight &ControlRight() { return *fControlRight; }
    TUAExtraRights &ExtraRights() { return *fExtraRights; }
    const TUAExtraRights &ExtraRights() const { return *fExtraRights; }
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
    // Not owned; forgotten when the connector is destroyed. Replacing the connector while a user
    // is logged in deletes his session row through the old one first.
    void SetDataConnector(TUADataConnector *connector);

    // The user-management mails (TMailUserAccess of the main window, not owned); none: no
    // reminder link, no notices. Forgotten when the mail component is destroyed.
    TUAUserMail *MailUserAccess() const { return fMail; }
    void SetMailUserAccess(TUAUserMail *mail);

    // The component's windows (not owned); without them no window opens.
    void SetForms(TUAForms *forms) { fForms = forms; }

    TUALanguage Language() const { return fLanguage; }
    // Stores the language here and in UserSettings, then reloads every text in it.
    void SetLanguage(TUALanguage language);

    // Events; none is assigned in this system. None of them receives a password.
    std::function<void()> OnStartApplication;
    std::function<void(QString &user, QString &password)> OnLogin;  // may change both before the check
    std::function<void(const QString &user)> OnLoginError;
    std::function<void(int userId, const QString &login, const QString &name, const QString &email, bool privileged)> OnLoginSucess;
    std::function<void()> OnAfterLogin;
    std::function<void(int userId)> OnLogoff;
    std::function<void(QObject *item)> OnApplyRightsMenuIt;
    std::function<void(QObject *action)> OnApplyRightsActionIt;
    std::function<void(int userId, const QString &login)> OnChangePassword;
    std::function<void(int userId, const QString &login)> OnAddUser;
    std::function<void(int userId, const QString &login)> OnChangeUser;
    // The console asks before it deletes a user or a profile: a handler that clears canDelete
    // stops the deletion and message is shown instead. It may change a new profile's description.
    std::function<void(int userId, QString &message, bool &canDelete)> OnDeleteUser;
    std::function<void(int profileId, QString &message, bool &canDelete)> OnDeleteProfile;
    std::function<void(QString &description)> OnAddProfile;
    // Fired instead of the information box when the initial login's first message is due;
    // returns true when it showed the lines itself.
    std::function<bool(const QStringList &lines)> OnCustomInitialMsg;

    // Row keys and stored passwords (see Encrypt.h and PasswordHash.h).
    QString StoredPassword(const QString &password) const;
    QString UsersRowKey(int userId, const QString &login, const QString &storedPassword) const;
    bool UsersRowKeyHolds(int userId, const QString &login, const QString &storedPassword, const QString &key) const;
    QString RightsRowKey(int ownerId, const QString &objectName) const;
    bool RightsRowKeyHolds(int ownerId, const QString &objectName, const QString &key) const;

    // ---- Start-up and login ----

    // Checks the settings the main window gave (throws Exception with the component's message for
    // the first one missing), attaches the password-change handler to its menu item and, with
    // AutoStart, waits for the open connection on a 50 ms timer of the main thread and then runs
    // Execute from the event loop. The main window's own first Logoff may come before or after.
    void Loaded();
    // The start-up work: the tables and the initial login (EnsureTables), then the automatic login
    // and the login rights. A failing select ends the table work at its step; the error goes to
    // the error log, not to the operator, and the rest still runs.
    void Execute();
    // True once Execute has run.
    bool Started() const { return fStarted; }

    // The tables' check and creation, in this order: missing rights, extra-rights, session and
    // log tables; the users table; its missing columns; with CheckValidationKey, the row keys of
    // tables that lacked their key column; the initial login with its rights. A select that fails
    // throws and ends the work at that step.
    void EnsureTables();

    // Checks a login: the row whose login the database finds equal, the typed password verified
    // against its stored hash in code, byte for byte, and the row key against the row's id, login
    // and hash. A password of the older form is checked that form's way and, when it holds,
    // replaced by its hash before the login goes on. An accepted active user becomes the current
    // user (RegisterCurrentUser).
    int VerificaLogin(const QString &user, const QString &password);
    // Whether the typed text is the login password of one of these user rows (read with the users
    // table's columns): a row counts only when the user is active, his password has not expired
    // (with expiry in use, unless he never expires), its row key holds and the typed text is its
    // password, verified in code; a temporary password does not count. The rows are verified side
    // by side, and no row left to verify costs the same time (AnyPasswordMatches).
    bool AnyUserPasswordHolds(TDataSet &rows, const QString &typed) const;
    // The OK button of the login window: true when the user is logged in and the menu rights are
    // applied (the window then closes). Otherwise the refusal is shown, the attempt counter rises
    // and, at MaxLoginAttempts, the closing message is shown and the program ends.
    bool LoginOkClick(QString user, QString password);
    // Applies the current user's menu rights, then his profile's; nothing while nobody is logged in.
    void ApplyLoginRights();
    void StartLogin();
    // Opens the login window (or brings back the open one) and resets the attempt counter.
    void ShowLogin();
    // The "Esqueci a senha" link: a fresh temporary password is mailed to the active user of that
    // login. It stands beside his password, which keeps working: within a day it logs in once and
    // forces a change. The answer is the same whether or not the login exists and whether or not
    // the mail could be sent; a failed sending goes to the audit log and stores nothing. A user
    // without an e-mail address is told that no mail can be sent, and nothing is.
    void SendPasswordReminder(const QString &login);

    static QString GetLocalUserName();
    // At most 15 characters; empty when it cannot be read.
    static QString GetLocalComputerName();

    // ---- Sessions, logoff and audit log ----

    // Takes the rights away, locks the protected screens, deletes the session row, forgets the
    // user and, in lmActive, opens the login window again.
    void Logoff();
    // Appends a line to the audit log: the first 250 characters of the message, level 0 low,
    // 1 normal, 2 high, 3 critical.
    void Log(const QString &message, int level);
    // The statement Log runs, for a caller that writes the line in a unit of work of its own;
    // empty while the audit log is off.
    QString LogSQL(const QString &message, int level) const;

    // ---- Rights ----

    // Rights rows. AddRight with an object adds its name and, with fullPath, for a menu item the
    // names of its parent items up to the menu's unnamed top item.
    void AddRight(int ownerId, const QString &objectName);
    void AddRight(int ownerId, const QObject *object, bool fullPath);
    void AddRightEX(int ownerId, const QString &module, const QString &objectName, const QString &formName);
    // The statements AddRight and AddRightEX run, for callers that store rights in a unit of work.
    QString AddRightSQL(int ownerId, const QString &objectName) const;
    QString AddRightEXSQL(int ownerId, const QString &module, const QString &objectName, const QString &formName) const;
    // Every menu item of MainMenu disabled (visibility kept), every action disabled and hidden.
    void DisableAll();
    // The menu items of MainMenu: the actions it holds, at any depth.
    QList<QObject *> MenuItems() const;

    // The protected screens open now: registered by their TUAControls.
    void RegisterControls(TUAControls *controls);
    void UnregisterControls(TUAControls *controls);
    void ApplyControlsRights();
    void LockControls();
    // Finds the component of that name on the form; nothing when absent. A control or action is
    // enabled and shown, or disabled (and hidden when asked); a data field (a TFieldComponent)
    // becomes writable, or read-only with HideField as its text.
    void UnlockComponent(QObject *form, const QString &name);
    void LockComponent(QObject *form, const QString &name, bool hide);
    // The text of a protected data field, whatever its value: "(Campo Bloqueado)".
    static void HideField(const TField &sender, QString &text, bool displayText);

    // ---- User records and password changes ----

    // A new id for a user or a profile (they share the range): from the server's getId counter,
    // which never hands an id out twice, above every id the users and rights tables already hold.
    int NewUserId();
    // Inserts a user row with its stored password and key; returns the new id, or 0 when the
    // insert failed or no connector is set. With mustChange the user has to choose a new
    // password at his first login.
    int AddUser(const QString &login, const QString &password, const QString &name, const QString &email,
                int profile, int userExpired, int userDaysSun, bool privileged, bool mustChange = false);
    // Rewrites the user's data and key; the password stays. False when the row could not be written.
    bool ChangeUser(int userId, const QString &login, const QString &name, const QString &email, int profile,
                    int userExpired, int userDaysSun, int inactive, bool privileged);
    // Stores the new password, its key and a new expiry date (today plus the user's own validity
    // days), clears the must-change mark and voids a pending temporary password. False when the
    // row could not be written.
    bool ChangePassword(int userId, const QString &newPassword);
    // Stores a temporary password beside the user's own, which keeps working: for a day it logs in
    // once and forces a change. A later one replaces it.
    bool StoreTemporaryPassword(int userId, const QString &password);
    static constexpr const char *TemporaryPasswordExpiryFormat = "yyyy-MM-dd hh:mm:ss";
    bool ExisteUsuario(const QString &login);
    // Deletes the user row and every rights row of the id, so that nothing of it is left behind.
    bool DeleteUser(int userId);
    // Profiles: rows of type "P" with only id, name and type.
    int AddProfile(const QString &description);
    bool ChangeProfile(int profileId, const QString &description);
    // Deletes the profile row and its rights rows; its users are left without a profile.
    bool DeleteProfile(int profileId);

    // The first rule the new password of that user breaks, as the message to show; empty when it
    // passes: required (with ForcePassword), the minimum length, and the obvious passwords (a run
    // of the keyboard and digit sequences, or part of the user's own name or login, in any case).
    QString PasswordRuleError(const QString &password, const QString &userName, const QString &userLogin) const;
    // Whether the logged-in user's password is the empty one.
    bool CurrentUserHasPassword() const;
    // Opens the password-change window for the logged-in user (the menu item does the same).
    void ShowChangePassword();
    // The save button of the password-change window: checks the typed texts, stores the new
    // password and reports. True when the password was changed; otherwise the refusal was shown
    // and focus names the edit that should get the focus.
    bool SaveNewPassword(const QString &current, const QString &newPassword, const QString &confirmation,
                         TUAPasswordEdit *focus = nullptr);

    // Table creation and upgrades (each statement through the connector).
    void CreateRightsTable(int flag);  // 0 the rights table, 1 the extra-rights table
    void CreateLogTable();
    void CreateUsersTable();
    void EnsureInitialLogin(bool usersTableExists);
    void UpgradeUsersTable();
    void FillValidationKeys();
    void CreateMessagesTable(const QString &tableName);

    // The message components of the main window (not owned): each one checks the logged-in
    // user's messages once after every login.
    void RegisterMessageComponent(TUAApplicationMessage *component);
    void UnregisterMessageComponent(TUAApplicationMessage *component);
    void CheckAppMessages();

public slots:
    void ChangePasswordClick();
    // The users console (the main window's access item): opened through the component's windows.
    void OpenUserConsole();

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
    TUAUserMail *fMail = nullptr;
    QMetaObject::Connection fMailGone;
    TUAForms *fForms = nullptr;
    TUALanguage fLanguage = uaPortuguesBr;
    QTimer *fStartTimer = nullptr;
    bool fStarted = false;
    int fLoginAttempts = 0;
    std::vector<QPointer<TUAControls>> fControls;
    std::vector<QPointer<TUAApplicationMessage>> fMessageComponents;

    QString RowKey(const QString &text) const;
    QString KeyColumnType() const;
    bool Exec(const QString &sql);
    void ShowInitialMessage(const QString &login);
    void CheckSettings();
    // replaced: the hash stored at this login in place of a password of the older form, if any.
    void RegisterCurrentUser(TDataSet &row, bool temporary, const QString &replaced);
    // Whether the row holds a pending temporary password, still valid and under its own key, that
    // the typed text is.
    bool TemporaryPasswordMatches(TDataSet &row, const QString &typed) const;
    // The day the row's password expires, at midnight; now when the row holds no valid date.
    QDateTime PasswordExpiry(TDataSet &row) const;
    bool PasswordExpired(TDataSet &row) const;
    // A password of the older form (see UserOldPasswords.cpp): whether the typed text is it, whether
    // the row key made with it holds, and its replacement by this component's hash and key, which
    // gives the new stored value (empty when it could not be stored).
    bool OldFormPasswordMatches(const QString &typed, const QString &stored) const;
    bool OldFormRowKeyHolds(int userId, const QString &login, const QString &stored, const QString &key) const;
    QString ReplaceOldFormPassword(int userId, const QString &login, const QString &oldStored, const QString &typed);
    // On a users table that gets the must-change column, flags the initial login when it still
    // holds the initial password.
    void FlagInitialLoginHoldingItsPassword();
    QString TemporaryPasswordKey(int userId, const QString &login, const QString &stored, const QString &expiry) const;
    std::unique_ptr<TDataSet> RightsRows(int ownerId);
    void ApplyRightsRows(TDataSet &rows, bool profilePass);
    QHash<QString, bool> RightsGranted(TDataSet &rows);
    bool DeleteOwner(int ownerId, const QString &type);
    void ForcePasswordChange();
};
