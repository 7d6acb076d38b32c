#pragma once

#include "foundation/GrupoConfig.h"

#include <QString>

class QObject;
class TUADataConnector;
class TUserAccess;

// Values of an installation that the main window gives the user component: the settings group
// "UserAccess", each field starting at its key's default. Every workstation of an installation
// must use the same EncryptKey, since stored row keys depend on it.
struct TUAInstallationValues {
    quint16 EncryptKey = 0x4E52;                                          // "ChaveCriptografia"
    QString InitialLoginPassword = QStringLiteral("Nerp#2024s");          // "SenhaSuporte"
    QString InitialLoginEmail = QStringLiteral("suporte@nerp.com.br");    // "EmailSuporte"

    // Every key in one statement.
    static TUAInstallationValues Ler(TFDConnection &conexao) { return LerGrupo<TUAInstallationValues>(conexao); }
    // The group's keys bound to this record's fields.
    TGrupoConfig Chaves();
};

// Configures the component as the main window's form stores it: the Portuguese table and column
// names, the application id "NERP", the main window's menu items (found by name among its
// children: "Acesso", "TrocarSenha", "LoginLogout1", "MainMenu"), the initial login "Suporte",
// four login attempts, a minimum password length of 1, the log table "logs", the privileged
// field, the thirteen protected controls and the Portuguese language.
void ConfigureMainWindowUserAccess(TUserAccess &userAccess, QObject *mainWindow, TUADataConnector *connector,
                                   const TUAInstallationValues &values = {});
