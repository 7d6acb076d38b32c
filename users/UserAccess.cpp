/*
 * Holds the settings of the user component, checks them and starts it. Once the properties are
 * set, Loaded validates them, connects the menu triggers and, with AutoStart, polls until the
 * database connection is open. Execute then ensures the tables, tries the automatic login if one
 * is configured and applies the login rights. The row-key methods compute the check value that
 * ties a user or rights row to its owner, and the matching Holds methods compare a stored value
 * with a fresh one.
 */
#include "users/UserAccess.h"

#include "foundation/LogErro.h"
#include "foundation/MotivoFalha.h"
#include "foundation/MsgBox.h"
#include "platform/values/Exception.h"
#include "users/DataConnector.h"
#include "users/Encrypt.h"
#include "users/PasswordHash.h"
#include "users/UserMail.h"

#include <QAction>
#include <QDebug>
#include <QTimer>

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

TUserAccess::~TUserAccess()
{
    // An exception leaving a destructor would end the program, so a failed removal is only
    // reported.
    try {
        fUsersLogged->DelCurrentUser();
    } catch (const Exception &e) {
        qWarning().noquote() << "TUserAccess.Destroy:" << MotivoDaFalha(e);
    }
}

void TUserAccess::SetDataConnector(TUADataConnector *connector)
{
    // Runs while fDataConnector still names the old connector, since afterwards the removal would
    // go to the new one. Setting the same connector again removes nothing.
    if (fDataConnector && connector != fDataConnector) fUsersLogged->DelCurrentUser();
    fDataConnector = connector;
}

void TUserAccess::SetMailUserAccess(TUAUserMail *mail)
{
    // Without this, the destruction of a mail component replaced earlier would clear the pointer
    // to the current one.
    disconnect(fMailGone);
    fMail = mail;
    // The mail interface need not be a QObject. For one that is not, nothing resets fMail, so it
    // must outlive its use here or be replaced first.
    if (auto *component = dynamic_cast<QObject *>(mail))
        fMailGone = connect(component, &QObject::destroyed, this, [this] { fMail = nullptr; });
}

void TUserAccess::SetLanguage(TUALanguage language)
{
    fLanguage = language;
    fUserSettings->Language = language;
    fUserSettings->LoadLanguageTexts();
}

// The hash is salted, so two calls with the same password give different texts. A row's key must
// be computed from the very text that is stored, not from a second call.
QString TUserAccess::StoredPassword(const QString &password) const { return PasswordHash(password); }

// A row key ties the owner id to the row's contents: a row edited outside the component (another
// id, login or password hash copied in) no longer matches. Under cPadrao a key holds when it is the
// scrambled text itself; comparing scrambled forms is exact and needs no unscrambling.
QString TUserAccess::RowKey(const QString &text) const
{
    // Keys are compared by computing them again, so changing Criptografia, or EncryptKey while the
    // scrambled form is in use, makes the keys already stored stop holding.
    return Criptografia == TUACriptografia::cMD5 ? MD5Text(text) : EncryptText(text, EncryptKey);
}

QString TUserAccess::UsersRowKey(int userId, const QString &login, const QString &storedPassword) const
{
    // Id 12 and login "ana" give "12ana" followed by the stored hash. Whoever changes the login or
    // the password must therefore write a new key too.
    return RowKey(QString::number(userId) + login + storedPassword);
}

bool TUserAccess::UsersRowKeyHolds(int userId, const QString &login, const QString &storedPassword, const QString &key) const
{
    // A row without a key is refused before anything is computed.
    return !key.isEmpty() && key == UsersRowKey(userId, login, storedPassword);
}

QString TUserAccess::RightsRowKey(int ownerId, const QString &objectName) const
{
    // Owner 7 and object "btnOk" give the text "7btnOk", so the same object needs a different key
    // for each owner.
    return RowKey(QString::number(ownerId) + objectName);
}

bool TUserAccess::RightsRowKeyHolds(int ownerId, const QString &objectName, const QString &key) const
{
    return !key.isEmpty() && key == RightsRowKey(ownerId, objectName);
}

void TUserAccess::CheckSettings()
{
    const auto text = [this](const char *key) { return LanguageText(fLanguage, QString::fromLatin1(key)); };
    // Puts the property's name in place of the message's "%s".
    const auto property = [&](const char *name) { return text("MsgExceptPropriedade").replace(QStringLiteral("%s"), QString::fromLatin1(name)); };
    if (!fDataConnector) throw Exception(text("MsgExceptConnector"));
    if (ApplicationID.isEmpty()) throw Exception(text("MsgExceptAppID"));
    const TUAControlRight &c = ControlRight();
    // One of the four is enough; the exception comes only when all are missing. The three checks
    // below likewise accept either a menu item or an action.
    if (!c.ActionList && !c.ActionManager && !c.MainMenu && !c.ActionMainMenuBar) throw Exception(property("ControlRight"));
    if (!User().MenuItem() && !User().Action()) throw Exception(property("User"));
    if (!UserPasswordChange().MenuItem() && !UserPasswordChange().Action()) throw Exception(property("UserPasswordChange"));
    if (!UsersLogoff().MenuItem() && !UsersLogoff().Action()) throw Exception(property("UsersLogoff"));

    const auto columns = [&](const char *tableKey, const QString &tableName,
                             std::initializer_list<std::pair<const QString *, const char *>> fields) {
        if (tableName.isEmpty()) throw Exception(text(tableKey));
        // The first empty column stops the check, and its property name goes on a second line of
        // the message, for example "FieldLogin***". A missing table name is reported before any
        // column.
        for (const auto &[value, name] : fields)
            if (value->isEmpty()) throw Exception(text(tableKey) + QStringLiteral("\r\n") + QString::fromLatin1(name) + QStringLiteral("***"));
    };
    const TUATableUsers &u = TableUsers();
    columns("MsgExceptUsersTable", u.TableName,
            {{&u.FieldUserID, "FieldUserID"}, {&u.FieldUserName, "FieldUserName"}, {&u.FieldLogin, "FieldLogin"},
             {&u.FieldPassword, "FieldPassword"}, {&u.FieldEmail, "FieldEmail"}, {&u.FieldPrivileged, "FieldPrivileged"},
             {&u.FieldTypeRec, "FieldTypeRec"}, {&u.FieldKey, "FieldKey"}, {&u.FieldProfile, "FieldProfile"},
             {&u.FieldDateExpired, "FieldDateExpired"}, {&u.FieldUserExpired, "FieldUserExpired"},
             {&u.FieldUserDaysSun, "FieldUserDaysSun"}, {&u.FieldUserInative, "FieldUserInative"},
             {&u.FieldMustChangePassword, "FieldMustChangePassword"}, {&u.FieldTemporaryPassword, "FieldTemporaryPassword"},
             {&u.FieldTemporaryPasswordExpiry, "FieldTemporaryPasswordExpiry"},
             {&u.FieldTemporaryPasswordKey, "FieldTemporaryPasswordKey"}});
    const TUATableRights &r = TableRights();
    columns("MsgExceptRightsTable", r.TableName,
            {{&r.FieldUserID, "FieldUserID"}, {&r.FieldModule, "FieldModule"}, {&r.FieldComponentName, "FieldComponentName"},
             {&r.FieldFormName, "FieldFormName"}, {&r.FieldKey, "FieldKey"}});
}

void TUserAccess::Loaded()
{
    // Comes first, so that incomplete settings throw before any trigger is connected or the timer
    // started.
    CheckSettings();
    // The main window handles its logoff item itself (it rebuilds its button bar afterwards): the
    // users console and the password change are attached here.
    for (QObject *trigger : {User().MenuItem(), User().Action()})
        if (auto *action = qobject_cast<QAction *>(trigger))
            connect(action, &QAction::triggered, this, &TUserAccess::OpenUserConsole, Qt::UniqueConnection);
    // The unique connection keeps one click from opening the window twice when the menu item and
    // the action are the same object, or when Loaded runs again. A null trigger, or one that is no
    // QAction, fails the cast and is skipped.
    for (QObject *trigger : {UserPasswordChange().MenuItem(), UserPasswordChange().Action()})
        if (auto *action = qobject_cast<QAction *>(trigger))
            connect(action, &QAction::triggered, this, &TUserAccess::ChangePasswordClick, Qt::UniqueConnection);
    // Called whether or not AutoStart is set; without AutoStart, Execute is left to the caller.
    if (OnStartApplication) OnStartApplication();
    if (!AutoStart) return;

    // Waits on the main thread for the data module's connection; Execute then runs from the event
    // loop, never inside Loaded, before or after the main window's first Logoff.
    fStartTimer = new QTimer(this);
    fStartTimer->setInterval(50);
    connect(fStartTimer, &QTimer::timeout, this, [this] {
        // Tried again every 50 ms until the connection is open; Execute itself stops the timer.
        if (fDataConnector && fDataConnector->UAFindDataConnection()) Execute();
    });
    fStartTimer->start();
}

void TUserAccess::Execute()
{
    // Execute may also be called directly while the timer still waits, and stopping it prevents a
    // second start. The deletion is deferred because this code may be running inside the timer's
    // own signal.
    if (fStartTimer) {
        fStartTimer->stop();
        fStartTimer->deleteLater();
        fStartTimer = nullptr;
    }
    try {
        // A failure here is recorded and the start goes on. Writing the log can throw as well, and
        // then the reason goes to the debug output instead.
        EnsureTables();
    } catch (const Exception &e) {
        try {
            GravarLogErro(QStringLiteral("TUserAccess.Execute: ") + MotivoDaFalha(e), false);
        } catch (const Exception &) {
            qWarning().noquote() << "TUserAccess.Execute:" << MotivoDaFalha(e);
        }
    }
    fStarted = true;
    const TUAAutoLogin &autoLogin = Login().AutoLogin();
    if (LoginMode == TUALoginMode::lmActive && autoLogin.Active) {
        // The login is attempted in either case; MessageOnError only decides whether a refusal is
        // shown.
        if (VerificaLogin(autoLogin.User, autoLogin.Password) != lrAccepted && autoLogin.MessageOnError)
            MsgBoxBotoes(UserSettings().CommonMessages().AutoLogonError, DialogKind::Warning, mbOK, {});
    }
    // Reached after an accepted, refused or skipped automatic login alike.
    ApplyLoginRights();
}
