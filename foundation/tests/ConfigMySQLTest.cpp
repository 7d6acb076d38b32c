#include "foundation/ConfigMySQL.h"

#include "foundation/Configuracoes.h"
#include "test_support/TestDatabase.h"

#include <gtest/gtest.h>

using ConfigMySQLTest = DbTest;

// Every key of the group with its default (no row) and the number its stored row gives; a text
// that is no number gives the key's default, and IDSERV keeps a number too wide for an int, so
// that the NF-e key refuses it as itself.
TEST_F(ConfigMySQLTest, EveryKeyFallsBackToItsDefaultAndReadsItsRow)
{
    struct Caso {
        const char *regra, *chave, *guardado;
        qint64 TConfigMySQL::*campo64;
        int TConfigMySQL::*campo;
        qint64 padrao, lido;
    };
    const Caso casos[] = {
        {"servidores", "QTDESERV", "3", nullptr, &TConfigMySQL::QtdeServ, 1, 3},
        {"este servidor", "IDSERV", "2", &TConfigMySQL::IdServ, nullptr, 1, 2},
        {"versão do banco", "VERSAO_BD", "17", nullptr, &TConfigMySQL::VersaoBD, 0, 17},
        {"servidores sem número", "QTDESERV", "dois", nullptr, &TConfigMySQL::QtdeServ, 1, 1},
        {"servidor acima de um int", "IDSERV", "99999999999", &TConfigMySQL::IdServ, nullptr, 1, 99999999999},
        {"versão sem número", "VERSAO_BD", "x", nullptr, &TConfigMySQL::VersaoBD, 0, 0},
    };
    const auto valor = [](const TConfigMySQL &c, const Caso &k) { return k.campo ? qint64(c.*k.campo) : c.*k.campo64; };
    const TConfigMySQL padrao = TConfigMySQL::Ler(Conexao());
    TConfigMySQL vinculado;
    EXPECT_EQ(vinculado.Chaves().Pedidas().size(), 3) << "a key of the group has no case here";
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        EXPECT_EQ(valor(padrao, c), c.padrao);
        SetConfig(QStringLiteral("mysql"), QString::fromLatin1(c.chave), QString::fromLatin1(c.guardado), false, Conexao());
        EXPECT_EQ(valor(TConfigMySQL::Ler(Conexao()), c), c.lido);
        SetConfig(QStringLiteral("mysql"), QString::fromLatin1(c.chave), Variant(), false, Conexao());
    }
}
