/*
 * Converts an amount to a percentage of a base and back; 10 of 80 gives 12.500.
 */
#include "data/Percentual.h"

#include "foundation/Calculo.h"

Currency PercentualSobre(Currency Parte, Currency Base)
{
    return Base.isZero() ? Currency() : TCalculo::Percentual(Parte, Base, -3);
}

Currency ValorDoPercentual(Currency Percentual, Currency Base)
{
    return TCalculo::Proporcao(Percentual, Base, Currency::fromInt(100), 2);
}
