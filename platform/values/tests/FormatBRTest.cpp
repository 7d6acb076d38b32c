/*
 * Runs number and date patterns through the formatters and compares the exact pt-BR text, covering
 * rounding, thousands points and the two meanings of "m".
 */
#include "platform/values/FormatBR.h"

#include <gtest/gtest.h>

TEST(FormatBR, NumberPatterns)
{
    struct Caso { const char *padrao; const char *valor; const char *esperado; };
    // Ties go away from zero here, so 2.5 prints as "3", unlike the half-to-even of Currency
    // products. A negative that rounds to nothing loses its sign: -0.001 gives "0,00".
    for (const Caso &k : {Caso{"#,##0.00", "1234567.891", "1.234.567,89"}, Caso{"#,##0.00", "0", "0,00"},
                          Caso{"#,##0.00", "-1234.5", "-1.234,50"}, Caso{"000000000.00", "1.5", "000000001,50"},
                          Caso{"0.###", "2.5", "2,5"}, Caso{"0.###", "2", "2"}, Caso{"0", "2.5", "3"},
                          Caso{"R$ #,##0.00", "10", "R$ 10,00"}, Caso{"0.00", "-0.001", "0,00"},
                          Caso{"0.00", "9.995", "10,00"}}) {
        SCOPED_TRACE(k.padrao + std::string(" ") + k.valor);
        EXPECT_EQ(FormatFloat(QString::fromUtf8(k.padrao), *Currency::parse(QString::fromUtf8(k.valor), QLatin1Char('.'))),
                  QString::fromUtf8(k.esperado));
    }
    // A double is taken to 15 significant digits first: 2.675 is stored just below 2.675.
    EXPECT_EQ(FormatFloat(QStringLiteral("0.00"), 2.675), QStringLiteral("2,68"));
    EXPECT_EQ(FormatFloat(QStringLiteral("#,##0.00"), 1e-7), QStringLiteral("0,00"));
    // Sixteen digits, written out in full with no exponent.
    EXPECT_EQ(FormatFloat(QStringLiteral("0"), 1e15), QStringLiteral("1000000000000000"));
}

TEST(FormatBR, DatePatternsMinutesFollowHours)
{
    const QDateTime t(QDate(2024, 3, 2), QTime(7, 5, 9));
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyyy_mm_dd"), t), QStringLiteral("2024_03_02"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("hh:nn:ss"), t), QStringLiteral("07:05:09"));
    // The same "mm" that gave month 03 after the year gives minutes 05 after "hh".
    EXPECT_EQ(FormatDateTime(QStringLiteral("hh:mm"), t), QStringLiteral("07:05"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("d/m/yy"), t), QStringLiteral("2/3/24"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("'Dia' dd"), t), QStringLiteral("Dia 02"));
    EXPECT_EQ(DataHoraBR(t), QStringLiteral("02/03/2024 07:05:09"));
}
