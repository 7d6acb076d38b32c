/*
 * Pins which tax situation codes are accepted for each kind of tax, direction of movement and
 * flag. One table drives a single pure comparison per row, and the label of the row states the
 * rule it stands for. Neighbouring kinds share a rule, so the rows of one rule are spread over the
 * kinds of its run. Kinds outside the known range are refused whatever the rest says.
 */
#include "foundation/ValidarCST.h"

#include <gtest/gtest.h>

TEST(ValidarCST, TableByKindDirectionAndFlag)
{
    // The direction is compared exactly: code 0 of kind 1 is accepted for E without the flag, but
    // the last row passes a lower-case e and is refused, as it would be for S.
    const QString S = QStringLiteral("S"), E = QStringLiteral("E");
    // Codes are numbers, so the 00 and 05 of the labels are passed as 0 and 5.
    struct Caso { const char *regra; int codigo, tipo; QString direcao; bool flag, esperado; };
    // A label names the first kind of its run, so the rows of "tipo 17" pass 17, 18 or 19. There
    // the flag matters for entries only: code 90 is refused for E with the flag but accepted for S
    // with it. For IPI it matters both ways: code 5 needs the flag off, code 50 passes with it on.
    for (const Caso &c : {
             Caso{"ICMS 0/1 saída: só Simples", 101, 0, S, false, true},
             Caso{"ICMS 0/1 saída: 00 não", 0, 1, S, false, false},
             Caso{"ICMS 0/1 entrada sem flag: coluna B", 0, 1, E, false, true},
             Caso{"ICMS 0/1 entrada com flag: coluna A", 0, 1, E, true, false},
             Caso{"tipo 2 saída", 51, 2, S, false, true},
             Caso{"tipo 2 saída: 00 não", 0, 2, S, false, false},
             Caso{"base ICMS saída: 00", 0, 3, S, false, true},
             Caso{"base ICMS saída: 40 não", 40, 3, S, false, false},
             Caso{"base ICMS entrada: 40", 40, 5, E, false, true},
             Caso{"base ICMS saída: 101 não", 101, 3, S, false, false},
             Caso{"ICMS-ST saída: 30", 30, 8, S, false, true},
             Caso{"ICMS-ST saída: 60 não", 60, 8, S, false, false},
             Caso{"ICMS-ST entrada: 60", 60, 8, E, false, true},
             Caso{"ICMS-ST entrada: 300", 300, 10, E, false, true},
             Caso{"tipo 11 saída: 00 não", 0, 11, S, false, false},
             Caso{"tipo 12 saída: 00", 0, 12, S, false, true},
             Caso{"tipo 12 saída: 900 não", 900, 13, S, false, false},
             Caso{"tipo 14 saída: 60", 60, 14, S, false, true},
             Caso{"tipo 14 saída: 00 não", 0, 14, S, false, false},
             Caso{"tipo 14 entrada: 00", 0, 16, E, false, true},
             Caso{"tipo 17 saída: 60", 60, 17, S, false, true},
             Caso{"tipo 17 saída: 90", 90, 17, S, false, true},
             Caso{"tipo 17 entrada com flag: 90 não", 90, 17, E, true, false},
             Caso{"tipo 17 entrada com flag: 500", 500, 18, E, true, true},
             Caso{"tipo 17 entrada sem flag: 900", 900, 19, E, false, true},
             Caso{"tipo 17 saída com flag: 90", 90, 17, S, true, true},
             Caso{"IPI sem flag: 05", 5, 20, S, false, true},
             Caso{"IPI sem flag: 55", 55, 21, E, false, true},
             Caso{"IPI sem flag: 56 não", 56, 20, S, false, false},
             Caso{"IPI com flag: 05 não", 5, 20, S, true, false},
             Caso{"IPI com flag: 50", 50, 22, E, true, true},
             Caso{"PIS: 56", 56, 23, S, false, true},
             Caso{"PIS: 57 não", 57, 23, S, false, false},
             Caso{"PIS: 73", 73, 24, E, true, true},
             Caso{"COFINS: 98", 98, 27, S, false, true},
             Caso{"COFINS: 3 não", 3, 29, S, false, false},
             Caso{"tipo 26: 9", 9, 26, S, false, true},
             Caso{"tipo 30: 1 não", 1, 30, S, false, false},
             Caso{"tipo acima de 30", 0, 31, S, false, false},
             Caso{"tipo negativo", 0, -1, E, false, false},
             Caso{"direção em minúscula não é entrada", 0, 1, QStringLiteral("e"), false, false},
         }) {
        // The label is the only text that tells which rule failed, since the values alone say
        // little.
        SCOPED_TRACE(c.regra);
        EXPECT_EQ(ValidarCST(c.codigo, c.tipo, c.direcao, c.flag), c.esperado);
    }
}
