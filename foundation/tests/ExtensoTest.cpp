/*
 * Checks the Portuguese wording of three-digit groups, of whole amounts with or without currency,
 * and of month names. Amounts reach ValorPorExtenso both as doubles and as Currency values parsed
 * from decimal text. The tables pin the exact output, including phrases such as "Um Mil Reais", so
 * any change of wording fails here.
 */
#include "foundation/Extenso.h"

#include "platform/values/Currency.h"
#include "platform/values/Exception.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

TEST(CentenaPorExtenso, GroupsOfThreeDigits)
{
    struct Caso { const char *digitos; bool centavos; const char *esperado; };
    // Among these cases the flag matters for "000": an empty group yields no text, but as cents it
    // must read "Zero".
    for (const Caso &c : {Caso{"121", false, "Cento e Vinte e Um"}, Caso{"100", false, "Cem"}, Caso{"010", false, "Dez"},
                          Caso{"015", false, "Quinze"}, Caso{"110", false, "Cento e Dez"}, Caso{"111", false, "Cento e Onze"},
                          Caso{"200", false, "Duzentos"}, Caso{"305", false, "Trezentos e Cinco"},
                          Caso{"090", false, "Noventa"}, Caso{"999", false, "Novecentos e Noventa e Nove"},
                          Caso{"000", false, ""}, Caso{"000", true, "Zero"}, Caso{"001", true, "Um"}}) {
        SCOPED_TRACE(std::string(c.digitos) + (c.centavos ? " centavos" : ""));
        EXPECT_EQ(CentenaPorExtenso(QString::fromUtf8(c.digitos), c.centavos), QString::fromUtf8(c.esperado));
    }
    EXPECT_THROW(CentenaPorExtenso(QStringLiteral("1a3"), false), EConvertError);
}

TEST(ValorPorExtenso, AmountsInWords)
{
    struct Caso { bool moeda; double valor; const char *esperado; };
    // 1234567.89 reads as the groups 1, 234 and 567 plus 89 cents. Zero reais leave the bare
    // singular "Real", while zero cents take the plural "Centavos". Without currency the fraction
    // is dropped, not rounded: 21.75 gives "Vinte e Um".
    for (const Caso &c : {
             Caso{true, 1.50, "Um Real e Cinquenta Centavos"},
             Caso{true, 2.01, "Dois Reais e Um Centavo"},
             Caso{true, 100, "Cem Reais e Zero Centavos"},
             Caso{true, 1000, "Um Mil Reais e Zero Centavos"},
             Caso{true, 1234567.89, "Um Milhão e Duzentos e Trinta e Quatro Mil e Quinhentos e Sessenta e Sete Reais e Oitenta e Nove Centavos"},
             Caso{true, 1000005, "Um Milhão Cinco Reais e Zero Centavos"},  // no " e" after an empty thousands group
             Caso{true, 2000000, "Dois Milhões Reais e Zero Centavos"},
             Caso{true, 0, "Real e Zero Centavos"},
             Caso{true, 0.99, "Real e Noventa e Nove Centavos"},
             Caso{true, 999999999.99, "Novecentos e Noventa e Nove Milhões e Novecentos e Noventa e Nove Mil e Novecentos e Noventa e Nove Reais e Noventa e Nove Centavos"},
             Caso{false, 21, "Vinte e Um"},
             Caso{false, 21.75, "Vinte e Um"},
             Caso{false, 1001, "Um Mil e Um"},
         }) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(ValorPorExtenso(c.moeda, c.valor), QString::fromUtf8(c.esperado));
    }
}

TEST(ValorPorExtenso, AnExactAmountOfFourPlacesRoundsOnceToTheCent)
{
    // The amounts are text so that all four decimals arrive exactly; a double can't hold 1.9950
    // precisely.
    struct Caso { const char *valor; const char *esperado; };
    // Halves go up, and the carry may reach the reais: 1.9950 becomes 2.00. 1.9949 must stay 1.99;
    // rounding first to three places would give 1.995 and then 2.00.
    for (const Caso &c : {Caso{"1.9950", "Dois Reais e Zero Centavos"}, Caso{"1.9949", "Um Real e Noventa e Nove Centavos"},
                          Caso{"10.0050", "Dez Reais e Um Centavo"}, Caso{"0.0049", "Real e Zero Centavos"},
                          Caso{"1234.1550", "Um Mil e Duzentos e Trinta e Quatro Reais e Dezesseis Centavos"}}) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(ValorPorExtenso(true, Currency::fromSql(c.valor)), QString::fromUtf8(c.esperado));
    }
}

TEST(ValorPorExtenso, TheNumbersWithAnAccentKeepIt)
{
    struct Caso { const char *valor; const char *esperado; };
    // Puts a three among the units, cents, thousands and millions, next to "Treze" and
    // "Trezentos", which carry no accent. 3000303 has an empty thousands group, so no "e" follows
    // "Milhões".
    for (const Caso &c : {Caso{"3.00", "Três Reais e Zero Centavos"}, Caso{"0.03", "Real e Três Centavos"},
                          Caso{"23.33", "Vinte e Três Reais e Trinta e Três Centavos"},
                          Caso{"3003.13", "Três Mil e Três Reais e Treze Centavos"},
                          Caso{"1000000.00", "Um Milhão Reais e Zero Centavos"},
                          Caso{"3000303.00", "Três Milhões Trezentos e Três Reais e Zero Centavos"}}) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(ValorPorExtenso(true, Currency::fromSql(c.valor)), QString::fromUtf8(c.esperado));
    }
    EXPECT_EQ(CentenaPorExtenso(QStringLiteral("393"), false), QString::fromUtf8("Trezentos e Noventa e Três"));
}

TEST(ValorPorExtenso, OutOfRangeFailsAsAConversion)
{
    // 999999999.996 lies below the limit of 1e9 but rounds to 1000000000.00, so the limit must
    // hold for the rounded amount too. 999999999.99 is still accepted in the table of amounts
    // above.
    for (double valor : {-1.0, -0.01, 1e9, 999999999.996, 123456789012.0}) {
        SCOPED_TRACE(valor);
        EXPECT_THROW(ValorPorExtenso(true, valor), EConvertError);
    }
}

TEST(MesExtenso, NamesAndCase)
{
    // The second argument picks the case: 0 keeps the capitalised name, 1 gives upper case and 2
    // lower case.
    EXPECT_EQ(MesExtenso(1, 0), QStringLiteral("Janeiro"));
    EXPECT_EQ(MesExtenso(12, 0), QStringLiteral("Dezembro"));
    EXPECT_EQ(MesExtenso(3, 0), QStringLiteral("Março"));
    // Only A to Z change case.
    EXPECT_EQ(MesExtenso(3, 1), QStringLiteral("MARçO"));
    EXPECT_EQ(MesExtenso(3, 2), QStringLiteral("março"));
    // A month outside 1 to 12 gives an empty string instead of an exception, whatever the case
    // argument.
    EXPECT_EQ(MesExtenso(0, 0), QString());
    EXPECT_EQ(MesExtenso(13, 1), QString());
}
