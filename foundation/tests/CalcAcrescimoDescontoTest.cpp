/*
 * Checks the arithmetic between a principal, a percentage and an amount, first in TPercentualValor
 * alone and then in TCalcAcrescimoDesconto, which holds a surcharge and a discount over one
 * principal. The principal has to be set first; after that, setting the percentage or the amount
 * derives the other. Refusals are compared by their full message, so the order of the checks is
 * tested too.
 */
#include "foundation/CalcAcrescimoDesconto.h"
#include "foundation/PercentualValor.h"

#include "foundation/Exceptions.h"
#include "foundation/tests/TestHelpers.h"

#include <gtest/gtest.h>

namespace {
const QString semPrincipal = QStringLiteral("O valor principal deve ser maior que ZERO.");
const QString valorNegativo = QStringLiteral("O valor deve ser maior ou igual a que ZERO.");
}  // namespace

TEST(TPercentualValor, KeepsPercentageAndAmountConsistent)
{
    TPercentualValor p;
    p.SetPrincipal(c("200"));
    p.SetPercentual(c("10"));
    EXPECT_EQ(p.Valor(), c("20"));
    // True adds the amount, 200 + 20, and false subtracts it, 200 - 20.
    EXPECT_EQ(p.GetMontante(true), c("220"));
    EXPECT_EQ(p.GetMontante(false), c("180"));
    p.SetValor(c("5"));
    EXPECT_EQ(p.Percentual(), c("2.5"));
    p.SetPercentual(c("-10"));
    // A percentage may be negative and then gives a negative amount, 200 x -10 / 100, although
    // SetValor refuses one.
    EXPECT_EQ(p.Valor(), c("-20"));

    // Computed exactly, rounded once to four places, ties to even.
    p.SetPrincipal(c("3"));
    p.SetValor(c("1"));
    EXPECT_EQ(p.Percentual(), c("33.3333"));
    p.SetPrincipal(c("0.01"));
    p.SetPercentual(c("2.5"));
    // 0.01 x 2.5 / 100 is 0.00025, a tie at the fourth place: the even 0.0002 wins where rounding
    // half up would give 0.0003.
    EXPECT_EQ(p.Valor(), c("0.0002"));
    p.SetPrincipal(c("123.45"));
    p.SetPercentual(c("12.3456"));
    EXPECT_EQ(p.Valor(), c("15.2406"));  // 15.240643...

    // A new principal leaves the amount as it was.
    p.SetPrincipal(c("1000"));
    EXPECT_EQ(p.Valor(), c("15.2406"));
}

TEST(TPercentualValor, RefusesWithoutAPositivePrincipalAndNegativeAmounts)
{
    TPercentualValor p;
    EXPECT_EQ(MensagemDe<EParamError>([&] { p.SetPercentual(c("10")); }), semPrincipal);
    EXPECT_EQ(MensagemDe<EParamError>([&] { p.SetValor(c("-1")); }), semPrincipal);  // the principal is tested first
    EXPECT_EQ(MensagemDe<EParamError>([&] { p.SetPrincipal(Currency()); }), semPrincipal);
    EXPECT_EQ(MensagemDe<EParamError>([&] { p.SetPrincipal(c("-5")); }), semPrincipal);
    // Neither refused principal was stored.
    EXPECT_EQ(p.Principal(), Currency());
    p.SetPrincipal(c("50"));
    p.SetValor(c("5"));
    EXPECT_EQ(MensagemDe<EParamError>([&] { p.SetValor(c("-0.01")); }), valorNegativo);
    EXPECT_EQ(p.Valor(), c("5"));
    EXPECT_EQ(p.Percentual(), c("10"));
    p.SetValor(Currency());
    // Zero is an accepted amount and takes the percentage back to zero; only amounts below it are
    // refused.
    EXPECT_EQ(p.Percentual(), Currency());
}

TEST(TCalcAcrescimoDesconto, OnlyOneOfSurchargeAndDiscountStands)
{
    TCalcAcrescimoDesconto calc;
    EXPECT_EQ(MensagemDe<EParamError>([&] { calc.SetPercentualDesconto(c("10")); }), semPrincipal);
    EXPECT_EQ(MensagemDe<EParamError>([&] { calc.SetValorAcrescimo(c("1")); }), semPrincipal);
    EXPECT_EQ(MensagemDe<EParamError>([&] { calc.SetPrincipal(Currency()); }), semPrincipal);

    calc.SetPrincipal(c("200"));
    calc.SetPercentualDesconto(c("10"));
    EXPECT_EQ(calc.ValorDesconto(), c("20"));
    EXPECT_EQ(calc.Montante(), c("180"));

    // An accepted surcharge clears the discount's amount and percentage, so the total is 200 + 5
    // and not 200 - 20 + 5.
    calc.SetValorAcrescimo(c("5"));
    EXPECT_EQ(calc.ValorDesconto(), Currency());
    EXPECT_EQ(calc.PercentualDesconto(), Currency());
    EXPECT_EQ(calc.PercentualAcrescimo(), c("2.5"));
    EXPECT_EQ(calc.Montante(), c("205"));

    calc.SetPercentualAcrescimo(c("1"));
    EXPECT_EQ(calc.ValorAcrescimo(), c("2"));
    calc.SetValorDesconto(c("50"));
    EXPECT_EQ(calc.PercentualDesconto(), c("25"));
    EXPECT_EQ(calc.ValorAcrescimo(), Currency());
    EXPECT_EQ(calc.Montante(), c("150"));

    // A new principal reaches both figures but recomputes neither.
    calc.SetPrincipal(c("400"));
    // 50 is 12.5% of 400, yet the percentage stays at 25, and the total follows the amount: 400 -
    // 50 = 350. Setting the percentage again brings the two together, 400 x 25 / 100 = 100.
    EXPECT_EQ(calc.ValorDesconto(), c("50"));
    EXPECT_EQ(calc.PercentualDesconto(), c("25"));
    EXPECT_EQ(calc.Montante(), c("350"));
    calc.SetPercentualDesconto(c("25"));
    EXPECT_EQ(calc.ValorDesconto(), c("100"));
}

// The new amount has to be accepted before the opposite figure is cleared; clearing first would
// lose the surcharge of 7 on a refused discount.
TEST(TCalcAcrescimoDesconto, ARefusedAmountLeavesBothFiguresAsTheyWere)
{
    TCalcAcrescimoDesconto calc;
    calc.SetPrincipal(c("100"));
    calc.SetValorAcrescimo(c("7"));
    EXPECT_EQ(MensagemDe<EParamError>([&] { calc.SetValorDesconto(c("-1")); }), valorNegativo);
    EXPECT_EQ(calc.ValorAcrescimo(), c("7"));
    EXPECT_EQ(calc.ValorDesconto(), Currency());

    calc.SetValorDesconto(c("3"));
    EXPECT_EQ(MensagemDe<EParamError>([&] { calc.SetValorAcrescimo(c("-1")); }), valorNegativo);
    EXPECT_EQ(calc.ValorDesconto(), c("3"));
    EXPECT_EQ(calc.ValorAcrescimo(), Currency());
    EXPECT_EQ(calc.Montante(), c("97"));
}
