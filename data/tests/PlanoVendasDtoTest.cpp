/*
 * Checks how a sales plan turns its interval text into one number of days per instalment, and that
 * the instalment count agrees with that list.
 */
#include "data/PlanoVendasDto.h"

#include <gtest/gtest.h>

TEST(PlanoVendasDto, IntervalsAreTheDaysBetweenBackslashes)
{
    struct Caso {
        const char *intervalo;
        std::vector<qint32> dias;
    };
    // A part that is no number reads as 30, and so does the empty part after a trailing backslash;
    // a wholly empty text gives no instalments.
    for (const Caso &c : {Caso{"30\\60\\90", {30, 60, 90}},
                          Caso{"45", {45}},
                          Caso{"", {}},
                          Caso{"30\\x\\90", {30, 30, 90}},
                          Caso{"30\\60\\", {30, 60, 30}},
                          Caso{"0\\15", {0, 15}}}) {
        SCOPED_TRACE(c.intervalo);
        TPlanoVendasDto plano;
        plano.Intervalo = QString::fromLatin1(c.intervalo);
        EXPECT_EQ(plano.GetQtdeParcelas(), qint32(c.dias.size()));
        EXPECT_EQ(plano.GetIntervalo(), c.dias);
    }
}
