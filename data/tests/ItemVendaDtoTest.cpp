/*
 * Checks the arithmetic of one sale line and the searches in a list of lines. The amounts build on
 * each other: unit price times quantity gives the subtotal, surcharges and discounts turn it into
 * the total, and commissions are taken from that total. Percentages go the other way, from an
 * amount back to its share of the subtotal. Precision differs by stage: two places for subtotal
 * and total, three for percentages, four for commissions and quantity products. Many cases
 * therefore sit near a tie, where rounding too early would show.
 */
#include "data/ItemVendaDto.h"
#include "data/tests/TestDtos.h"

#include <gtest/gtest.h>

TEST(ItemVendaDto, SubTotalTruncatesKindCAndRoundsTheRestByAbnt)
{
    struct Caso {
        const char *regra, *valUn, *qtde, *tipo, *esperado;
    };
    // 3.3333 times 3 is 9.9999, so kind N gives 10.00 and kind C cuts to 9.99. In the last rows an
    // early rounding would show: 9.23496 would become 9.2350 and then 9.24, and 0.30996 would
    // become 0.3100 and be cut to 0.31.
    for (const Caso &c : {Caso{"kind C truncates", "1.015", "1", "C", "1.01"},
                          Caso{"kind c in lower case also truncates", "1.015", "1", "c", "1.01"},
                          Caso{"5 after an odd digit rounds up", "1.015", "1", "N", "1.02"},
                          Caso{"empty kind rounds too", "1.015", "1", "", "1.02"},
                          Caso{"5 after an even digit stays", "1.005", "1", "N", "1.00"},
                          Caso{"product of price and quantity", "3.3333", "3", "N", "10.00"},
                          Caso{"product truncated", "3.3333", "3", "C", "9.99"},
                          Caso{"fractional quantity", "12.9", "0.755", "N", "9.74"},
                          // The exact product is rounded (or cut) once: kept first at four places,
                          // each of these would come out a cent off.
                          Caso{"9.23496 rounds down", "0.92", "10.038", "N", "9.23"},
                          Caso{"10607.34505 rounds up", "302.35", "35.083", "N", "10607.35"},
                          Caso{"0.30996 is cut to 0.30", "0.36", "0.861", "C", "0.30"},
                          Caso{"5580.72998 is cut to 5580.72", "758.87", "7.354", "C", "5580.72"}}) {
        SCOPED_TRACE(c.regra);
        TItemVendaDto item;
        item.ValUn = Money(c.valUn);
        item.Qtde = Money(c.qtde);
        item.Tipo = QString::fromLatin1(c.tipo);
        EXPECT_EQ(item.GetSubTotal(false), Money(c.esperado));
        EXPECT_EQ(item.GetVEntrada(false), Money(c.esperado));
    }
}

// A percentage is the exact quotient rounded once to three places: kept first at four places,
// every row here would come out a thousandth off.
TEST(ItemVendaDto, PercentagesComeFromTheExactQuotient)
{
    struct Parte {
        const char *regra, *subTotal, *parte, *percentual;
    };
    // In the first row the quotient lies just above the half, so it gives 73.733. Shortened to
    // 73.7325 first, it would be a tie and go to the even 73.732.
    for (const Parte &c : {Parte{"73.7325000586", "6822.88", "5030.68", "73.733"},
                           Parte{"59.7969...", "4670.23", "2792.68", "59.797"},
                           Parte{"49.68949...", "8782.65", "4363.97", "49.689"}}) {
        SCOPED_TRACE(c.regra);
        TItemVendaDto item;
        // Quantity 1 makes the unit price the subtotal, and the same part serves as surcharge and
        // discount, so both percentages must agree.
        item.ValUn = Money(c.subTotal);
        item.Qtde = Money("1");
        item.VAcrescimo = Money(c.parte);
        item.VDesconto = Money(c.parte);
        EXPECT_EQ(item.GetPAcrescimoTotal(), Money(c.percentual));
        EXPECT_EQ(item.GetPDescontoTotal(), Money(c.percentual));
    }
}

TEST(ItemVendaDto, TotalAddsSurchargesAndTakesDiscountsButNotInterest)
{
    TItemVendaDto item;
    item.ValUn = Money("10");
    item.Qtde = Money("3");
    item.VAcrescimo = Money("1.5");
    item.VAcrRateio = Money("0.25");
    item.VTaxaRateio = Money("0.125");
    item.VDesconto = Money("2");
    item.VDesRateio = Money("0.5");
    // Interest and VDescontoScann get amounts large enough to be noticed if they slipped into the
    // totals below.
    item.VJuros = Money("9");
    item.VDescontoScann = Money("7");

    EXPECT_EQ(item.GetVAcrescimoTotal(), Money("1.875"));
    EXPECT_EQ(item.GetVDescontoTotal(), Money("2.5"));
    // 30 + 1.875 - 2.5 = 29.375: the dropped 5 follows an odd 7, so it rounds up.
    EXPECT_EQ(item.GetTotal(false), Money("29.38"));
    // Shares of the subtotal 30, not of the total: 1.875 is 6.25 percent, and 2.5 is 8.3333
    // percent, kept as 8.333.
    EXPECT_EQ(item.GetPAcrescimoTotal(), Money("6.25"));
    EXPECT_EQ(item.GetPDescontoTotal(), Money("8.333"));
    // Commissions on 29.38, kept at four places.
    item.PComissaoVendedor = Money("3.5");
    item.PComissaoGrupoProdutos = Money("1.2");
    // 3.5 percent of 29.38 is exactly 1.0283; 1.2 percent is 0.35256, rounded to 0.3526. The third
    // rate was not set, so its commission is zero.
    EXPECT_EQ(item.GetVComissaoVendedor(), Money("1.0283"));
    EXPECT_EQ(item.GetVComissaoGrupoProdutos(), Money("0.3526"));
    EXPECT_EQ(item.GetVComissaoTabelaPreco(), Money("0"));
}

TEST(ItemVendaDto, ExtraAmountPerUnitCountsOnlyWhenAskedButAlwaysInThePercentages)
{
    TItemVendaDto item;
    item.ValUn = Money("10");
    item.VComissao3 = Money("2");
    item.Qtde = Money("3");
    item.VDesconto = Money("3.6");
    item.PComissaoVendedor = Money("10");

    // VComissao3 is added to the price before the multiplication: (10 + 2) * 3 = 36, of which it
    // makes up 6.
    EXPECT_EQ(item.GetValUn(true), Money("12"));
    EXPECT_EQ(item.GetSubTotal(true), Money("36"));
    EXPECT_EQ(item.GetSubTotal(false), Money("30"));
    // The discount is a fixed amount and comes off either subtotal unchanged: 36 - 3.6 or 30 -
    // 3.6.
    EXPECT_EQ(item.GetTotal(true), Money("32.4"));
    EXPECT_EQ(item.GetTotal(false), Money("26.4"));
    // 3.6 of 36, not of 30.
    EXPECT_EQ(item.GetPDescontoTotal(), Money("10"));
    EXPECT_EQ(item.GetComissao3(), Money("6"));
    // The commission goes on the total without the extra amount.
    EXPECT_EQ(item.GetVComissaoVendedor(), Money("2.64"));
}

TEST(ItemVendaDto, QuantityProductsKeepFourPlaces)
{
    TItemVendaDto item;
    item.Qtde = Money("0.75");
    item.CustoUn = Money("3.3333");
    item.PesoBruto = Money("1.2345");
    item.PesoLiquido = Money("1.1");
    item.VAquisicao = Money("4");
    // Rounded to four places, not to two like the subtotal; the comments give the exact products.
    EXPECT_EQ(item.GetCustoTotal(), Money("2.5"));  // 2.499975
    EXPECT_EQ(item.GetTotalPesoBruto(), Money("0.9259"));  // 0.925875
    EXPECT_EQ(item.GetTotalPesoLiquido(), Money("0.825"));
    EXPECT_EQ(item.GetVAquisicaototal(), Money("3"));
}

TEST(ItemVendaDto, ZeroQuantityHasNoPercentages)
{
    TItemVendaDto item;
    item.ValUn = Money("10");
    item.VDesconto = Money("5");
    item.VAcrescimo = Money("1");
    // A zero subtotal leaves nothing to divide by, so the percentages answer zero. The total still
    // takes the amounts and can go negative: 0 + 1 - 5 = -4.
    EXPECT_EQ(item.GetSubTotal(true), Currency());
    EXPECT_EQ(item.GetPAcrescimoTotal(), Currency());
    EXPECT_EQ(item.GetPDescontoTotal(), Currency());
    EXPECT_EQ(item.GetTotal(false), Money("-4"));
}

TEST(ItemVendaDto, AreaTextUsesShortestDecimals)
{
    TItemVendaDto item;
    // The numbers come in the order QtdeM2, AlturaM2, LarguraM2, with a decimal comma and no
    // trailing zeros.
    EXPECT_EQ(item.GetM2(), QStringLiteral("0 X 0 X 0"));
    item.QtdeM2 = Money("2.5");
    item.AlturaM2 = Money("1");
    item.LarguraM2 = Money("0.125");
    EXPECT_EQ(item.GetM2(), QStringLiteral("2,5 X 1 X 0,125"));
}

TEST(ItemVendaDto, CloneCopiesTheLineButNotItsPromotionMarks)
{
    TItemVendaDto item;
    item.IdProduto = 77;
    item.Qtde = Money("2");
    item.ValUn = Money("3.5");
    item.VDesRateio = Money("0.4");
    item.Promocional = QStringLiteral("S");
    item.AplicadoScann = QStringLiteral("S");
    item.Cancelado = QStringLiteral("S");

    const std::unique_ptr<TItemVendaDto> copia = item.Clone();
    EXPECT_EQ(copia->IdProduto, 77);
    // 2 * 3.5 - 0.4 = 6.6, so price, quantity and the shared discount all came over. The cancelled
    // mark is copied as well; the two promotion marks go back to N in the copy alone.
    EXPECT_EQ(copia->GetTotal(false), Money("6.6"));
    EXPECT_EQ(copia->Cancelado, QStringLiteral("S"));
    EXPECT_EQ(copia->Promocional, QStringLiteral("N"));
    EXPECT_EQ(copia->AplicadoScann, QStringLiteral("N"));
    EXPECT_EQ(item.Promocional, QStringLiteral("S"));
}

TEST(ItemVendaDto, ClearPutsEveryPropertyBack)
{
    TItemVendaDto item;
    // The properties first get values other than their defaults, so that Clear has something to
    // undo. CobrarTaxaServico starts as true, hence the false here.
    item.Cancelado = QStringLiteral("S");
    item.CobrarTaxaServico = false;
    item.IdItem = 4;
    item.Qtde = Money("2");
    item.ValUn = Money("3");
    item.VTaxaRateio = Money("1");
    item.Tipo = QStringLiteral("C");
    item.UsoProlongado = true;
    item.Clear();
    EXPECT_EQ(item.Cancelado, QStringLiteral("N"));
    EXPECT_EQ(item.Promocional, QStringLiteral("N"));
    EXPECT_TRUE(item.CobrarTaxaServico);
    EXPECT_EQ(item.IdItem, 0);
    EXPECT_EQ(item.GetTotal(true), Currency());
    EXPECT_TRUE(item.Tipo.isEmpty());
    EXPECT_FALSE(item.UsoProlongado);
}

TEST(ListaItensVendaDto, FindsTheFirstMatchingLine)
{
    TListaItensVendaDto lista;
    EXPECT_EQ(lista.Find(Variant(1)), nullptr);
    // The list takes the line over through the unique_ptr and Add answers its index. The raw
    // pointer read back is valid only while lista holds the line.
    const auto linha = [&](qint32 idItem, qint64 idProduto, qint32 idEstoque) {
        auto item = std::make_unique<TItemVendaDto>();
        item->IdItem = idItem;
        item->IdProduto = idProduto;
        item->IdEstoque = idEstoque;
        item->Cancelado = QStringLiteral("S");  // the finds do not look at it
        return lista[lista.Add(std::move(item))];
    };
    TItemVendaDto *a = linha(1, 50, 1);
    TItemVendaDto *b = linha(2, 50, 2);
    TItemVendaDto *c = linha(3, 60, 1);

    // Find goes by IdItem and converts its key: the text 3 matches item 3, while text that is not
    // a number and a null key find nothing instead of throwing.
    EXPECT_EQ(lista.Find(Variant(2)), b);
    EXPECT_EQ(lista.Find(Variant(QStringLiteral("3"))), c);
    EXPECT_EQ(lista.Find(Variant(9)), nullptr);
    EXPECT_EQ(lista.Find(Variant(QStringLiteral("x"))), nullptr);
    EXPECT_EQ(lista.Find(Variant()), nullptr);
    // Two lines hold product 50, and the one added first is the answer.
    EXPECT_EQ(lista.FindProduto(50), a);
    EXPECT_EQ(lista.FindProduto(70), nullptr);
    // Both values must match on the same line: product 60 exists and so does IdEstoque 2, but not
    // together.
    EXPECT_EQ(lista.FindProdutoEstoque(50, 2), b);
    EXPECT_EQ(lista.FindProdutoEstoque(60, 2), nullptr);
}
