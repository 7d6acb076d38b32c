/*
 * Checks two date helpers against fixed instants: the month-end calculation, and the current time
 * read while the clock is pinned.
 */
#include "foundation/DataDocumento.h"

#include "platform/os/Clock.h"

#include <gtest/gtest.h>

TEST(DataDocumento, FimDoMesIsTheLastMillisecondOfTheMonth)
{
    struct Caso { const char *regra; QDate dia; QDate esperado; };
    for (const Caso &c : {Caso{"fevereiro bissexto", QDate(2024, 2, 10), QDate(2024, 2, 29)},
                          Caso{"fevereiro comum", QDate(2023, 2, 1), QDate(2023, 2, 28)},
                          Caso{"dezembro", QDate(2024, 12, 31), QDate(2024, 12, 31)}}) {
        SCOPED_TRACE(c.regra);
        // The 15:30 must not survive: 2024-02-10 15:30 has to give 2024-02-29 23:59:59.999.
        const TDateTime fim = FimDoMes(TDateTime::fromDate(c.dia) + TDateTime::fromTime(QTime(15, 30)));
        EXPECT_EQ(fim.toQDateTime(), QDateTime(c.esperado, QTime(23, 59, 59, 999)));
    }
}

TEST(DataDocumento, DataHoraAtualIsTheWorkstationClock)
{
    const QDateTime moment(QDate(2024, 3, 5), QTime(9, 15, 0));
    // The pinned time belongs to Clock itself, not to this test, so it stays until Reset.
    Clock::SetFixed(moment);
    EXPECT_EQ(DataHoraAtual().toQDateTime(), moment);
    Clock::Reset();
}
