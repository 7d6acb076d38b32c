#pragma once

#include "foundation/PercentualValor.h"
#include "platform/values/Currency.h"

// A surcharge and a discount over one principal, of which only one is in force: setting one
// clears the other. Give the principal first; every other setter refuses to work without a
// positive one (EParamError "O valor principal deve ser maior que ZERO."). A refused value
// leaves the object as it was.
class TCalcAcrescimoDesconto {
public:
    Currency Principal() const { return fPrincipal; }
    Currency PercentualAcrescimo() const { return fAcrescimo.Percentual(); }
    Currency PercentualDesconto() const { return fDesconto.Percentual(); }
    Currency ValorAcrescimo() const { return fAcrescimo.Valor(); }
    Currency ValorDesconto() const { return fDesconto.Valor(); }
    // Principal + surcharge amount - discount amount.
    Currency Montante() const;

    // Also becomes the principal of the surcharge and of the discount; their amounts and
    // percentages are not recomputed.
    void SetPrincipal(Currency value);
    void SetPercentualAcrescimo(Currency value);
    void SetPercentualDesconto(Currency value);
    // A negative amount is refused ("O valor deve ser maior ou igual a que ZERO.").
    void SetValorAcrescimo(Currency value);
    void SetValorDesconto(Currency value);

private:
    TPercentualValor fAcrescimo;
    TPercentualValor fDesconto;
    Currency fPrincipal;
};
