#pragma once

#include "platform/values/Currency.h"

// Parte as a percentage of Base, to three places by ABNT NBR 5891; 0 for a zero base (a line
// or an order without value has no surcharge or discount percentage).
Currency PercentualSobre(Currency Parte, Currency Base);
