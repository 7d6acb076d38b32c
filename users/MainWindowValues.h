#pragma once

#include <QString>

class QObject;
class TUADataConnector;
class TUserAccess;

// Values of an installation that the main window gives the user component. The built-in values
// are only defaults: the shell reads the installation's own from its settings and passes them.
// Every workstation of an installation must use the same EncryptKey, since stored row keys depend
// on it.
struct TUAInstallationValues {
    quint16 EncryptKey = 0x4E52;
    QString InitialLoginPassword = QStringLiteral("Nerp#2024s");
    QString InitialLoginEmail = QStringLiteral("suporte@nerp.com.br");
};

// Configures the component as the main window's form stores it: the Portuguese table and column
// names, the application id "NERP", the main window's menu items (found by name among its
// children: "Acesso", "TrocarSenha", "LoginLogout1", "MainMenu"), the initial login "Suporte",
// four login attempts, a minimum password length of 1, the log table "logs", the privileged
// field, the thirteen protected controls and the Portuguese language.
void ConfigureMainWindowUserAccess(TUserAccess &userAccess, QObject *mainWindow, TUADataConnector *connector,
                                   const TUAInstallationValues &values = {});
