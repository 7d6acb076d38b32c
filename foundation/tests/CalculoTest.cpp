/*
 * Checks the decimal arithmetic of TCalculo: rounding and truncating, products, percentages and
 * proportions, and the search for a quantity that yields a given total. In the tables the number
 * of places is a negative exponent, -2 meaning hundredths. Currency inputs are written as text and
 * converted by c, while a few calls pass doubles, which also allows NaN.
 */
#include "foundation/Calculo.h"

#include "foundation/tests/TestHelpers.h"
#include "platform/values/Exception.h"

#include <gtest/gtest.h>
#include <limits>

// A final 5 with nothing after it goes to the even neighbour: 2.345 keeps its 4 and 2.355 becomes
// 2.36, but 2.3451 is past the tie and goes up. Truncation cuts toward zero, so -2.349 gives
// -2.34.
TEST(TCalculo, RoundsAndTruncatesCurrencyToTheGivenPlaces)
{
    struct Caso { const char *regra, *valor; int digit; TTipoCalculo tipo; const char *esperado; };
    const Caso casos[] = {
        {"ABNT: 5 final, anterior par", "2.345", -2, tcArredondamento, "2.34"},
        {"ABNT: 5 final, anterior ímpar", "2.355", -2, tcArredondamento, "2.36"},
        {"ABNT: algo após o 5", "2.3451", -2, tcArredondamento, "2.35"},
        {"ABNT: 2.675", "2.675", -2, tcArredondamento, "2.68"},
        {"ABNT: 1.015", "1.015", -2, tcArredondamento, "1.02"},
        {"ABNT: 1.025", "1.025", -2, tcArredondamento, "1.02"},
        {"ABNT: negativo", "-2.345", -2, tcArredondamento, "-2.34"},
        {"ABNT: três casas", "3.3335", -3, tcArredondamento, "3.334"},
        {"ABNT: valor grande", "1234567.895", -2, tcArredondamento, "1234567.9"},
        {"truncamento", "2.349", -2, tcTruncamento, "2.34"},
        {"truncamento negativo", "-2.349", -2, tcTruncamento, "-2.34"},
        {"truncamento de valor grande", "123456.79", -2, tcTruncamento, "123456.79"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.regra);
        const Currency v = c(k.valor);
        EXPECT_EQ(k.tipo == tcTruncamento ? TCalculo::Truncamento(v, k.digit) : TCalculo::Arredondamento(v, k.digit),
                  c(k.esperado));
    }
    // A positive 2 also means hundredths here.
    EXPECT_EQ(TCalculo::Arredondamento(2.345, 2), 2.34);
    EXPECT_EQ(TCalculo::Truncamento(5.0, -2), 5.0);
}

TEST(TCalculo, ProductsAndPercentagesRoundTheExactResultOnce)
{
    // The exact product is 9.23496. Rounding it to Currency's four places first would give 9.2350,
    // a tie that ends at 9.24.
    EXPECT_EQ(TCalculo::Produto(c("0.92"), c("10.038"), -2), c("9.23"));
    // The exact 0.30996 truncates to 0.30; rounded first to 0.3100 it would give 0.31.
    EXPECT_EQ(TCalculo::Produto(c("0.36"), c("0.861"), -2, tcTruncamento), c("0.30"));
    // The exact quotient lies just above 73.7325; rounded to four places first it would be a tie
    // and end at 73.732.
    EXPECT_EQ(TCalculo::Percentual(c("5030.68"), c("6822.88"), -3), c("73.733"));
    EXPECT_EQ(TCalculo::Proporcao(c("6822.88"), c("2.5"), c("100"), -2), c("170.57"));  // 170.572
    EXPECT_THROW(TCalculo::Percentual(c("1"), Currency(), -3), EZeroDivide);
    // The prefix names Truncamento, the step that refuses 40 places, although Produto was called.
    EXPECT_TRUE(MensagemDe<Exception>([] { TCalculo::Produto(c("1"), c("1"), 40, tcTruncamento); })
                    .startsWith(QStringLiteral("TCalculo.Truncamento: \rNúmero de casas decimais")));
}

TEST(TCalculo, FailuresComeBackWithTheOperationsName)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(MensagemDe<Exception>([&] { TCalculo::Arredondamento(nan, -2); }),
              QStringLiteral("TCalculo.Arredondamento: \rOperação de ponto flutuante inválida"));
    EXPECT_EQ(MensagemDe<Exception>([&] { TCalculo::Truncamento(nan, -2); }),
              QStringLiteral("TCalculo.Truncamento: \rOperação de ponto flutuante inválida"));
    EXPECT_TRUE(MensagemDe<Exception>([] { TCalculo::Arredondamento(1.5, 40); })
                    .startsWith(QStringLiteral("TCalculo.Arredondamento: \rNúmero de casas decimais")));
}

// The first guess is total / price rounded to the quantity's places, then moved one unit up or
// down while the total is off, three times at most. For 10 / 4.79 the guess 2.09 totals 10.01,
// 2.08 totals 9.96, and the steps 2.08, 2.09, 2.08 end without a match.
TEST(TCalculo, CalcularQtdeFindsTheQuantityWhoseTotalMatches)
{
    struct Caso { const char *regra, *total, *valor; TTipoCalculo tipo; int digitQtde, digitTotal; const char *esperado; };
    const Caso casos[] = {
        {"first guess matches: 3.333 x 3 = 9.999, rounds to 10.00", "10", "3", tcArredondamento, -3, -2, "3.333"},
        {"truncated 9.99 is below: one step up", "10", "3", tcTruncamento, -3, -2, "3.334"},
        {"no match in three steps: the last one tried", "10", "4.79", tcArredondamento, -2, -2, "2.08"},
        {"no match, small steps against a large price", "10", "300", tcArredondamento, -3, -2, "0.034"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.regra);
        EXPECT_EQ(TCalculo::CalcularQtde(c(k.total), c(k.valor), k.tipo, k.digitQtde, k.digitTotal), c(k.esperado));
    }
    EXPECT_THROW(TCalculo::CalcularQtde(c("10"), Currency(), tcArredondamento, -3, -2), EZeroDivide);
}
