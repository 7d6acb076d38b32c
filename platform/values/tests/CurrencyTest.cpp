#include "platform/values/Currency.h"
#include "platform/values/Exception.h"

#include <gtest/gtest.h>

namespace {
Currency c(const char *text) { return *Currency::parse(QString::fromUtf8(text), QLatin1Char('.')); }
}

TEST(Currency, ParsesEitherSeparatorAndRejectsGarbage)
{
    struct Caso { const char *texto; char sep; qint64 raw; };
    for (const Caso &k : {Caso{"12.5", '.', 125000}, Caso{"12,5", ',', 125000}, Caso{" -0.0001 ", '.', -1},
                          Caso{"3", '.', 30000}, Caso{"1.23455", '.', 12346}, Caso{"1.23445", '.', 12344},
                          Caso{"+7,25", ',', 72500}}) {
        SCOPED_TRACE(k.texto);
        const auto v = Currency::parse(QString::fromUtf8(k.texto), QLatin1Char(k.sep));
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(v->raw(), k.raw);
    }
    for (const char *bad : {"", "abc", "1.2.3", "1,5", "-", "1e5"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Currency::parse(QString::fromUtf8(bad), QLatin1Char('.')).has_value());
    }
    EXPECT_EQ(Currency::parseAny(QStringLiteral("1.234,56"))->raw(), 12345600);
    EXPECT_EQ(Currency::parseAny(QStringLiteral("1234.56"))->raw(), 12345600);
}

TEST(Currency, ArithmeticIsExactWithHalfEvenProducts)
{
    EXPECT_EQ(c("0.1") + c("0.2"), c("0.3"));
    EXPECT_EQ(c("10") - c("0.0001"), c("9.9999"));
    EXPECT_EQ(c("2.5") * c("4"), c("10"));
    // 0.0001 * 0.5 = 0.00005: a tie, kept even (0).
    EXPECT_EQ(c("0.0001") * c("0.5"), c("0"));
    EXPECT_EQ(c("0.0003") * c("0.5"), c("0.0002"));
    EXPECT_EQ(c("-0.0003") * c("0.5"), c("-0.0002"));
    EXPECT_EQ(c("10") / c("3"), c("3.3333"));
    EXPECT_EQ(c("20") / c("3"), c("6.6667"));
    EXPECT_EQ(c("-20") / c("3"), c("-6.6667"));
    EXPECT_THROW(c("1") / c("0"), EZeroDivide);
    EXPECT_EQ(c("922337203685477.5807") * c("1"), c("922337203685477.5807"));
    // One rounding at the end: 12.3456 / 100 x 3 rounded first would give 0.3705.
    EXPECT_EQ(MulDiv(c("12.3456"), c("3"), c("100")), c("0.3704"));
    EXPECT_EQ(MulDiv(c("2.5"), c("0.01"), c("100")), c("0.0002"));  // 0.00025: tie to even
    EXPECT_THROW(MulDiv(c("1"), c("1"), c("0")), EZeroDivide);
}

TEST(Currency, TextAndSqlForms)
{
    EXPECT_EQ(c("2.5").toString(), QStringLiteral("2,5"));
    EXPECT_EQ(c("10").toString(), QStringLiteral("10"));
    EXPECT_EQ(c("-0.0001").toSql(), QStringLiteral("-0.0001"));
    EXPECT_EQ(Currency::fromSql("123.4500"), c("123.45"));
    EXPECT_EQ(Currency::fromSql(nullptr), Currency());
    EXPECT_THROW(Currency::fromSql("x"), EConvertError);
}

TEST(Currency, FromDoubleRoundsToNearestTenThousandthTiesToEven)
{
    EXPECT_EQ(Currency::fromDouble(0.1).raw(), 1000);
    EXPECT_EQ(Currency::fromDouble(2.00005).raw(), 20000);  // the double lies just below the tie
    EXPECT_EQ(Currency::fromDouble(1234.56789).raw(), 12345679);
    // 1/32 and 3/32 are exact doubles whose ten-thousandths end in a tie.
    EXPECT_EQ(Currency::fromDouble(0.03125).raw(), 312);
    EXPECT_EQ(Currency::fromDouble(0.09375).raw(), 938);
    EXPECT_EQ(Currency::fromDouble(-0.09375).raw(), -938);
}
