#include "foundation/CalcAcrescimoDesconto.h"

// The surcharge and the discount object refuse to work without a positive principal, and they
// hold the same one as this object: their checks are this object's checks.

Currency TCalcAcrescimoDesconto::Montante() const
{
    return fPrincipal + fAcrescimo.Valor() - fDesconto.Valor();
}

void TCalcAcrescimoDesconto::SetPrincipal(Currency value)
{
    fAcrescimo.SetPrincipal(value);
    fDesconto.SetPrincipal(value);
    fPrincipal = value;
}

void TCalcAcrescimoDesconto::SetPercentualAcrescimo(Currency value)
{
    fAcrescimo.SetPercentual(value);
    fDesconto.SetPercentual(Currency());
}

void TCalcAcrescimoDesconto::SetPercentualDesconto(Currency value)
{
    fAcrescimo.SetPercentual(Currency());
    fDesconto.SetPercentual(value);
}

void TCalcAcrescimoDesconto::SetValorAcrescimo(Currency value)
{
    fAcrescimo.SetValor(value);
    fDesconto.SetValor(Currency());
}

void TCalcAcrescimoDesconto::SetValorDesconto(Currency value)
{
    // The amount is checked before the surcharge is cleared, so that a refused amount leaves
    // both as they were.
    TPercentualValor desconto = fDesconto;
    desconto.SetValor(value);
    fAcrescimo.SetValor(Currency());
    fDesconto = desconto;
}
