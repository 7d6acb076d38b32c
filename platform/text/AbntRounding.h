#pragma once

#include "platform/values/Currency.h"

// Rounding and truncation to a number of decimal places, as Brazilian fiscal and commercial
// documents require. Only the absolute value of the digit count counts (-2 and 2 both mean two
// places); it must lie between -37 and 37. A value that is not finite or a digit count out of
// range throws Exception.
//
// Both work on an exact decimal number with exact decimal steps, so that the result does not
// depend on the size of the value: for a double the number it stands for (its shortest
// round-trip text: 2.675, not the 2.67499999... it is stored as); for money the exact product or
// quotient of the fixed-point values. The value scaled to the kept places is first rounded half
// away from zero to nine further places, as the system has always done.

// ABNT NBR 5891: a dropped 5 with nothing after it leaves the last kept digit even (2.345 ->
// 2.34, 2.355 -> 2.36); digits after the 5 (beyond a tolerance of 0.00001 of the 5's place)
// round up. Works on the absolute value, so negative values mirror positive ones.
double RoundABNT(double value, int digits);

// Cuts toward zero after the given number of places (2.349 -> 2.34, -2.349 -> -2.34).
double TruncateDecimals(double value, int digits);

enum class DecimalRule {
    Abnt,     // RoundABNT's rule
    Truncate  // TruncateDecimals' rule
};

// a x b / c computed exactly (no intermediate rounding to four places) and brought once to
// `digits` places by the rule; a currency value holds at most four, so more places keep four.
// This is the one routine for money that is multiplied or divided and then rounded: a line total
// (price x quantity), a percentage (part x 100 / whole), a rate applied to an amount. A zero c
// throws EZeroDivide; a result beyond the currency range throws Exception.
Currency RoundRatio(Currency a, Currency b, Currency c, int digits, DecimalRule rule);
