#include "foundation/ConfigMySQL.h"

#include "foundation/tests/GrupoConfigTeste.h"
#include "test_support/TestDatabase.h"

namespace {

using ConfigMySQLTest = DbTest;
using C = TConfigMySQL;

// A text that is no number gives the key's default; IDSERV keeps a number too wide for an int,
// so that the NF-e key refuses it as itself.
TEST_F(ConfigMySQLTest, EveryKeyFallsBackToItsDefaultAndReadsItsRow)
{
    const auto t = [](const char *s) { return QString::fromUtf8(s); };
    ConferirGrupo<C>(Conexao(), {
        {"QTDESERV", "3", [](const C &c) { return TextoCampo(c.QtdeServ); }, t("1"), t("3")},
        {"IDSERV", "2", [](const C &c) { return TextoCampo(c.IdServ); }, t("1"), t("2")},
        {"VERSAO_BD", "17", [](const C &c) { return TextoCampo(c.VersaoBD); }, t("0"), t("17")},
        {"QTDESERV", "dois", [](const C &c) { return TextoCampo(c.QtdeServ); }, t("1"), t("1")},
        {"IDSERV", "99999999999", [](const C &c) { return TextoCampo(c.IdServ); }, t("1"), t("99999999999")},
        {"VERSAO_BD", "x", [](const C &c) { return TextoCampo(c.VersaoBD); }, t("0"), t("0")},
    });
}

}  // namespace
