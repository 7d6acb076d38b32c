/*
 * Ties the settings group "UserAccess" to a record's fields and fills a TUserAccess with the names
 * and limits this program uses. An installation's own values come in through the record, read
 * beforehand with the binding of Chaves; the table, column and menu names are fixed here. A
 * renamed column or menu item therefore has to be changed here as well.
 */
#include "users/MainWindowValues.h"

#include "users/DataConnector.h"
#include "users/UserAccess.h"

namespace {
// The search goes through all levels below the window and matches the object name exactly. No
// window or no match gives null, without an error.
QObject *child(QObject *mainWindow, const char *name)
{
    return mainWindow ? mainWindow->findChild<QObject *>(QString::fromLatin1(name)) : nullptr;
}
}  // namespace

TGrupoConfig TUAInstallationValues::Chaves()
{
    // Binding links a key to a field, so a value stored under "EmailSuporte" ends up in
    // InitialLoginEmail. The group must not be used after this record is gone.
    TGrupoConfig g(QStringLiteral("UserAccess"));
    g.Chave("ChaveCriptografia", EncryptKey).Chave("EmailSuporte", InitialLoginEmail).Chave("SenhaSuporte", InitialLoginPassword);
    return g;
}

void ConfigureMainWindowUserAccess(TUserAccess &ua, QObject *mainWindow, TUADataConnector *connector,
                                   const TUAInstallationValues &values)
{
    ua.ApplicationID = QStringLiteral("NERP");
    ua.EncryptKey = values.EncryptKey;
    ua.SetDataConnector(connector);

    // Held by reference: the assignments change the component's own settings, not a copy.
    TUATableUsers &users = ua.TableUsers();
    users.TableName = QStringLiteral("acesso_operadores");
    users.FieldUserID = QStringLiteral("idOperador");
    users.FieldUserName = QStringLiteral("nomeExibicao");
    users.FieldLogin = QStringLiteral("login");
    users.FieldPassword = QStringLiteral("senha");
    users.FieldEmail = QStringLiteral("email");
    users.FieldPrivileged = QStringLiteral("operadorMaster");
    users.FieldTypeRec = QStringLiteral("tipo");
    users.FieldProfile = QStringLiteral("idGrupoOperadores");
    users.FieldKey = QStringLiteral("keyUsers");
    users.FieldDateExpired = QStringLiteral("dataExpiracao");
    users.FieldUserExpired = QStringLiteral("userExpired");
    users.FieldUserDaysSun = QStringLiteral("userDaySun");
    users.FieldUserInative = QStringLiteral("status");
    users.FieldMustChangePassword = QStringLiteral("trocarSenha");
    users.FieldTemporaryPassword = QStringLiteral("senhaTemporaria");
    users.FieldTemporaryPasswordExpiry = QStringLiteral("validadeSenhaTemporaria");
    users.FieldTemporaryPasswordKey = QStringLiteral("keySenhaTemporaria");

    TUATableRights &rights = ua.TableRights();
    rights.TableName = QStringLiteral("acesso_menu");
    rights.FieldUserID = QStringLiteral("idOperador");
    rights.FieldModule = QStringLiteral("modulo");
    rights.FieldComponentName = QStringLiteral("menu");
    rights.FieldFormName = QStringLiteral("nomeForm");
    rights.FieldKey = QStringLiteral("keyForm");

    TUATableUsersLogged &logged = ua.TableUsersLogged();
    logged.TableName = QStringLiteral("acesso_logados");
    logged.FieldLogonID = QStringLiteral("idLogin");
    logged.FieldUserID = QStringLiteral("idOperador");
    // This column shares the name "modulo" with the one in the rights table, but is set through a
    // different field.
    logged.FieldApplicationID = QStringLiteral("modulo");
    logged.FieldMachineName = QStringLiteral("maquina");
    logged.FieldData = QStringLiteral("data");

    ua.Login().MaxLoginAttempts = 4;
    ua.Login().InitialLogin().User = QStringLiteral("Suporte");
    ua.Login().InitialLogin().Email = values.InitialLoginEmail;
    ua.Login().InitialLogin().Password = values.InitialLoginPassword;
    // When no child has this name, null is passed and the feature is merely left without a menu
    // item.
    ua.User().SetMenuItem(child(mainWindow, "Acesso"));
    ua.User().UsePrivilegedField = true;
    ua.UserPasswordChange().SetMenuItem(child(mainWindow, "TrocarSenha"));
    ua.UserPasswordChange().MinPasswordLength = 1;
    ua.UsersLogoff().SetMenuItem(child(mainWindow, "LoginLogout1"));
    ua.LogControl().TableLog = QStringLiteral("logs");
    ua.ControlRight().MainMenu = child(mainWindow, "MainMenu");

    // Emptied first, so that configuring the same component again does not add the system's
    // entries to those already there.
    ua.ExtraRights().Clear();
    AddSystemExtraRights(ua.ExtraRights());
    ua.SetLanguage(uaPortuguesBr);
}
