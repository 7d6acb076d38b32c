/*
 * Tests the TConfigVendas record on the test database, reading and writing. The first test gives
 * ConferirGrupo a table of keys, stored texts and expected field texts. The second finds a key
 * through a pointer to the record's field, writes through it and reads back with GetConfig and Ler
 * on the same connection, where uncommitted values are already visible.
 */
#include "foundation/ConfigVendas.h"

#include "foundation/tests/GrupoConfigTeste.h"
#include "platform/db/Connection.h"
#include "platform/values/Exception.h"
#include "test_support/TestDatabase.h"

namespace {

using ConfigVendasTest = DbTest;
using C = TConfigVendas;

TEST_F(ConfigVendasTest, EveryKeyFallsBackToItsDefaultAndReadsItsRow)
{
    const auto t = [](const char *s) { return QString::fromUtf8(s); };
    // True, S and 1 all read as sim. The key metavisita comes twice: 35 replaces the default 20,
    // while muitas, being no number, leaves 20.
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
        {"metavisita", "35", [](const C &c) { return TextoCampo(c.MetaVisita); }, t("20"), t("35")},
        {"metavisita", "muitas", [](const C &c) { return TextoCampo(c.MetaVisita); }, t("20"), t("20")},
    });
}

// A write names its key through the record's field: the value is stored as SetConfig stores it,
// left in the caller's unit of work unless told to commit.
TEST_F(ConfigVendasTest, AKeyIsNamedAndWrittenThroughItsField)
{
    const TConfigPedida meta = PedidaConfig(&C::MetaVisita);
    EXPECT_EQ(meta.Grupo, QStringLiteral("vendas"));
    EXPECT_EQ(meta.Chave, QStringLiteral("metavisita"));
    EXPECT_EQ(meta.Padrao.toInt(), 20);

    GravarConfig(&C::ImpressaoReduzida, Variant(true), false, Conexao());
    GravarConfig(&C::MetaVisita, Variant(35), false, Conexao());
    // The Boolean is stored as the text True, and the row is found whatever letter case the caller
    // uses.
    EXPECT_EQ(GetConfig(QStringLiteral("VENDAS"), QStringLiteral("IMPRESSAOREDUZIDA"), Variant(), Conexao()).toString(), QStringLiteral("True"));
    const C lido = C::Ler(Conexao());
    EXPECT_TRUE(lido.ImpressaoReduzida);
    EXPECT_EQ(lido.MetaVisita, 35);
    Conexao().Rollback();
    // The rollback took the written row away, so the field is back at its default, false.
    EXPECT_FALSE(C::Ler(Conexao()).ImpressaoReduzida) << "not committed";
    GravarConfig(&C::ImpressaoReduzida, Variant(true), true, Conexao());
    // Nothing is left to undo after the commit, so a true read next proves the row was committed.
    Conexao().Rollback();
    EXPECT_TRUE(C::Ler(Conexao()).ImpressaoReduzida) << "committed";

    C registro;
    // This variable lies outside the record, so its address matches no field that a key is bound
    // to.
    int solto = 0;
    EXPECT_THROW(registro.Chaves().Pedida(&solto), Exception) << "a field bound to no key";
}

}  // namespace
