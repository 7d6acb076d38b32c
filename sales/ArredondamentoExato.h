#pragma once

#include "platform/values/Currency.h"

// a x b / c computed exactly and brought once to 0 to 4 places: rounded by ABNT NBR 5891 (on an
// exact value a dropped 5 with nothing after it keeps the even digit), or truncated toward zero.
// Rounding the product to four places first could move the result across the rounding point.
// Both throw EZeroDivide for a zero c.
Currency ArredondarMulDiv(Currency a, Currency b, Currency c, int casas);
Currency TruncarMulDiv(Currency a, Currency b, Currency c, int casas);
