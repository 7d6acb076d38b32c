/*
 * Overlays the settings of group UserAccess on the built-in installation values, one field at a
 * time.
 */
#include "shell/AcessoUsuarios.h"

#include "foundation/Configuracoes.h"

TUAInstallationValues LerValoresInstalacao(TFDConnection &conexao)
{
    TUAInstallationValues v;
    const QString grupo = QStringLiteral("UserAccess");
    bool ok = false;
    const uint chave = GetConfig(grupo, QStringLiteral("ChaveCriptografia"), QString(), conexao).toString().toUInt(&ok);
    // Text that is no number, or a number above 65535, leaves the default key: the 16-bit cast
    // would turn 65537 into 1.
    if (ok && chave <= 0xFFFF) v.EncryptKey = quint16(chave);
    v.InitialLoginEmail = GetConfig(grupo, QStringLiteral("EmailSuporte"), v.InitialLoginEmail, conexao).toString();
    v.InitialLoginPassword = GetConfig(grupo, QStringLiteral("SenhaSuporte"), v.InitialLoginPassword, conexao).toString();
    return v;
}
