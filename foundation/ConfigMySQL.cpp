#include "foundation/ConfigMySQL.h"

TConfigMySQL TConfigMySQL::Ler(TFDConnection &conexao)
{
    TConfigMySQL c;
    c.Chaves().Ler(conexao);
    return c;
}

TGrupoConfig TConfigMySQL::Chaves()
{
    TGrupoConfig g(QStringLiteral("MYSQL"));
    g.Chave("QTDESERV", QtdeServ).Chave("IDSERV", IdServ).Chave("VERSAO_BD", VersaoBD);
    return g;
}
