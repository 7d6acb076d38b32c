/*
 * Checks the modulo 11 check digit: weights rise from 2 starting at the rightmost digit, and the
 * digit is 11 minus the remainder of the weighted sum.
 */
#include "foundation/Modulo11.h"

#include "platform/values/Exception.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

TEST(Modulo11, CheckDigitOfAnNfeAccessKey)
{
    // The 43 digits of an access key whose 44th digit is 5 (weighted sum 644, remainder 6).
    EXPECT_EQ(Modulo11(QStringLiteral("5206043300991100250655012000000780026730161"), 9, QStringLiteral("0")), QStringLiteral("5"));
}

TEST(Modulo11, WeightsAndSubstitute)
{
    struct Caso { const char *regra, *digitos; int peso; const char *esperado; };
    // In "100000000" the 1 is the ninth digit from the right, after weights 2 to 9, so it weighs 2
    // again and gives 11 - 2 = 9. With a maximum of 3, "1000" weighs its 1 by 3 and gives 8.
    for (const Caso &c : {Caso{"resto 0 dá o substituto", "0", 9, "X"}, Caso{"resto 1 dá o substituto", "6", 9, "X"},
                          Caso{"resto 10 dá 1", "5", 9, "1"},
                          Caso{"o peso volta a 2 depois do máximo", "100000000", 9, "9"},
                          Caso{"peso máximo menor", "1000", 3, "8"}}) {
        SCOPED_TRACE(c.regra);
        EXPECT_EQ(Modulo11(QString::fromUtf8(c.digitos), c.peso, QStringLiteral("X")), QString::fromUtf8(c.esperado));
    }
}

TEST(Modulo11, NonDigitFailsAsAConversion)
{
    EXPECT_THROW(Modulo11(QStringLiteral("12a4"), 9, QStringLiteral("0")), EConvertError);
    EXPECT_THROW(Modulo11(QStringLiteral("12 4"), 9, QStringLiteral("0")), EConvertError);
}
