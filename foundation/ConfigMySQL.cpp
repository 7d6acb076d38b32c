/*
 * Pairs the fields that describe the database servers with their keys.
 */
#include "foundation/ConfigMySQL.h"

TGrupoConfig TConfigMySQL::Chaves()
{
    TGrupoConfig g(QStringLiteral("MYSQL"));
    g.Chave("QTDESERV", QtdeServ).Chave("IDSERV", IdServ).Chave("VERSAO_BD", VersaoBD);
    return g;
}
