/*
 * Picks the key names by Tipo, so both kinds of release share the same two fields.
 */
#include "sales/ConfigSenhaLiberacao.h"

TGrupoConfig TConfigSenhaLiberacao::Chaves()
{
    const QString senha = Tipo == TTipoSenha::Cliente ? QStringLiteral("SenhaCliente") : QStringLiteral("SenhaDesconto");
    TGrupoConfig g(QStringLiteral("InfoGeral"));
    g.Chave(senha, SenhaCifrada).Chave(senha + QStringLiteral("Bloqueio"), Bloqueio);
    return g;
}
