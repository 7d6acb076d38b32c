#include "data/Percentual.h"

#include "foundation/Calculo.h"

Currency PercentualSobre(Currency Parte, Currency Base)
{
    if (Base.isZero()) return Currency();
    // One rounding to four places for the quotient, then the three-place rounding of the rule.
    return TCalculo::Arredondamento(MulDiv(Parte, Currency::fromInt(100), Base), -3);
}
