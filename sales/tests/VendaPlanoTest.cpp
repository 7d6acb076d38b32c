/*
 * Checks how a sale turns a payment plan into figures: the entry, the interest, the instalments
 * and the RT value. Most tests add lines, set a plan built by Plano and read the result from
 * dados, the sale's own data. Others then type an entry, change the lines or obtain a release, to
 * see which entry survives the next computation. In an order a change of the lines computes the
 * plan again by itself, while a counter sale waits for CalcularPlanoVenda.
 */
#include "data/VendaDto.h"
#include "foundation/Exceptions.h"
#include "foundation/Sessao.h"
#include "platform/db/Connection.h"
#include "sales/Venda.h"
#include "sales/tests/VendaTestes.h"
#include "test_support/Sucesso.h"

#include <gtest/gtest.h>
#include <numeric>

namespace {

// SetValJuros is the finalisation's; a test reaches it through a derived class.
class TVendaComJuros : public TVenda {
public:
    using TVenda::SetValJuros;
    using TVenda::TVenda;
};

// Starts each test with an empty order that has no plan yet. The connection and session are
// declared before the sale that takes them, and dados after it, because members are built in that
// order. Releases are answered by the supervisor from the queue the test fills.
class VendaPlanoTest : public ::testing::Test {
protected:
    TSessao fSessao;
    TFDConnection semBanco;
    TVendaComJuros venda{&semBanco, fSessao, TModoVenda::Pedidos};
    TVendaDto &dados = Arranjo(venda);
    TSupervisor supervisor;
    void SetUp() override { venda.Perguntas.Liberar = supervisor.Liberar(); }
};

}  // namespace

// Follows one plan through each figure: the entry is taken off first, interest is charged on the
// rest and the result is split into instalments.
TEST_F(VendaPlanoTest, WorkedExampleWithTheLastInstalmentTakingTheRest)
{
    ASSERT_TRUE(Sucesso(venda.AddItem(Linha("1000"))));
    // The arguments are the plan's id, the minimum entry in percent, the interest in percent and
    // the intervals, whose number is the number of instalments.
    const TPlanoVendasDto plano = Plano(2, "20", "2", "30\\60\\90");
    venda.SetPlanoVenda(&plano);
    EXPECT_EQ(dados.QtdeParcelas, 3);
    EXPECT_EQ(dados.Entrada, QStringLiteral("S"));
    EXPECT_EQ(dados.Intervalo, QStringLiteral("30\\60\\90"));
    EXPECT_EQ(dados.PJuros, Money("2"));
    EXPECT_EQ(dados.VEntrada, Money("200"));
    // The 800 left after the entry carries compound interest over three instalments: 1.02 cubed is
    // 1.061208, cut to a factor of 1.0612, which makes 848.96.
    EXPECT_EQ(dados.VJuros, Money("48.96"));
    EXPECT_EQ(dados.VParcela, Money("282.98"));
    // A third of 848.96 is 282.986..., cut to 282.98 so that no instalment is too high; the last
    // is 848.96 - 2 x 282.98 = 283.
    EXPECT_EQ(venda.GetValoresParcelas(), (std::vector<Currency>{Money("282.98"), Money("282.98"), Money("283")}));
    EXPECT_TRUE(venda.RegistroAlterado());
    EXPECT_NE(venda.GetListaFormaPgto(), nullptr);
    // The sale keeps its own copy of the plan.
    EXPECT_NE(dados.PlanoVenda, &plano);
    EXPECT_EQ(dados.PlanoVenda->IdPlanoVenda, 2);
}

// With no instalment to carry a remainder, the entry has to cover the sale, whatever is typed and
// however the lines change.
TEST_F(VendaPlanoTest, PlanWithoutIntervalsAlwaysTakesTheMinimumEntry)
{
    ASSERT_TRUE(Sucesso(venda.AddItem(Linha("500"))));
    const TPlanoVendasDto aVista = Plano(1, "100", "0", "");
    venda.SetPlanoVenda(&aVista);
    EXPECT_EQ(dados.QtdeParcelas, 0);
    EXPECT_EQ(dados.Entrada, QStringLiteral("S"));
    EXPECT_EQ(dados.VEntrada, Money("500"));
    EXPECT_EQ(dados.VParcela, Currency());
    EXPECT_TRUE(venda.GetValoresParcelas().empty());
    venda.SetEntrada(Currency());  // no instalments: the entry comes back
    EXPECT_EQ(dados.VEntrada, Money("500"));
    // 3 x 0.333 is 0.999, which the line rounds to 1.00.
    ASSERT_TRUE(Sucesso(venda.AddItem(Linha("0.333", "3"))));
    EXPECT_EQ(dados.VEntrada, Money("501"));
}

TEST_F(VendaPlanoTest, PlanWithoutMinimumEntryFinancesTheWholeBase)
{
    ASSERT_TRUE(Sucesso(venda.AddItem(Linha("300"))));
    const TPlanoVendasDto plano = Plano(3, "0", "1.5", "30\\60");
    venda.SetPlanoVenda(&plano);
    EXPECT_EQ(dados.Entrada, QStringLiteral("N"));
    EXPECT_EQ(dados.VEntrada, Currency());
    // 300 x 1.030225 -> factor 1.0302: 309.06
    EXPECT_EQ(dados.VJuros, Money("9.06"));
    EXPECT_EQ(dados.VParcela, Money("154.53"));
}

// Tells a typed entry from a released one: both are taken at once, but when the plan is computed
// again an entry below the minimum lasts only if it was released.
TEST_F(VendaPlanoTest, TypedAndReleasedEntries)
{
    ASSERT_TRUE(Sucesso(venda.AddItem(Linha("1000"))));
    const TPlanoVendasDto plano = Plano(2, "20", "0", "30\\60\\90");
    venda.SetPlanoVenda(&plano);
    // The half goes to the even cent, so 150.005 becomes 150.00 and not 150.01; the instalment is
    // then 850 / 3, cut to 283.33.
    venda.SetEntrada(Money("150.005"));  // two places by ABNT
    EXPECT_EQ(dados.VEntrada, Money("150"));
    EXPECT_EQ(dados.VParcela, Money("283.33"));
    // Not released: the next change of the lines brings the plan minimum back.
    ASSERT_TRUE(Sucesso(venda.AddItem(Linha("10"))));
    // 20 % of the new total of 1010.
    EXPECT_EQ(dados.VEntrada, Money("202"));

    // With the release, 150 outlives the next line although the minimum on 1020 is 204.
    supervisor.respostas = {true};
    ASSERT_TRUE(venda.InformarEntrada(Money("150")).Aplicado());
    ASSERT_TRUE(Sucesso(venda.AddItem(Linha("10"))));
    EXPECT_EQ(dados.VEntrada, Money("150"));
    // Until the total drops below the released entry: then the plan minimum of what is left.
    venda.DeletarItem(dados.Itens[0]);
    // Two lines of 10 are left, and 20 % of 20 is 4.
    EXPECT_EQ(dados.VEntrada, Money("4"));

    // SetEntrada takes the value without asking, so nothing is released and the computation below
    // restores the minimum.
    venda.SetEntrada(Currency());
    EXPECT_EQ(dados.Entrada, QStringLiteral("N"));
    venda.CalcularPlanoVenda(true);
    EXPECT_EQ(dados.VEntrada, Money("4")) << "no entry is below the release given for 150";
    supervisor.respostas = {true};
    // A release reaches down to the amount it was given for, so no entry at all needs one of its
    // own.
    ASSERT_TRUE(venda.InformarEntrada(Currency()).Aplicado());
    venda.CalcularPlanoVenda(true);
    EXPECT_EQ(dados.VEntrada, Currency());
    EXPECT_EQ(dados.VParcela, Money("6.66"));
    // 20 / 3 is cut to 6.66, and the last instalment takes 20 - 13.32 = 6.68.
    EXPECT_EQ(venda.GetValoresParcelas(), (std::vector<Currency>{Money("6.66"), Money("6.66"), Money("6.68")}));

    // A new plan clears the supervisor releases.
    supervisor.respostas = {true, true};
    ASSERT_TRUE(venda.InformarDesconto(TCampoDesconto::PDesconto, Money("5")).Aplicado());  // 1,00 of 20,00
    // Taking the discount off again does not withdraw its release, which the check below still
    // finds.
    ASSERT_TRUE(venda.InformarDesconto(TCampoDesconto::PDesconto, Currency()).Aplicado());
    ASSERT_TRUE(venda.InformarDesconto(TCampoDesconto::PAcrescimo, Money("5")).Aplicado());
    // An amount of 1 fits all three: discount and surcharge were released up to 1.00, and the
    // entry down to zero, so for the entry the comparison runs the other way.
    for (const TLimiteVenda limite : {TLimiteVenda::Desconto, TLimiteVenda::Acrescimo, TLimiteVenda::Entrada})
        EXPECT_TRUE(venda.Liberado(limite, Money("1")));
    // Even the same plan set again counts as a new one.
    venda.SetPlanoVenda(&plano);
    for (const TLimiteVenda limite : {TLimiteVenda::Desconto, TLimiteVenda::Acrescimo, TLimiteVenda::Entrada})
        EXPECT_FALSE(venda.Liberado(limite, Money("1")));
}

// Sale of 100, plan of a 10 % entry and two instalments without interest.
TEST_F(VendaPlanoTest, ATypedEntryStaysWhileItMeetsTheMinimumAndNeverExceedsThePlanBase)
{
    struct Caso {
        const char *regra, *digitada, *linha;  // the entry typed, then a line of that value added ("" none)
        bool remover;                          // then the line of 100 removed
        const char *entrada, *parcela;
    };
    // The minimum is 10 % of the lines as they stand. Typing 40 leaves (100 - 40) / 2 = 30 per
    // instalment. Once only the line of 20 remains, 40 no longer fits, so the entry falls to 2 and
    // the instalments to (20 - 2) / 2 = 9.
    const Caso casos[] = {
        {"typed above the minimum: the instalments take the rest", "40", "", false, "40", "30"},
        {"the lines grow: the typed entry stays", "40", "20", false, "40", "40"},
        {"the lines shrink below it: the plan minimum of what is left", "40", "20", true, "2", "9"},
        {"typed below the minimum and not released: the minimum at the next change", "5", "20", false, "12", "54"},
        {"typed above the plan base: cut to it, nothing financed", "120", "", false, "100", "0"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        venda.Clear();
        ASSERT_TRUE(Sucesso(venda.AddItem(Linha("100"))));
        // The plan may end with the loop body because the sale works on its own copy.
        const TPlanoVendasDto plano = Plano(3, "10", "0", "30\\60");
        venda.SetPlanoVenda(&plano);
        venda.SetEntrada(Money(c.digitada));
        if (*c.linha) ASSERT_TRUE(Sucesso(venda.AddItem(Linha(c.linha))));
        // The new line is already in, so removing the first one never empties the order.
        if (c.remover) venda.DeletarItem(dados.Itens[0]);
        EXPECT_EQ(dados.VEntrada, Money(c.entrada));
        EXPECT_EQ(dados.VParcela, Money(c.parcela));
        for (const Currency &p : venda.GetValoresParcelas()) EXPECT_GE(p, Currency());
    }
    // The minimum is met on the plan base, with the same tolerance as the order form's check.
    venda.Clear();
    ASSERT_TRUE(Sucesso(venda.AddItem(Linha("100"))));
    // The minimum is 10.01 % of 100, that is 10.01. An entry of 10 is one cent short and passes,
    // 9.99 is two cents short and does not; the 5 % of interest has no part in it.
    const TPlanoVendasDto plano = Plano(3, "10.01", "5", "30\\60");
    venda.SetPlanoVenda(&plano);
    EXPECT_FALSE(venda.EntradaAbaixoDaMinima(Money("10")));
    EXPECT_TRUE(venda.EntradaAbaixoDaMinima(Money("9.99")));
    // A refused lower entry (0 typed: no entry) goes back to the plan's minimum.
    venda.SetEntrada(Currency());
    EXPECT_EQ(dados.Entrada, QStringLiteral("N"));
    venda.SetEntradaDoPlano();
    EXPECT_EQ(dados.Entrada, QStringLiteral("S"));
    EXPECT_EQ(dados.VEntrada, Money("10.01"));
}

TEST_F(VendaPlanoTest, WithoutAPlanNothingIsComputed)
{
    EXPECT_THROW(venda.SetPlanoVenda(nullptr), EParamError);
    // A value no computation would give, to show that adding a line without a plan leaves the
    // figures alone.
    dados.VParcela = Money("9");
    ASSERT_TRUE(Sucesso(venda.AddItem(Linha("100"))));
    EXPECT_EQ(dados.VParcela, Money("9"));
    // A plan that no longer exists reads as id 0.
    const TPlanoVendasDto semId = Plano(0, "20", "2", "30");
    // The intervals are still counted, but no amount is computed from this plan: the 9 set above
    // gives way to zero.
    venda.SetPlanoVenda(&semId);
    EXPECT_EQ(dados.QtdeParcelas, 1);
    EXPECT_EQ(dados.VEntrada, Currency());
    EXPECT_EQ(dados.VJuros, Currency());
    EXPECT_EQ(dados.VParcela, Currency());
    try {
        venda.SetPlanoVenda(nullptr);
    } catch (const EParamError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Informe o plano de vendas"));
    }
}

// The RT value is computed with the plan, from the percentage in PRT. The second half shows where
// a counter sale differs from an order: it has no list of payment forms, and its figures stay as
// they are when a line is added.
TEST_F(VendaPlanoTest, RtValueAndCounterSales)
{
    ASSERT_TRUE(Sucesso(venda.AddItem(Linha("199.99"))));
    dados.Itens[0]->VComissao3 = Money("0.01");  // the RT base leaves the add-on out
    dados.PRT = Money("2.5");
    const TPlanoVendasDto plano = Plano(2, "0", "0", "30");
    venda.SetPlanoVenda(&plano);
    EXPECT_EQ(dados.VRT, Money("5"));  // 199.99 x 2.5 % = 4.99975
    dados.PRT = Currency();
    ASSERT_TRUE(Sucesso(venda.AddItem(Linha("100"))));
    EXPECT_EQ(dados.VRT, Money("5"));  // the RT dialog clears it, not the plan

    TVenda balcao(&semBanco, fSessao, TModoVenda::VendaBalcao);
    ASSERT_TRUE(Sucesso(balcao.AddItem(Linha("100"))));
    balcao.SetPlanoVenda(&plano);
    EXPECT_EQ(balcao.GetListaFormaPgto(), nullptr);
    EXPECT_EQ(balcao.GetDados()->VParcela, Money("100"));
    ASSERT_TRUE(Sucesso(balcao.AddItem(Linha("100"))));  // a counter sale recomputes only when asked
    EXPECT_EQ(balcao.GetDados()->VParcela, Money("100"));
    balcao.CalcularPlanoVenda(true);
    EXPECT_EQ(balcao.GetDados()->VParcela, Money("200"));
}

// For awkward totals, rates and counts, the instalments must give exactly the amount financed.
// They are equal except the last, which takes the cents cut off the others: 0.05 in three is 0.01,
// 0.01 and 0.03, while 848.96 in seven divides evenly at 121.28.
TEST_F(VendaPlanoTest, InstalmentsAddUpToTheAmountFinanced)
{
    struct Caso {
        const char *total, *entradaMin, *juros;
        int parcelas;
    };
    const Caso casos[] = {
        {"1000", "20", "2", 3},    {"848.96", "0", "0", 7},   {"0.05", "0", "0", 3},   {"1234.57", "10", "1.99", 12},
        {"99.99", "33.33", "5", 5}, {"10", "0", "0.25", 24},  {"7777.77", "0", "3.5", 9}, {"0.01", "50", "2", 2},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.total << " " << c.entradaMin << "% " << c.juros << "% x" << c.parcelas);
        venda.Clear();
        ASSERT_TRUE(Sucesso(venda.AddItem(Linha(c.total))));
        // Builds the intervals as 30\60\90 and so on, one for each instalment wanted.
        QStringList intervalo;
        for (int i = 1; i <= c.parcelas; ++i) intervalo << QString::number(30 * i);
        TPlanoVendasDto plano = Plano(5, c.entradaMin, c.juros, "");
        plano.Intervalo = intervalo.join(QLatin1Char('\\'));
        venda.SetPlanoVenda(&plano);
        const std::vector<Currency> parcelas = venda.GetValoresParcelas();
        ASSERT_EQ(int(parcelas.size()), c.parcelas);
        // This total includes the interest, so taking off the entry leaves what the instalments
        // have to cover.
        const Currency financiado = dados.GetTotal(true, true, false) - dados.VEntrada;
        EXPECT_EQ(std::accumulate(parcelas.begin(), parcelas.end(), Currency()), financiado);
        EXPECT_EQ(financiado.raw() % 100, 0);  // whole cents
        for (size_t i = 0; i + 1 < parcelas.size(); ++i) EXPECT_EQ(parcelas[i], dados.VParcela);
        EXPECT_GE(parcelas.back(), dados.VParcela);
        // Each instalment loses less than a cent when cut, so the last one exceeds the others by
        // less than one cent per instalment.
        EXPECT_LT(parcelas.back() - dados.VParcela, Money("0.01") * c.parcelas);
    }
}

// The interest is shared in proportion to the lines' totals and must add up to the cent.
TEST_F(VendaPlanoTest, InterestSpreadOverTheActiveLines)
{
    ASSERT_TRUE(Sucesso(venda.AddItem(Linha("100"))));
    ASSERT_TRUE(Sucesso(venda.AddItem(Linha("50"))));
    ASSERT_TRUE(Sucesso(venda.AddItem(Linha("30"))));
    // The cancelled line counts for nothing in the shares, which are taken on 150 and not 180, and
    // the 9 it carries must come through untouched.
    dados.Itens[2]->Cancelado = QStringLiteral("S");
    dados.Itens[2]->VJuros = Money("9");
    venda.SetValJuros(Money("10"));
    // Exact parts 6.666... and 3.333...: cut to 6.66 and 3.33, the missing cent goes to the larger
    // cut-off part.
    EXPECT_EQ(dados.Itens[0]->VJuros, Money("6.67"));
    EXPECT_EQ(dados.Itens[1]->VJuros, Money("3.33"));
    EXPECT_EQ(dados.Itens[2]->VJuros, Money("9"));
    try {
        venda.SetValJuros(Money("-1"));
        ADD_FAILURE() << "no error";
    } catch (const EParamError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("O valor do juros deve ser maior ou igual a zero."));
    }
}
