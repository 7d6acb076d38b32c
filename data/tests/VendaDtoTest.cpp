/*
 * Pins down the figures an order derives from its lines and advance payments, and the state that
 * Clear leaves behind. Preencher turns short tables of text amounts into items and payments, and
 * the tests compare the order's getters with amounts worked out by hand. Together the cases fix
 * which lines count, where rounding happens and which parts of the total are optional. The Clear
 * test also sets the shared clock, which it has to put back.
 */
#include "data/PessoaDto.h"
#include "data/PlanoVendasDto.h"
#include "data/VendaDto.h"
#include "data/tests/TestDtos.h"
#include "platform/os/Clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The cases fill this by position, so the order of the members matters. The defaults let {"40",
// "2"} stand for an active line of two units at 40 with no extras.
struct Linha {
    const char *valUn, *qtde;
    const char *vComissao3 = "0";
    const char *vAcrescimo = "0";
    const char *vDesconto = "0";
    // Only "N" marks a line that counts: the cases below also give "S", a lower-case "n" and an
    // empty text, and expect all three to be left out.
    const char *cancelado = "N";
};

// Adds to whatever the order already holds, and moves each new object into the order's lists.
// Costs and weights are not set here; a test that needs them sets them on the items afterwards.
void Preencher(TVendaDto &venda, const std::vector<Linha> &linhas, const std::vector<const char *> &antecipados)
{
    for (const Linha &l : linhas) {
        auto item = std::make_unique<TItemVendaDto>();
        item->ValUn = Money(l.valUn);
        item->Qtde = Money(l.qtde);
        item->VComissao3 = Money(l.vComissao3);
        item->VAcrescimo = Money(l.vAcrescimo);
        item->VDesconto = Money(l.vDesconto);
        item->Cancelado = QString::fromLatin1(l.cancelado);
        venda.Itens.Add(std::move(item));
    }
    for (const char *valor : antecipados) {
        auto pgto = std::make_unique<TPgtoAntecipado>();
        pgto->Valor = Money(valor);
        venda.LstPgtoParcial.Add(std::move(pgto));
    }
}

}  // namespace

TEST(VendaDto, TotalOfLinesLessAdvancePaymentsPlusInterestAndFreight)
{
    struct Caso {
        const char *regra;
        std::vector<Linha> linhas;
        std::vector<const char *> antecipados;
        // The extra amount is per unit: with comissao3 on, 0.5 x 2 = 1 lifts the total from 45.3
        // to 46.3.
        bool comissao3, juro, frete;
        // May be negative: 100 less 80 and 30 gives -10, not zero. In the rounding case two lines
        // of 0.335 become 0.34 each and give 0.68, where rounding only the sum would give 0.67.
        const char *total;
    };
    // 40 x 2 + 20 x 1 = 100.
    const std::vector<Linha> cem{{"40", "2"}, {"20", "1"}};
    const std::vector<Caso> casos{
        {"lines of 100 less 30 and 20 paid", cem, {"30", "20"}, false, false, false, "50"},
        {"interest of 5 added", cem, {"30", "20"}, false, true, false, "55"},
        {"freight of 10 added", cem, {"30", "20"}, false, false, true, "60"},
        {"interest and freight", cem, {"30", "20"}, false, true, true, "65"},
        {"more paid in advance than the lines are worth", cem, {"80", "30"}, false, false, false, "-10"},
        {"cancelled lines left out",
         {{"10", "1"}, {"99", "1", "0", "0", "0", "S"}, {"99", "1", "0", "0", "0", "n"}, {"99", "1", "0", "0", "0", ""}},
         {},
         false,
         false,
         false,
         "10"},
        {"only cancelled lines: nothing but the advance payment", {{"99", "1", "0", "0", "0", "S"}}, {"5"}, false, false, false, "-5"},
        // 10 x 3 + 1.5 and 7.5 x 2 - 1.2, each line rounded on its own.
        {"surcharges and discounts of the lines", {{"10", "3", "0", "1.5"}, {"7.5", "2", "0.5", "0", "1.2"}}, {}, false, false, false, "45.3"},
        {"with the extra amount per unit", {{"10", "3", "0", "1.5"}, {"7.5", "2", "0.5", "0", "1.2"}}, {}, true, false, false, "46.3"},
        {"each line total rounded before the sum", {{"0.335", "1"}, {"0.335", "1"}}, {}, false, false, false, "0.68"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        TVendaDto venda;
        Preencher(venda, c.linhas, c.antecipados);
        // Interest and freight are set for every case, so the cases with the flags off show that
        // the amounts stay out unless asked for.
        venda.VJuros = Money("5");
        venda.Frete = Money("10");
        EXPECT_EQ(venda.GetTotal(c.comissao3, c.juro, c.frete), Money(c.total));
    }
}

TEST(VendaDto, OrderFiguresGoOverActiveLinesOnly)
{
    TVendaDto venda;
    // The third line is cancelled and carries large amounts, so that a figure which wrongly
    // included it would be far off.
    Preencher(venda,
              {{"10", "3", "0", "1.5"}, {"7.5", "2", "0.5", "0", "1.2"}, {"1000", "1", "9", "9", "9", "S"}},
              {"4", "6.5"});
    venda.Itens[0]->CustoUn = Money("6");
    venda.Itens[0]->PesoBruto = Money("1.25");
    venda.Itens[0]->PesoLiquido = Money("1");
    venda.Itens[1]->CustoUn = Money("4.1");
    venda.Itens[1]->PesoBruto = Money("0.5");
    venda.Itens[2]->CustoUn = Money("500");
    venda.Itens[2]->PesoBruto = Money("100");

    EXPECT_EQ(venda.GetQtdeItens(), 2);
    // 10 x 3 + 7.5 x 2 = 45, without surcharges or discounts; the flag adds the extra amount of
    // the second line, 0.5 x 2 = 1.
    EXPECT_EQ(venda.GetSubTotal(false), Money("45"));
    EXPECT_EQ(venda.GetSubTotal(true), Money("46"));
    EXPECT_EQ(venda.GetVEntrada(true), Money("46"));
    EXPECT_EQ(venda.GetVAcrescimoTotal(), Money("1.5"));
    EXPECT_EQ(venda.GetVDescontoTotal(), Money("1.2"));
    // 1.5 / 46 = 3.2608...%, 1.2 / 46 = 2.6086...%
    EXPECT_EQ(venda.GetPAcrescimoTotal(), Money("3.261"));
    // The base is the subtotal with the extra amount, 46. Dividing by 45 would give 2.667 here.
    EXPECT_EQ(venda.GetPDescontoTotal(), Money("2.609"));
    // Unit cost times quantity: 6 x 3 + 4.1 x 2 = 26.2.
    EXPECT_EQ(venda.GetCustoVenda(), Money("26.2"));
    EXPECT_EQ(venda.GetComissao3(), Money("1"));
    // Weights are per unit too: 1.25 x 3 + 0.5 x 2 = 4.75. The second line has no net weight, so
    // the net total is 1 x 3.
    EXPECT_EQ(venda.GetTotalPesoBruto(), Money("4.75"));
    EXPECT_EQ(venda.GetTotalPesoLiquido(), Money("3"));
    // Every advance payment counts, whatever the lines.
    EXPECT_EQ(venda.GetTotalPagoAntecipado(), Money("10.5"));
    // The lines come to 31.5 and 13.8, together 45.3, less the 10.5 paid in advance.
    EXPECT_EQ(venda.GetTotal(false, false, false), Money("34.8"));
}

// The order's lines come from exact products and its percentages from the exact quotient, each
// rounded once: 0.92 x 10.038 gives 9.23 (not 9.24), and 5030.68 of 6822.88 is 73.733% (not 73.732).
TEST(VendaDto, OrderFiguresRoundTheExactValuesOnce)
{
    TVendaDto venda;
    // The first product is 9.23496. Rounding it to 9.235 and then again to two places is what
    // would yield 9.24.
    Preencher(venda, {{"0.92", "10.038"}, {"6813.65", "1", "0", "5030.68", "5030.68"}}, {});
    EXPECT_EQ(venda.GetSubTotal(true), Money("6822.88"));
    EXPECT_EQ(venda.GetPAcrescimoTotal(), Money("73.733"));
    EXPECT_EQ(venda.GetPDescontoTotal(), Money("73.733"));
    // The surcharge and the discount of the second line are equal and cancel out, which leaves the
    // subtotal.
    EXPECT_EQ(venda.GetTotal(false, false, false), Money("6822.88"));
}

TEST(VendaDto, WithoutActiveLinesThePercentagesAreZero)
{
    TVendaDto venda;
    // With its only line cancelled the order has a subtotal of zero, so the percentages have
    // nothing to be divided by and must come out as zero.
    Preencher(venda, {{"10", "1", "0", "2", "1", "S"}}, {});
    EXPECT_EQ(venda.GetQtdeItens(), 0);
    EXPECT_EQ(venda.GetSubTotal(true), Currency());
    EXPECT_EQ(venda.GetPAcrescimoTotal(), Currency());
    EXPECT_EQ(venda.GetPDescontoTotal(), Currency());
}

TEST(VendaDto, ClearStartsANewOrderAndKeepsOnlyTheVoucher)
{
    // The clock is fixed again at another day and time just before Clear, so the date and time
    // checked below can only come from Clear itself.
    Clock::SetFixed(QDateTime(QDate(2025, 3, 10), QTime(9, 15, 30)));
    TVendaDto venda;
    TPessoaDto cliente(nullptr);
    TPessoaDto vendedor(nullptr);
    TPlanoVendasDto plano;
    venda.Cliente = &cliente;
    venda.Vendedor = &vendedor;
    venda.PlanoVenda = &plano;
    cliente.ForceId(12);
    cliente.Razaosocial = QStringLiteral("Cliente A");
    vendedor.Comissaovenda = Money("3");
    plano.Intervalo = QStringLiteral("30\\60");
    Preencher(venda, {{"10", "1"}}, {"2"});
    TFormaPgtoDto forma;
    forma.Valor = Money("8");
    // This list is given a plain pointer to a local object, unlike the advance payments, which are
    // moved in. Emptying it must therefore not delete the object.
    venda.LstFormaPgto.Add(&forma);
    venda.DeleteItems.append(3);
    // These values differ from the ones expected after Clear, so a field that Clear skipped would
    // fail its check. Vale is the exception: its 55 has to survive.
    venda.IdVenda = 901;
    venda.Tipo = QStringLiteral("PRE");
    venda.Status = svAberta;
    venda.TipoFrete = 0;
    venda.TpDeliveryWeb = 2;
    venda.NewVenda = false;
    venda.VJuros = Money("1");
    venda.Frete = Money("4");
    venda.PDesconto = Money("5");
    venda.Obs = QStringLiteral("entregar cedo");
    venda.DhCancelamento = TDateTime(45000);
    venda.Vale = 55;
    venda.KM = 120;

    Clock::SetFixed(QDateTime(QDate(2025, 3, 11), QTime(8, 0, 5)));
    venda.Clear();
    // Back to the real clock before the checks, so that the fixed time does not reach other tests.
    Clock::Reset();

    EXPECT_EQ(venda.Itens.Count(), 0);
    EXPECT_EQ(venda.LstPgtoParcial.Count(), 0);
    EXPECT_EQ(venda.LstFormaPgto.Count(), 0);
    EXPECT_TRUE(venda.DeleteItems.isEmpty());
    EXPECT_EQ(forma.Valor, Money("8"));  // let go, not freed
    // All three flags are on, so interest or freight left over from before would show up in the
    // total.
    EXPECT_EQ(venda.GetTotal(true, true, true), Currency());
    EXPECT_EQ(venda.IdVenda, 0);
    EXPECT_EQ(venda.Tipo, QStringLiteral("NOR"));
    EXPECT_EQ(venda.Status, svTodos);
    EXPECT_EQ(venda.TipoFrete, 1);
    EXPECT_EQ(venda.TpDeliveryWeb, -1);
    EXPECT_TRUE(venda.NewVenda);
    EXPECT_EQ(venda.PDesconto, Currency());
    EXPECT_TRUE(venda.Obs.isEmpty());
    EXPECT_TRUE(venda.DhCancelamento.IsZero());
    EXPECT_EQ(venda.KM, 0);
    EXPECT_EQ(venda.DtVenda, TDateTime::fromDate(QDate(2025, 3, 11)));
    EXPECT_EQ(venda.HrVenda, TDateTime::fromTime(QTime(8, 0, 5)));
    EXPECT_EQ(venda.Vale, 55);
    // The attached records stay attached, cleared.
    EXPECT_EQ(venda.Cliente, &cliente);
    EXPECT_EQ(cliente.Idpessoa(), 0);
    EXPECT_TRUE(cliente.Razaosocial.isEmpty());
    EXPECT_EQ(vendedor.Comissaovenda, Currency());
    EXPECT_TRUE(plano.Intervalo.isEmpty());
}

TEST(VendaDto, NewOrderStartsWithoutAttachedRecords)
{
    TVendaDto venda;
    EXPECT_EQ(venda.Cliente, nullptr);
    EXPECT_EQ(venda.Vendedor, nullptr);
    EXPECT_EQ(venda.PlanoVenda, nullptr);
    venda.Clear();  // nothing attached: nothing to clear in place
    EXPECT_EQ(venda.Tipo, QStringLiteral("NOR"));
}
