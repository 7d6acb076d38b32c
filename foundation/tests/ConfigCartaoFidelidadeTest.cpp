/*
 * Checks the loyalty card settings through ConferirGrupo, each case giving a key, a text to store,
 * a way to print the field, and the results expected without and with the row.
 */
#include "foundation/ConfigCartaoFidelidade.h"

#include "foundation/tests/GrupoConfigTeste.h"
#include "test_support/TestDatabase.h"

namespace {

using ConfigCartaoFidelidadeTest = DbTest;
using C = TConfigCartaoFidelidade;

// A rate that is no number keeps its default.
TEST_F(ConfigCartaoFidelidadeTest, EveryKeyFallsBackToItsDefaultAndReadsItsRow)
{
    // The expected "não" is not ASCII, so the literals are decoded as UTF-8.
    const auto t = [](const char *s) { return QString::fromUtf8(s); };
    ConferirGrupo<C>(Conexao(), {
        {"Ativado", "True", [](const C &c) { return TextoCampo(c.Ativado); }, t("não"), t("sim")},
        {"PontosPorValorPago", "3", [](const C &c) { return TextoCampo(c.PontosPorValorPago); }, t("1"), t("3")},
        {"ValidadePontos", "12", [](const C &c) { return TextoCampo(c.ValidadePontos); }, t("1"), t("12")},
        {"PontosPorValorPago", "dois", [](const C &c) { return TextoCampo(c.PontosPorValorPago); }, t("1"), t("1")},
    });
}

}  // namespace
