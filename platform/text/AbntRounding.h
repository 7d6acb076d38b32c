#pragma once

// Rounding and truncation to a number of decimal places, as Brazilian fiscal and commercial
// documents require. Only the absolute value of the digit count counts (-2 and 2 both mean two
// places); it must lie between -37 and 37. A value that is not finite or a digit count out of
// range throws Exception.
//
// Both work on the decimal number the double stands for (its shortest round-trip text: 2.675,
// not the 2.67499999... it is stored as), with exact decimal steps, so that the result does not
// depend on the size of the value. The value scaled to the kept places is first rounded half
// away from zero to nine further places, as the system has always done.

// ABNT NBR 5891: a dropped 5 with nothing after it leaves the last kept digit even (2.345 ->
// 2.34, 2.355 -> 2.36); digits after the 5 (beyond a tolerance of 0.00001 of the 5's place)
// round up. Works on the absolute value, so negative values mirror positive ones.
double RoundABNT(double value, int digits);

// Cuts toward zero after the given number of places (2.349 -> 2.34, -2.349 -> -2.34).
double TruncateDecimals(double value, int digits);
