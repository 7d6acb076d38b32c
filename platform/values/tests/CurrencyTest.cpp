/*
 * Fixes how Currency reads text, calculates, prints and takes in doubles. Most checks compare the
 * raw count of ten-thousandths, where 12.5 is 125000, so an error in the last decimal shows. The
 * common thread is rounding half to even, once, on the exact value, together with the refusal of
 * amounts a 64-bit raw count cannot hold.
 */
#include "platform/values/Convert.h"
#include "platform/values/Currency.h"
#include "platform/values/Exception.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

namespace {
// Shorthand for literals with a decimal point. The result of parse is dereferenced unchecked, so
// pass it nothing but valid numbers.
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
    // "1,5" fails because the separator asked for is the point; exponents are refused as well.
    for (const char *bad : {"", "abc", "1.2.3", "1,5", "-", "1e5"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Currency::parse(QString::fromUtf8(bad), QLatin1Char('.')).has_value());
    }
    // parseAny takes no separator. With both signs present the point groups thousands; a lone
    // point, as in "1234.56", is the decimal one.
    EXPECT_EQ(Currency::parseAny(QStringLiteral("1.234,56"))->raw(), 12345600);
    EXPECT_EQ(Currency::parseAny(QStringLiteral("1234.56"))->raw(), 12345600);
}

// Texts of any length: the extra decimals round once, half to even on the exact digits, and a
// value past the range is refused as such, never wrapped or flipped in sign.
TEST(Currency, TextsOfAnyLengthRoundOnceAndNeverWrap)
{
    // These texts have more decimals than a 128-bit integer has digits, so a reader that gathers
    // all digits in one number would overflow.
    const QString zeros132 = QStringLiteral("0,") + QString(132, QLatin1Char('0'));
    const QString zeros39 = QStringLiteral("0,") + QString(39, QLatin1Char('0'));
    struct Caso { QString texto; std::optional<qint64> raw; };  // none: past the range
    // The raw range is that of qint64, one step longer below zero. At the top, a tie between
    // ...5807 and ...5808 goes to the even 5808, which does not fit. At the bottom, the tie
    // between 5808 and 5809 falls back to 5808, the minimum itself. Hence 58075 is refused and
    // -58085 accepted.
    const std::vector<Caso> casos = {
        {zeros132, 0},
        {zeros39 + QLatin1Char('1'), 0},
        {QStringLiteral("0,0000500000000000000000000000000000000000001"), 1},  // above the tie
        {QStringLiteral("0,00005"), 0},                                         // a tie, kept even
        {QStringLiteral("0,00015"), 2},
        {QStringLiteral("-0,00015"), -2},
        {QStringLiteral("1,23445"), 12344},
        {QStringLiteral("1,234450000000000000000000001"), 12345},
        {QString(40, QLatin1Char('0')) + QStringLiteral("12,5"), 125000},
        {QStringLiteral("922337203685477,5807"), std::numeric_limits<qint64>::max()},
        {QStringLiteral("922337203685477,58074999"), std::numeric_limits<qint64>::max()},
        {QStringLiteral("922337203685477,58075"), std::nullopt},  // rounds up past the top
        {QStringLiteral("922337203685477,5808"), std::nullopt},
        {QStringLiteral("-922337203685477,5808"), std::numeric_limits<qint64>::min()},
        {QStringLiteral("-922337203685477,58085"), std::numeric_limits<qint64>::min()},  // tie, even
        {QStringLiteral("-922337203685477,580851"), std::nullopt},
        {QStringLiteral("999999999999999,99999999"), std::nullopt},
        {QStringLiteral("-999999999999999,99999999"), std::nullopt},
        {QStringLiteral("1000000000000000"), std::nullopt},
        {QStringLiteral("1") + QString(60, QLatin1Char('0')), std::nullopt},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.texto.toStdString());
        const Currency::Reading r = Currency::read(k.texto, QLatin1Char(','));
        EXPECT_EQ(r.outOfRange, !k.raw.has_value());
        // An ASSERT, because the value is dereferenced below and the test must stop here if the
        // two disagree.
        ASSERT_EQ(r.value.has_value(), k.raw.has_value());
        if (k.raw) {
            EXPECT_EQ(r.value->raw(), *k.raw);
        }
    }
    // Past the range is not the same refusal as no number at all.
    for (const char *bad : {"9999999999999999x", "1,2,3", ",", "--1"}) {
        SCOPED_TRACE(bad);
        // The first text has too many digits for the range but ends in a letter: being no number
        // takes precedence over being out of range.
        const Currency::Reading r = Currency::read(QString::fromLatin1(bad), QLatin1Char(','));
        EXPECT_FALSE(r.value.has_value());
        EXPECT_FALSE(r.outOfRange);
    }
    // Caught by hand instead of with EXPECT_THROW, since the message, with the text as typed and
    // both limits, is part of what is checked.
    try {
        StrToCurr(QStringLiteral("-999999999999999,99999999"));
        ADD_FAILURE() << "accepted";
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'-999999999999999,99999999' está fora da faixa dos valores "
                                              "(de -922337203685477,5808 a 922337203685477,5807)"));
    }
    // The longest text a value has is the one the money boxes hold.
    EXPECT_EQ(Currency::min().toString().size(), Currency::MaxTextLength);
}

// Sums and differences are exact; products and quotients round to four decimals, with the sign
// leaving the size of the result unchanged. Dividing by zero throws EZeroDivide.
TEST(Currency, ArithmeticIsExactWithHalfEvenProducts)
{
    EXPECT_EQ(c("0.1") + c("0.2"), c("0.3"));
    EXPECT_EQ(c("10") - c("0.0001"), c("9.9999"));
    EXPECT_EQ(c("2.5") * c("4"), c("10"));
    // 0.0001 * 0.5 = 0.00005: a tie, kept even (0).
    EXPECT_EQ(c("0.0001") * c("0.5"), c("0"));
    // 0.00015 is a tie between raw 1 and raw 2, and the even 2 wins.
    EXPECT_EQ(c("0.0003") * c("0.5"), c("0.0002"));
    EXPECT_EQ(c("-0.0003") * c("0.5"), c("-0.0002"));
    EXPECT_EQ(c("10") / c("3"), c("3.3333"));
    // 6.66666... is past the half, so it rounds up in size; 3.33333... above is below it.
    EXPECT_EQ(c("20") / c("3"), c("6.6667"));
    EXPECT_EQ(c("-20") / c("3"), c("-6.6667"));
    EXPECT_THROW(c("1") / c("0"), EZeroDivide);
    // The two raw counts multiply to about 9.2e22, far past 64 bits, before the scale is divided
    // out, yet the result must come back whole.
    EXPECT_EQ(c("922337203685477.5807") * c("1"), c("922337203685477.5807"));
    // One rounding at the end: 12.3456 / 100 x 3 rounded first would give 0.3705.
    EXPECT_EQ(MulDiv(c("12.3456"), c("3"), c("100")), c("0.3704"));
    EXPECT_EQ(MulDiv(c("2.5"), c("0.01"), c("100")), c("0.0002"));  // 0.00025: tie to even
    EXPECT_THROW(MulDiv(c("1"), c("1"), c("0")), EZeroDivide);
}

// Display text uses the comma and drops trailing zeros; the SQL form uses the point. A null
// pointer reads as zero, while text that is no number throws.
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
    // 12345678.9 ten-thousandths, no tie, so simply the nearest.
    EXPECT_EQ(Currency::fromDouble(1234.56789).raw(), 12345679);
    // 1/32 and 3/32 are exact doubles whose ten-thousandths end in a tie.
    EXPECT_EQ(Currency::fromDouble(0.03125).raw(), 312);
    // 937.5 ten-thousandths goes up to the even 938, whereas 312.5 above goes down to 312.
    EXPECT_EQ(Currency::fromDouble(0.09375).raw(), 938);
    EXPECT_EQ(Currency::fromDouble(-0.09375).raw(), -938);
}
