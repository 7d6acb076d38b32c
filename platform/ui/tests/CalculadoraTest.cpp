/*
 * Feeds key sequences to a fresh calculator and compares its display, so no case depends on the
 * state another one left.
 */
#include "platform/ui/Calculadora.h"

#include <gtest/gtest.h>

namespace {
QString Calcular(const QString &teclas)
{
    TCalculadora c;
    for (QChar t : teclas) c.Tecla(t);
    return c.Visor();
}
}  // namespace

TEST(Calculadora, KeysGiveExactDecimalResults)
{
    struct Caso {
        const char *regra, *teclas, *visor;
    };
    // Operations run from left to right without precedence: 2+3*4 is (2+3)*4 = 20. A percentage is
    // taken of the first operand: 10% of 200 is 20, hence 220. Results show thousands dots.
    for (const Caso &c : {Caso{"soma com vírgula", "0,1+0,2=", "0,3"},
                          Caso{"encadeia as operações", "2+3*4=", "20"},
                          Caso{"divisão", "10/4=", "2,5"},
                          Caso{"percentual do primeiro operando", "200+10%=", "220"},
                          Caso{"milhares com ponto", "1500*2=", "3.000"},
                          Caso{"apaga o último dígito", "123<=", "12"},
                          Caso{"uma vírgula só", "1,,5+1=", "2,5"},
                          Caso{"divisão por zero", "5/0=", "Erro"},
                          Caso{"C sai do erro", "5/0=C7", "7"},
                          Caso{"número sendo digitado", "12,50", "12,50"}}) {
        SCOPED_TRACE(c.regra);
        EXPECT_EQ(Calcular(QString::fromUtf8(c.teclas)), QString::fromUtf8(c.visor));
    }
}
