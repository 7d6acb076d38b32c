#pragma once

#include "platform/values/Currency.h"

// Parte as a percentage of Base: the exact quotient x 100 rounded once to three places by ABNT
// NBR 5891; 0 for a zero base (a line or an order without value has no surcharge or discount
// percentage).
Currency PercentualSobre(Currency Parte, Currency Base);
