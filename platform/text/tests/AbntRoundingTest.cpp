/*
 * Checks decimal rounding and cutting of doubles and of currency ratios, mainly through tables
 * whose rows hold the input, the digit count, the expected result and a phrase naming the rule at
 * stake. The table tests loop over their rows and compare with EXPECT_EQ, so a result must be the
 * very value written in the row, not one close to it. Separate tests cover what such a comparison
 * cannot show: the sign of a zero, the floating-point rounding mode and the exceptions.
 */
#include "platform/text/AbntRounding.h"

#include "platform/values/Exception.h"

#include <cfenv>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {
// One row for the two functions that work on doubles. The expected literal is itself stored as the
// nearest double, so 2.34 here is the same double that a result of 2.34 must be.
struct Case {
    const char *rule;
    double value;
    int digits;
    double expected;
};
}

TEST(RoundABNT, FollowsNbr5891)
{
    // In a bare tie the kept digit decides: 2.345 scaled to two places is 234.5, the 4 is even, so
    // 2.34; 2.355 gives 235.5, the 5 is odd, so 2.36. Two rows straddle the tolerance, which for
    // two places is 0.00001 of 0.001, or 0.00000001: 2.345000001 passes the tie by a tenth of that
    // and stays, 2.3450001 passes it by ten times that and goes up.
    const Case cases[] = {
        {"5 with nothing after, kept digit even: stays (double just above)", 2.345, -2, 2.34},
        {"5 with nothing after, kept digit odd: up", 2.355, -2, 2.36},
        {"digits after the 5: up even from an even digit", 2.34501, -2, 2.35},
        {"below 5: down", 2.344, -2, 2.34},
        {"above 5: up", 2.346, -2, 2.35},
        {"51 after the kept digits: up", 2.3451, -2, 2.35},
        {"double just below 2.675: counts as 2.675, 7 odd", 2.675, -2, 2.68},
        {"double just below 1.015: counts as 1.015, 1 odd", 1.015, -2, 1.02},
        {"double just below 1.025: counts as 1.025, 2 even", 1.025, -2, 1.02},
        {"double just below 1.005: 0 even", 1.005, -2, 1.00},
        {"double just below 0.285: 8 even", 0.285, -2, 0.28},
        {"double just above 1.145: counts as 1.145, 4 even", 1.145, -2, 1.14},
        {"exact binary tie 1.125: 2 even", 1.125, -2, 1.12},
        {"what follows the 5 within the tolerance counts as nothing", 2.345000001, -2, 2.34},
        {"what follows the 5 beyond the tolerance rounds up", 2.3450001, -2, 2.35},
        {"negative: the rule on the absolute value", -2.345, -2, -2.34},
        {"negative, odd digit", -2.355, -2, -2.36},
        {"negative, double just below", -2.675, -2, -2.68},
        {"positive digit count means the same places", 2.345, 2, 2.34},
        {"positive digit count, odd", 2.355, 2, 2.36},
        {"whole numbers: 2.5 to even", 2.5, 0, 2},
        {"whole numbers: 3.5 to even", 3.5, 0, 4},
        {"whole numbers: 0.5 to even", 0.5, 0, 0},
        {"whole numbers: tens digit stays", 12.5, 0, 12},
        {"whole numbers: 2.51 up", 2.51, 0, 3},
        {"three places", 1.0015, -3, 1.002},
        {"three places, even", 1.0005, -3, 1.000},
        {"four places", 0.00015, -4, 0.0002},
        {"carry across the whole part", 9.995, -2, 10.00},
        {"large amount, odd digit (double steps lose the 5)", 1234567.895, -2, 1234567.90},
        {"large amount, even digit", 1234567.885, -2, 1234567.88},
        {"large amount whose double lies just below", 123456.795, -2, 123456.80},
        {"nothing to drop", 2.34, -2, 2.34},
        {"zero", 0.0, -2, 0.0},
        {"small negative to zero", -0.001, -2, 0.0},
    };
    for (const Case &c : cases) {
        // The rows share one source line for the check, so the phrase is what tells which of them
        // failed.
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(RoundABNT(c.value, c.digits), c.expected) << c.value << " digits " << c.digits;
    }
}

TEST(RoundABNT, NeverGivesANegativeZero)
{
    // EXPECT_EQ takes -0.0 and 0.0 as equal, so the small negative row of the table would pass
    // either way; the sign bit has to be read directly.
    EXPECT_FALSE(std::signbit(RoundABNT(-0.001, -2)));
}

TEST(RoundABNT, RestoresTheCallersRoundingMode)
{
    // The rounding mode is thread state that outlives the test. It is read back before it is
    // restored, and restored before the checks, so that a failed check does not leave later tests
    // rounding upward.
    std::fesetround(FE_UPWARD);
    const double r = RoundABNT(2.345, -2);
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    EXPECT_EQ(mode, FE_UPWARD);
    EXPECT_DOUBLE_EQ(r, 2.34);
}

TEST(TruncateDecimals, CutsTowardZero)
{
    // Dropped digits vanish here whatever they are, with no tie to decide. The last row shows the
    // pre-rounding at work: 2.9999999999999 scaled to two places is 299.99999999999, which at nine
    // further places becomes 300, so the cut leaves 3 and not 2.99.
    const Case cases[] = {
        {"cut", 2.349, -2, 2.34},
        {"negative: toward zero", -2.349, -2, -2.34},
        {"whole value unchanged", 5, -2, 5},
        {"double just below 0.29 still 0.29", 0.29, -2, 0.29},
        {"double just below 4.35 still 4.35", 4.35, -2, 4.35},
        {"negative, double just below", -0.29, -2, -0.29},
        {"positive digit count", 2.349, 2, 2.34},
        {"three places", 9.9999, -3, 9.999},
        {"whole places", 7.9, 0, 7},
        {"large amount (double steps cut to .78)", 123456.79, -2, 123456.79},
        {"nine-place pre-rounding reaches the next unit", 2.9999999999999, -2, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(TruncateDecimals(c.value, c.digits), c.expected) << c.value << " digits " << c.digits;
    }
}

TEST(AbntRounding, RefusesNonFiniteValuesAndDigitsOutOfRange)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_THROW(RoundABNT(nan, -2), Exception);
    EXPECT_THROW(RoundABNT(inf, -2), Exception);
    EXPECT_THROW(TruncateDecimals(-inf, -2), Exception);
    // The limit applies to the absolute digit count: 38 and -38 are the first values refused,
    // while -37 still works and gives 1.5 back because there is nothing to drop.
    EXPECT_THROW(RoundABNT(1, 38), Exception);
    EXPECT_THROW(TruncateDecimals(1.5, -38), Exception);
    EXPECT_DOUBLE_EQ(RoundABNT(1.5, -37), 1.5);
}

namespace {
// Dereferences the parse result unchecked, so the text must be a valid currency number with a
// point as its decimal separator.
Currency M(const char *text) { return *Currency::parse(QString::fromLatin1(text), QLatin1Char('.')); }
}

// Products and quotients whose fifth decimal (or what follows it) decides: rounding them first to
// the four places of a currency value gives the other answer in every row.
TEST(RoundRatio, RoundsTheExactResultOnce)
{
    // Operands and result are kept as text and parsed straight to currency, so that no double
    // stands between the written decimals and the value tested.
    struct Ratio {
        const char *rule, *a, *b, *c;
        int digits;
        DecimalRule how;
        const char *expected;
    };
    // Rounding twice would show in the first row: 9.23496 becomes 9.2350 at four places, a tie
    // after an odd 3, and then 9.24 instead of 9.23. In the first percentage row 73.7325000586
    // would become the bare tie 73.7325 and stay at 73.732, though the digits after the 5 call for
    // 73.733.
    const Ratio cases[] = {
        {"9.23496: 49 after the kept digits", "0.92", "10.038", "1", -2, DecimalRule::Abnt, "9.23"},
        {"705.05496", "10.44", "67.534", "1", -2, DecimalRule::Abnt, "705.05"},
        {"10607.34505: the 5 has a 5 after it", "302.35", "35.083", "1", -2, DecimalRule::Abnt, "10607.35"},
        {"0.30996 cut", "0.36", "0.861", "1", -2, DecimalRule::Truncate, "0.30"},
        {"5580.72998 cut", "758.87", "7.354", "1", -2, DecimalRule::Truncate, "5580.72"},
        {"percentage 73.7325000586", "5030.68", "100", "6822.88", -3, DecimalRule::Abnt, "73.733"},
        {"percentage 59.7969...", "2792.68", "100", "4670.23", -3, DecimalRule::Abnt, "59.797"},
        {"percentage 49.68949...", "4363.97", "100", "8782.65", -3, DecimalRule::Abnt, "49.689"},
        {"negative part: the rule on the absolute value", "-5030.68", "100", "6822.88", -3, DecimalRule::Abnt, "-73.733"},
        {"negative divisor", "0.92", "10.038", "-1", -2, DecimalRule::Abnt, "-9.23"},
        {"negative cut toward zero", "-0.36", "0.861", "1", -2, DecimalRule::Truncate, "-0.30"},
        {"exact tie after an even digit stays", "1", "2.345", "1", -2, DecimalRule::Abnt, "2.34"},
        {"exact tie after an odd digit goes up", "1", "2.355", "1", -2, DecimalRule::Abnt, "2.36"},
        {"a third, to three places", "1", "100", "3", -3, DecimalRule::Abnt, "33.333"},
        {"more than four places keep four", "1", "1", "3", -6, DecimalRule::Abnt, "0.3333"},
        {"whole places", "2.5", "1", "1", 0, DecimalRule::Abnt, "2"},
        {"zero", "0", "7.5", "3", -2, DecimalRule::Abnt, "0"},
        {"the largest products fit the exact arithmetic", "900000000000000", "0.0001", "0.0001", -2, DecimalRule::Abnt,
         "900000000000000"},
    };
    for (const Ratio &c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(RoundRatio(M(c.a), M(c.b), M(c.c), c.digits, c.how), M(c.expected));
    }
}

TEST(RoundRatio, RefusesAZeroDivisorAndResultsBeyondTheCurrencyRange)
{
    EXPECT_THROW(RoundRatio(M("1"), M("1"), M("0"), -2, DecimalRule::Abnt), EZeroDivide);
    // The product is 81 followed by 28 zeros, far more than a currency value holds, and the
    // divisor 1 does not bring it back into range.
    EXPECT_THROW(RoundRatio(M("900000000000000"), M("900000000000000"), M("1"), -2, DecimalRule::Abnt), Exception);
    EXPECT_THROW(RoundRatio(M("1"), M("1"), M("1"), 38, DecimalRule::Abnt), Exception);
}
