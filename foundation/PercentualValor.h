#pragma once

#include "platform/values/Currency.h"

// A percentage over a principal and the amount it makes, kept consistent: setting one
// recomputes the other (to four places, ties to even). Nothing works before a positive
// principal is set; a refused value throws EParamError and leaves the object as it was.
class TPercentualValor {
public:
    Currency Principal() const { return fPrincipal; }
    Currency Percentual() const { return fPercentual; }
    Currency Valor() const { return fValor; }

    // Must be above zero ("O valor principal deve ser maior que ZERO."); the percentage and the
    // amount stay as they were.
    void SetPrincipal(Currency value);
    // Valor := value / 100 x Principal. A negative percentage gives a negative amount.
    void SetPercentual(Currency value);
    // Must be zero or more ("O valor deve ser maior ou igual a que ZERO.");
    // Percentual := value / Principal x 100.
    void SetValor(Currency value);

    // Principal plus the amount when SomaOperacao, minus it otherwise.
    Currency GetMontante(bool SomaOperacao) const;

private:
    Currency fPercentual;
    Currency fValor;
    Currency fPrincipal;
};
