/*
 * Checks the amounts, line numbering and tax codes of the coupon record, all in memory. Amounts
 * enter a line through setters that refuse negatives; subtotal, discount, surcharge and total are
 * derived from them. A discount or surcharge on the whole coupon is split into the ValRatDesc or
 * ValRatAcr of the lines, and each kind replaces the other. Refusals come as ESat or EZeroDivide
 * and must leave the earlier values in place.
 */
#include "movements/SATDto.h"
#include "movements/SatErros.h"
#include "movements/tests/MovimentosTeste.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The list creates and keeps the line, so the reference is good only while the line stays in the
// coupon. The line is not marked as fuel, so its amounts are rounded, not cut.
TItemSATDto &Linha(TSATDto &sat, const char *valUn, const char *qtde, const char *desconto = "0", const char *outro = "0")
{
    TItemSATDto &item = *sat.Itens.Add();
    item.Produto.SetValUnitario(Dinheiro(valUn));
    item.Produto.SetQuantidade(Dinheiro(qtde));
    item.Produto.SetValDesconto(Dinheiro(desconto));
    item.Produto.SetValOutro(Dinheiro(outro));
    return item;
}

TEST(ProdutoSAT, TheSettersBringEachAmountToItsPlacesByTheLinesRule)
{
    struct Caso {
        const char *regra;
        bool combustivel;
        std::function<void(TProdutoSATDto &, Currency)> set;
        std::function<Currency(const TProdutoSATDto &)> get;
        const char *valor, *esperado;
    };
    const auto unitario = [](TProdutoSATDto &p, Currency v) { p.SetValUnitario(v); };
    const auto desconto = [](TProdutoSATDto &p, Currency v) { p.SetValDesconto(v); };
    const auto outro = [](TProdutoSATDto &p, Currency v) { p.SetValOutro(v); };
    const auto qtde = [](TProdutoSATDto &p, Currency v) { p.SetQuantidade(v); };
    const Caso casos[] = {
        {"unit price rounded to three places", false, unitario, &TProdutoSATDto::ValUnitario, "10.1237", "10.124"},
        {"unit price of fuel cut to three places", true, unitario, &TProdutoSATDto::ValUnitario, "10.1237", "10.123"},
        {"discount rounded to two places", false, desconto, &TProdutoSATDto::ValDesconto, "0.129", "0.13"},
        {"discount of fuel cut to two places", true, desconto, &TProdutoSATDto::ValDesconto, "0.129", "0.12"},
        {"a dropped 5 alone keeps the even digit", false, outro, &TProdutoSATDto::ValOutro, "0.125", "0.12"},
        {"other costs of fuel cut", true, outro, &TProdutoSATDto::ValOutro, "0.1299", "0.12"},
        {"quantity at four places", false, qtde, &TProdutoSATDto::Quantidade, "2.5", "2.5"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        TProdutoSATDto p;
        // The fuel flag goes in before the amount, so the rule is already settled when the setter
        // runs.
        p.EhCombustivel = c.combustivel;
        c.set(p, Dinheiro(c.valor));
        EXPECT_EQ(c.get(p), Dinheiro(c.esperado));
    }
}

TEST(ProdutoSAT, ANegativeAmountIsRefusedAndTheOldValueKept)
{
    struct Caso {
        std::function<void(TProdutoSATDto &, Currency)> set;
        std::function<Currency(const TProdutoSATDto &)> get;
        const char *mensagem;
    };
    const Caso casos[] = {
        {[](TProdutoSATDto &p, Currency v) { p.SetQuantidade(v); }, &TProdutoSATDto::Quantidade,
         "A quantidade deve ser maior ou igual a zero."},
        {[](TProdutoSATDto &p, Currency v) { p.SetValUnitario(v); }, &TProdutoSATDto::ValUnitario,
         "O valor unitário deve ser maior ou igual a zero."},
        {[](TProdutoSATDto &p, Currency v) { p.SetValDesconto(v); }, &TProdutoSATDto::ValDesconto,
         "O valor de desconto deve ser maior ou igual a zero."},
        {[](TProdutoSATDto &p, Currency v) { p.SetValOutro(v); }, &TProdutoSATDto::ValOutro,
         "O valor de outros deve ser maior ou igual a zero."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem);
        TProdutoSATDto p;
        // Starts from 1.5 rather than the initial zero, so that a kept value can be told from a
        // reset one.
        c.set(p, Dinheiro("1.5"));
        try {
            c.set(p, Dinheiro("-0.01"));
            // Reached only when the setter accepts the negative amount; without it a missing
            // exception would pass unnoticed.
            ADD_FAILURE() << "no refusal";
        } catch (const ESat &e) {
            // The expected texts hold accented letters, hence the decoding from UTF-8.
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.mensagem));
        }
        EXPECT_EQ(c.get(p), Dinheiro("1.5"));
    }
    TFormaPgtoSATDto pgto;
    pgto.SetValor(Dinheiro("3"));
    try {
        pgto.SetValor(Dinheiro("-1"));
        ADD_FAILURE() << "no refusal";
    } catch (const ESat &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("O valor deve ser maior ou igual a zero."));
    }
    EXPECT_EQ(pgto.Valor(), Dinheiro("3"));
    // The payment kind was not set above, so this is the value a new payment starts with.
    EXPECT_EQ(pgto.TipoNFCe(), TTipoNFCe::Dinheiro);
}

TEST(ProdutoSAT, SubtotalAndTotalAreBroughtOnceToTwoPlaces)
{
    // 2.999 x 0.005 = 0.014995: once to two places 0.01 (through 0.0150 it would be 0.02).
    TProdutoSATDto p;
    p.SetValUnitario(Dinheiro("2.999"));
    p.SetQuantidade(Dinheiro("0.005"));
    EXPECT_EQ(p.GetSubtotal(), Dinheiro("0.01"));
    // 1.5 x 0.333 = 0.4995: rounded 0.50, cut 0.49 for fuel.
    p.SetValUnitario(Dinheiro("0.333"));
    p.SetQuantidade(Dinheiro("1.5"));
    EXPECT_EQ(p.GetSubtotal(), Dinheiro("0.5"));
    // Own and shared parts add up: discount 0.10 + 0.05 = 0.15, surcharge 0.02 + 0.01 = 0.03,
    // total 0.50 - 0.15 + 0.03 = 0.38.
    p.SetValDesconto(Dinheiro("0.1"));
    p.ValRatDesc = Dinheiro("0.05");
    p.SetValOutro(Dinheiro("0.02"));
    p.ValRatAcr = Dinheiro("0.01");
    EXPECT_EQ(p.GetDesconto(), Dinheiro("0.15"));
    EXPECT_EQ(p.GetAcrescimo(), Dinheiro("0.03"));
    EXPECT_EQ(p.GetTotal(), Dinheiro("0.38"));
    TProdutoSATDto combustivel;
    combustivel.EhCombustivel = true;
    combustivel.SetValUnitario(Dinheiro("0.333"));
    combustivel.SetQuantidade(Dinheiro("1.5"));
    // The rule indicator follows EhCombustivel: cutting for fuel and, as checked on p below,
    // rounding for other goods.
    EXPECT_EQ(combustivel.GetIndRegra(), TIndicadorRegra::irTruncamento);
    EXPECT_EQ(combustivel.GetSubtotal(), Dinheiro("0.49"));
    EXPECT_EQ(p.GetIndRegra(), TIndicadorRegra::irArredondamento);
}

// The amount is divided by the sum of the line bases, the ratio is kept to four places, and each
// base times the ratio is brought to two. What the shares miss goes to one line, so that they add
// up to exactly the amount asked for.
TEST(SATDto, ASurchargeIsSharedByTheFourPlaceRatioAndTheRestGoesToTheFirstLargestBase)
{
    TSATDto sat;
    for (int i = 0; i < 3; ++i) Linha(sat, "10", "1");
    sat.SetAcrecimo(Dinheiro("1"));  // ratio 0.0333, shares 0.33, the 0.01 left to the first line
    EXPECT_EQ(sat.Itens[0]->Produto.ValRatAcr, Dinheiro("0.34"));
    EXPECT_EQ(sat.Itens[1]->Produto.ValRatAcr, Dinheiro("0.33"));
    EXPECT_EQ(sat.Itens[2]->Produto.ValRatAcr, Dinheiro("0.33"));
    EXPECT_EQ(sat.GetRatAcrecimo(), Dinheiro("1"));

    // Bases 5.00, 20.00 (10.00 + 12.00 - 2.00) and 20.00: ratio 0.0222, shares 0.11, 0.44, 0.44;
    // the cent missing goes to the second line, the first of the two largest.
    TSATDto outro;
    Linha(outro, "5", "1");
    Linha(outro, "12", "1", "2", "10");
    Linha(outro, "20", "1");
    // This old share must not enter the base. Were it counted, line one would have 5.50 of 45.50,
    // a ratio of 0.0220 and a share of 0.12 instead of 0.11.
    outro.Itens[0]->Produto.ValRatAcr = Dinheiro("0.5");
    outro.SetDesconto(Dinheiro("1"));
    EXPECT_EQ(outro.Itens[0]->Produto.ValRatDesc, Dinheiro("0.11"));
    EXPECT_EQ(outro.Itens[1]->Produto.ValRatDesc, Dinheiro("0.45"));
    EXPECT_EQ(outro.Itens[2]->Produto.ValRatDesc, Dinheiro("0.44"));
    EXPECT_EQ(outro.GetRatAcrecimo(), Currency());  // a discount removes the surcharge shares
    // The line's own discount of 2 plus the shared 1. The surcharge below is only the 10 of other
    // costs, as the 0.5 share is gone.
    EXPECT_EQ(outro.GetTotalDesconto(), Dinheiro("3"));
    EXPECT_EQ(outro.GetTotalAcrecimo(), Dinheiro("10"));

    sat.SetDesconto(Dinheiro("0.5"));
    sat.SetAcrecimo(Dinheiro("0.3"));
    for (const TItemSATDto *item : sat.Itens) EXPECT_EQ(item->Produto.ValRatDesc, Currency());
    EXPECT_EQ(sat.GetRatAcrecimo(), Dinheiro("0.3"));
}

TEST(SATDto, AZeroOrNegativeSumOfBasesThrowsBeforeAnyLineChanges)
{
    // With no lines the sum of the bases is zero and no ratio can be formed.
    TSATDto vazio;
    EXPECT_THROW(vazio.SetDesconto(Dinheiro("1")), EZeroDivide);

    // The first base is 10 - 10 = 0 and the second is 0, so lines exist but their sum is still
    // zero.
    TSATDto sat;
    Linha(sat, "10", "1", "10");
    Linha(sat, "0", "1");
    // Serves as a marker: a successful discount would clear this share, so finding 0.7 afterwards
    // shows that the sum is checked before any share is touched.
    sat.Itens[0]->Produto.ValRatAcr = Dinheiro("0.7");
    EXPECT_THROW(sat.SetDesconto(Dinheiro("1")), EZeroDivide);
    EXPECT_EQ(sat.Itens[0]->Produto.ValRatAcr, Dinheiro("0.7"));
    Linha(sat, "0", "1", "0.5");  // the bases now sum to -0.50
    EXPECT_THROW(sat.SetAcrecimo(Dinheiro("1")), EZeroDivide);
    EXPECT_EQ(sat.Itens[0]->Produto.ValRatAcr, Dinheiro("0.7"));
}

// Add without an argument numbers the new line itself, while a line handed in keeps the number it
// carries. Deleting renumbers the whole list from 1, which also removes gaps.
TEST(SATDto, LinesAreNumberedOnAddAndRenumberedOnDelete)
{
    TSATDto sat;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(sat.Itens.Add()->Item, i + 1);
    auto solto = std::make_unique<TItemSATDto>();
    solto->Item = 9;
    sat.Itens.Add(std::move(solto));
    EXPECT_EQ(sat.Itens.Last()->Item, 9);
    // Follows the 9 of the line before it; counting the lines would have given 5.
    EXPECT_EQ(sat.Itens.Add()->Item, 10);
    // Removes the line numbered 2. The remaining 1, 3, 9, 10 become 1, 2, 3, 4.
    sat.Itens.Delete(1);
    QList<qint32> numeros;
    for (const TItemSATDto *item : sat.Itens) numeros << item->Item;
    EXPECT_EQ(numeros, (QList<qint32>{1, 2, 3, 4}));
}

TEST(SATDto, TaxCodesMatchTheirTextExactly)
{
    EXPECT_EQ(TICMSSATDto::StringToCst(QStringLiteral("060")), TCstCsosn::icms60);
    // Leading zeros are part of the code: "60" is not taken for "060", and an unknown text gives
    // no value instead of a default.
    EXPECT_EQ(TICMSSATDto::StringToCst(QStringLiteral("60")), std::nullopt);
    EXPECT_EQ(TICMSSATDto::StringToCst(QStringLiteral("500")), TCstCsosn::csosn500);
    EXPECT_EQ(TICMSSATDto::StringToCst(QString()), TCstCsosn::icmsVazio);  // the first of the empty codes
    EXPECT_EQ(TPISSATDto::StringToCst(QStringLiteral("49")), TCstPis::pis49);
    EXPECT_EQ(TCOFINSSATDto::StringToCst(QStringLiteral("99")), TCstCofins::cof99);
    EXPECT_EQ(TCOFINSSATDto::StringToCst(QStringLiteral("1")), std::nullopt);
    TICMSSATDto icms;
    icms.CST = TCstCsosn::icms00;
    EXPECT_EQ(icms.CstToString(), QStringLiteral("000"));
    TPISSATDto pis;
    // A code that has not been chosen is written as empty text.
    EXPECT_EQ(pis.CstToString(), QString());
    pis.CST = TCstPis::pis75;
    EXPECT_EQ(pis.CstToString(), QStringLiteral("75"));
}

TEST(SATDto, TheTaxBurdenOfALineAndOfTheCoupon)
{
    TSATDto sat;
    TItemSATDto &cem = Linha(sat, "100", "1");
    cem.Impostos.Lei12741.NacionalPer = Dinheiro("13.45");
    cem.Impostos.Lei12741.EstadualPer = Dinheiro("18");
    // The call also stores the federal, state and municipal amounts in the line, so the Val fields
    // checked next are up to date only after it has run.
    EXPECT_EQ(cem.GetValorLei12741(), Dinheiro("31.45"));
    EXPECT_EQ(cem.Impostos.Lei12741.NacionalVal, Dinheiro("13.45"));
    EXPECT_EQ(cem.Impostos.Lei12741.EstadualVal, Dinheiro("18"));
    EXPECT_EQ(cem.Impostos.Lei12741.MunicipalVal, Currency());
    // 10.01 x 13.45 % = 1.346345 kept as 1.3463, x 18 % = 1.8018: 3.1481 rounds to 3.15.
    TItemSATDto &dez = Linha(sat, "10.01", "1");
    dez.Impostos.Lei12741.NacionalPer = Dinheiro("13.45");
    dez.Impostos.Lei12741.EstadualPer = Dinheiro("18");
    EXPECT_EQ(dez.GetValorLei12741(), Dinheiro("3.15"));
    EXPECT_EQ(dez.Impostos.Lei12741.NacionalVal, Dinheiro("1.3463"));
    // Sums the line values already rounded to two places: 31.45 + 3.15 = 34.60.
    EXPECT_EQ(sat.GetValorLei12741(), Dinheiro("34.6"));
    EXPECT_EQ(sat.GetSubtotal(), Dinheiro("110.01"));

    // Clearing the taxes resets the percentages only, so a stored amount can be older than its
    // percentage until GetValorLei12741 runs again.
    dez.Impostos.Clear();
    EXPECT_EQ(dez.Impostos.Lei12741.NacionalPer, Currency());
    EXPECT_EQ(dez.Impostos.Lei12741.NacionalVal, Dinheiro("1.3463"));  // the amounts stay

    sat.Pagamento.Add()->SetValor(Dinheiro("60"));
    sat.Pagamento.Add()->SetValor(Dinheiro("50.01"));
    EXPECT_EQ(sat.GetTotalPago(), Dinheiro("110.01"));
    sat.Chave = QStringLiteral("x");
    sat.NumCFe = 4;
    // A field two levels down, to show that Clear reaches the nested address as well.
    sat.Destinatario.Endereco.UF = QStringLiteral("SP");
    // Empties the line list, so the references cem and dez must not be used from here on.
    sat.Clear();
    EXPECT_TRUE(sat.Itens.IsEmpty());
    EXPECT_TRUE(sat.Pagamento.IsEmpty());
    EXPECT_EQ(sat.NumCFe, 0);
    EXPECT_TRUE(sat.Chave.isEmpty());
    EXPECT_TRUE(sat.Destinatario.Endereco.UF.isEmpty());
}

}  // namespace
