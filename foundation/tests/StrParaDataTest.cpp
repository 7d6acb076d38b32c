/*
 * Checks the reading of dates and times by a pattern whose letters mark, position by position,
 * which part each character belongs to. Text and pattern must therefore have equal length; parts
 * that are zero or unreadable count as missing and get a default, and blank text gives a zero
 * value. The clock is fixed in July 2031 because a missing year is taken from it. Most tests run a
 * table of cases and label each one, so that a failure names its pattern or rule.
 */
#include "foundation/StrParaData.h"

#include "platform/os/Clock.h"
#include "platform/values/Exception.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

class StrParaDataTest : public ::testing::Test {
protected:
    // With this date a text such as "15/08" has one known result, 2031-08-15. The fixed clock is
    // shared state, so TearDown must restore the real one.
    void SetUp() override { Clock::SetFixed(QDateTime(QDate(2031, 7, 15), QTime(10, 0))); }
    void TearDown() override { Clock::Reset(); }
};

// Returns the message of the error thrown by the call. The more specific EConvertError is caught
// first and gets a prefix, so a raw conversion error cannot pass for one of the expected messages.
QString Mensagem(const std::function<void()> &chamada)
{
    try {
        chamada();
    } catch (const EConvertError &e) {
        return QStringLiteral("EConvertError: ") + e.Message();
    } catch (const Exception &e) {
        return e.Message();
    }
    return QStringLiteral("(sem erro)");
}

}  // namespace

TEST_F(StrParaDataTest, ReadsTheDateByThePattern)
{
    struct Caso { const char *formato, *texto; QDate esperada; };
    for (const Caso &c : {
             // Here dd takes "05", mm "03" and yy "24"; the century 20 of the fixed year 2031
             // makes it 2024-03-05. In " 5/ 3/2024" the blanks keep the text at the ten characters
             // of its pattern, without which it would be refused.
             Caso{"dd/mm/yy", "05/03/24", QDate(2024, 3, 5)},  // the current century in front
             Caso{"dd/mm/yy", "00/00/24", QDate(2024, 1, 1)},  // zero day and month become 1
             Caso{"dd/mm/yyyy", "29/02/2024", QDate(2024, 2, 29)},
             Caso{"yyyy-mm-dd hh:nn:ss", "2024-12-31 23:59:59", QDate(2024, 12, 31)},
             Caso{"DD/MM", "15/08", QDate(2031, 8, 15)},  // no year: the current one
             Caso{"dd/mm/yyyy", "10/11/0000", QDate(2031, 11, 10)},
             Caso{"ddmmyyyy", "01022020", QDate(2020, 2, 1)},
             Caso{"dd/mm/yyyy", " 5/ 3/2024", QDate(2024, 3, 5)},
             Caso{"dd/mm/yyyy", "xx/yy/2024", QDate(2024, 1, 1)},  // not a number: as missing
         }) {
        SCOPED_TRACE(std::string(c.formato) + " " + c.texto);
        EXPECT_EQ(StrParaData(QString::fromUtf8(c.formato), QString::fromUtf8(c.texto)), TDateTime::fromDate(c.esperada));
    }
}

TEST_F(StrParaDataTest, BlankTextIsNoDateNorTime)
{
    // Eight blanks match the pattern's length and five match the time's; the result is zero rather
    // than the defaults used for single missing parts.
    EXPECT_TRUE(StrParaData(QStringLiteral("dd/mm/yy"), QStringLiteral("        ")).IsZero());
    EXPECT_TRUE(StrParaHora(QStringLiteral("hh:nn"), QStringLiteral("     ")).IsZero());
    EXPECT_TRUE(StrParaDataHora(QString(), QString()).IsZero());
}

TEST_F(StrParaDataTest, ReadsTheTimeAsAFractionOfTheDay)
{
    struct Caso { const char *formato, *texto; QTime esperada; };
    // Minutes are written "n". Under "hh:mm" the 30 of "08:30" is therefore ignored and 08:00
    // comes out. In the third case the date part of the text is skipped.
    for (const Caso &c : {Caso{"hh:nn:ss", "13:45:30", QTime(13, 45, 30)}, Caso{"hh:nn", "06:00", QTime(6, 0)},
                          Caso{"yyyy-mm-dd hh:nn:ss", "2024-03-05 00:00:01", QTime(0, 0, 1)},
                          Caso{"hh:mm", "08:30", QTime(8, 0)}}) {  // "m" is no time letter
        SCOPED_TRACE(std::string(c.formato) + " " + c.texto);
        const TDateTime hora = StrParaHora(QString::fromUtf8(c.formato), QString::fromUtf8(c.texto));
        EXPECT_EQ(hora, TDateTime::fromTime(c.esperada));
        // Whole days are the integer part of a TDateTime, so a value below 1 carries no date:
        // 13:45:30 is 49530 of 86400 seconds, about 0.573.
        EXPECT_LT(hora.Value(), 1.0);
    }
}

TEST_F(StrParaDataTest, DateAndTimeTogether)
{
    const TDateTime v = StrParaDataHora(QStringLiteral("yyyy-mm-dd hh:nn:ss"), QStringLiteral("2024-03-05 18:30:00"));
    EXPECT_EQ(v.toQDateTime(), QDateTime(QDate(2024, 3, 5), QTime(18, 30)));
}

TEST_F(StrParaDataTest, ErrorsCarryTheSystemsMessages)
{
    // The call is stored, not made, while the table is built; it has to run inside Mensagem, or
    // its exception would escape before any case is checked.
    struct Caso { const char *regra; std::function<TDateTime()> chamada; const char *mensagem; };
    // The inner lambda copies the two pointers. They point to string literals, which live as long
    // as the program, so calling it later is valid.
    auto data = [](const char *f, const char *t) { return [=] { return StrParaData(QString::fromUtf8(f), QString::fromUtf8(t)); }; };
    auto hora = [](const char *f, const char *t) { return [=] { return StrParaHora(QString::fromUtf8(f), QString::fromUtf8(t)); }; };
    for (const Caso &c : {
             // "5/3/2024" has 8 characters against 10 in the pattern. "005" does have the length
             // of "ddd", but it reads as 5, a value that is present, so its three digits are
             // refused.
             Caso{"tamanhos diferentes", data("dd/mm/yyyy", "5/3/2024"), "O formato não confere com a string."},
             Caso{"tamanhos diferentes, hora", hora("hh:nn", "1:00"), "O formato não confere com a string."},
             Caso{"data inexistente", data("dd/mm/yyyy", "31/02/2024"), "Não é uma data válida."},
             Caso{"mês 13", data("dd/mm/yy", "01/13/24"), "Não é uma data válida."},
             Caso{"dia de três dígitos", data("ddd/mm/yy", "005/03/24"), "O dia deve conter ate 2 dígitos."},
             Caso{"mês de três dígitos", data("dd/mmm/yy", "05/003/24"), "O mês deve conter ate 2 dígitos."},
             Caso{"ano de três dígitos", data("dd/mm/yyy", "05/03/024"), "O ano deve conter 2 ou 4 dígitos."},
             Caso{"ano de um dígito", data("dd/mm/y", "05/03/4"), "O ano deve conter 2 ou 4 dígitos."},
             Caso{"hora 24", hora("hh:nn", "24:00"), "Não é uma hora válida."},
             Caso{"minuto 60", hora("hh:nn", "10:60"), "Não é uma hora válida."},
             Caso{"hora de três dígitos", hora("hhh:nn", "010:00"), "A hora deve conter ate 2 dígitos."},
             Caso{"minutos de três dígitos", hora("hh:nnn", "10:001"), "Os minutos devem conter ate 2 dígitos."},
             Caso{"segundos de três dígitos", hora("hh:nn:sss", "10:00:001"), "Os segundos devem conter ate 2 dígitos."},
         }) {
        SCOPED_TRACE(c.regra);
        EXPECT_EQ(Mensagem([&] { c.chamada(); }), QString::fromUtf8(c.mensagem));
    }
}

// Three zero digits read as 0, which counts as missing, not as too long.
TEST_F(StrParaDataTest, ZeroPartsOfAnyLengthCountAsMissing)
{
    // Day "000" becomes 1 and year "000" becomes the fixed 2031, giving 2031-02-01. In the time
    // below, hour "000" stays 0, giving 00:15.
    EXPECT_EQ(StrParaData(QStringLiteral("ddd/mm/yyy"), QStringLiteral("000/02/000")), TDateTime::fromDate(QDate(2031, 2, 1)));
    EXPECT_EQ(StrParaHora(QStringLiteral("hhh:nn"), QStringLiteral("000:15")), TDateTime::fromTime(QTime(0, 15)));
}
