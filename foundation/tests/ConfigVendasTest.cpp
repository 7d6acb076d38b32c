#include "foundation/ConfigVendas.h"

#include "foundation/tests/GrupoConfigTeste.h"
#include "test_support/TestDatabase.h"

namespace {

using ConfigVendasTest = DbTest;
using C = TConfigVendas;

TEST_F(ConfigVendasTest, EveryKeyFallsBackToItsDefaultAndReadsItsRow)
{
    const auto t = [](const char *s) { return QString::fromUtf8(s); };
    ConferirGrupo<C>(Conexao(), {
        {"ObsAdicional", "Troca em 7 dias", [](const C &c) { return TextoCampo(c.ObsAdicional); }, t("''"), t("'Troca em 7 dias'")},
        {"HabilitarDadosVeiculo", "True", [](const C &c) { return TextoCampo(c.HabilitarDadosVeiculo); }, t("não"), t("sim")},
        {"ImpressaoReduzida", "S", [](const C &c) { return TextoCampo(c.ImpressaoReduzida); }, t("não"), t("sim")},
        {"clienteVendaBalcaoPadrao", "[2] Maria", [](const C &c) { return TextoCampo(c.ClienteVendaBalcaoPadrao); }, t("''"), t("'[2] Maria'")},
        {"GerarCarnePromissoria", "1", [](const C &c) { return TextoCampo(c.GerarCarnePromissoria); }, t("não"), t("sim")},
        {"BloquearFinalizacaoPedidos", "True", [](const C &c) { return TextoCampo(c.BloquearFinalizacaoPedidos); }, t("não"), t("sim")},
        {"LiberarTodosVendedores", "True", [](const C &c) { return TextoCampo(c.LiberarTodosVendedores); }, t("não"), t("sim")},
        {"consultaIDNomeProdutos", "S", [](const C &c) { return TextoCampo(c.ConsultaIDNomeProdutos); }, t("não"), t("sim")},
        {"ExibirProdutosVendidosCaixa", "S", [](const C &c) { return TextoCampo(c.ExibirProdutosVendidosCaixa); }, t("não"), t("sim")},
    });
}

}  // namespace
