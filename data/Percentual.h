#pragma once

#include "platform/values/Currency.h"

// Parte as a percentage of Base: the exact quotient x 100 rounded once to three places by ABNT
// NBR 5891; 0 for a zero base (a line or an order without value has no surcharge or discount
// percentage).
Currency PercentualSobre(Currency Parte, Currency Base);

// What Percentual of Base comes to in whole cents: the exact product rounded once to two places
// by ABNT NBR 5891, as a sale-wide percentage is spread over the lines.
Currency ValorDoPercentual(Currency Percentual, Currency Base);
