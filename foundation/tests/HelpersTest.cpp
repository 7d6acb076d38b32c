/*
 * Checks how the date, date-time, currency and string helpers turn values into screen text and SQL
 * literals. Screen text uses day/month/year and a decimal comma; SQL text uses year-month-day in
 * quotes and a decimal point. The two date helpers are fed the same kinds of values so that their
 * different treatment of the time and of a zero value shows.
 */
#include "foundation/Helpers.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {
// The parse result is dereferenced without a check, so a case's text has to be a valid amount with
// a point as decimal separator.
Currency C(const char *texto) { return *Currency::parse(QString::fromUtf8(texto), QLatin1Char('.')); }
}

TEST(TDateHelperEx, SqlDropsTheTimeAndStrIsEmptyWithoutADay)
{
    const TDateTime comHora = TDateTime::fromQDateTime(QDateTime(QDate(2024, 3, 5), QTime(18, 30)));
    EXPECT_EQ(TDateHelperEx::ToSQL(comHora), QStringLiteral("'2024-03-05'"));
    // The format asks for the time and still gets 00:00: the time is removed from the value before
    // formatting, not merely left out by the default format.
    EXPECT_EQ(TDateHelperEx::ToSQL(comHora, QStringLiteral("yyyy-mm-dd hh:nn")), QStringLiteral("'2024-03-05 00:00'"));
    EXPECT_EQ(TDateHelperEx::ToStr(comHora), QStringLiteral("05/03/2024"));
    // 0.75 is 18:00 on day zero. With no day part the text is empty, even though the format asks
    // for nothing but the time.
    EXPECT_EQ(TDateHelperEx::ToStr(TDateTime(0.75), QStringLiteral("hh:nn")), QString());
    EXPECT_EQ(TDateHelperEx::ToStr(TDateTime()), QString());
    // The SQL side has no empty form: a zero value is written as day zero, 1899-12-30.
    EXPECT_EQ(TDateHelperEx::ToSQL(TDateTime()), QStringLiteral("'1899-12-30'"));
}

TEST(TDateTimeHelperEx, ZeroTestOnTheWholeValue)
{
    const TDateTime v = TDateTime::fromQDateTime(QDateTime(QDate(2024, 3, 5), QTime(18, 30, 15)));
    EXPECT_EQ(TDateTimeHelperEx::ToSQL(v), QStringLiteral("'2024-03-05 18:30:15'"));
    EXPECT_EQ(TDateTimeHelperEx::ToStr(v), QStringLiteral("05/03/2024 18:30:15"));
    // The same 0.75 that the date helper shows as empty gives 18:00 here, because the value as a
    // whole is not zero.
    EXPECT_EQ(TDateTimeHelperEx::ToStr(TDateTime(0.75), QStringLiteral("hh:nn")), QStringLiteral("18:00"));
    EXPECT_EQ(TDateTimeHelperEx::ToStr(TDateTime()), QString());
}

// The format comes from code, yet what reaches SQL still goes through the one quoting routine.
TEST(TDateTimeHelperEx, SqlQuotesLiteralTextOfTheFormat)
{
    const TDateTime v = TDateTime::fromDate(QDate(2024, 3, 5));
    EXPECT_EQ(TDateTimeHelperEx::ToSQL(v, QStringLiteral("yyyy'\\'")), QStringLiteral("'2024\\\\'"));
}

TEST(TCurrencyHelperEx, TextsForScreenAndSql)
{
    struct Caso { const char *valor, *str, *sql; };
    for (const Caso &c : {Caso{"1234.5", "1234,5", "1234.5"}, Caso{"10", "10", "10"}, Caso{"-0.0001", "-0,0001", "-0.0001"},
                          Caso{"0", "0", "0"}}) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(TCurrencyHelperEx::ToStr(C(c.valor)), QString::fromUtf8(c.str));
        EXPECT_EQ(TCurrencyHelperEx::ToSQL(C(c.valor)), QString::fromUtf8(c.sql));
    }
}

TEST(TCurrencyHelperEx, ToStrFByKindAndDigits)
{
    struct Caso { const char *valor; TFloatFormat formato; int digitos; const char *esperado; };
    // Halves round away from zero on the decimal value: 2.005 gives 2,01 and 2.5 gives 3. The
    // general format ignores the two digits and adds no zero, and a negative currency puts its
    // minus before the R$.
    for (const Caso &c : {Caso{"1234.5", TFloatFormat::ffFixed, 2, "1234,50"},
                          Caso{"1234.5", TFloatFormat::ffNumber, 2, "1.234,50"},
                          Caso{"1234.5", TFloatFormat::ffCurrency, 2, "R$ 1.234,50"},
                          Caso{"-1234.5", TFloatFormat::ffCurrency, 2, "-R$ 1.234,50"},
                          Caso{"1234.5", TFloatFormat::ffGeneral, 2, "1234,5"},
                          Caso{"2.005", TFloatFormat::ffFixed, 2, "2,01"},
                          Caso{"2.5", TFloatFormat::ffNumber, 0, "3"},
                          Caso{"1234567.1234", TFloatFormat::ffNumber, 4, "1.234.567,1234"}}) {
        SCOPED_TRACE(std::string(c.valor) + " " + std::to_string(int(c.formato)) + " " + std::to_string(c.digitos));
        EXPECT_EQ(TCurrencyHelperEx::ToStrF(C(c.valor), c.formato, c.digitos), QString::fromUtf8(c.esperado));
    }
}

TEST(TStringHelperEx, GetCodigoIsMinusOneWithoutAClosingBracket)
{
    EXPECT_EQ(TStringHelperEx::GetCodigo(QStringLiteral("[12] Nome")), Variant(QStringLiteral("12")));
    // A missing code is the number -1, while empty brackets give an empty text, so a caller can
    // tell the two apart.
    EXPECT_EQ(TStringHelperEx::GetCodigo(QStringLiteral("Nome")), Variant(-1));
    EXPECT_EQ(TStringHelperEx::GetCodigo(QStringLiteral("[] Nome")), Variant(QString()));
}
