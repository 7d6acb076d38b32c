#pragma once

#include "platform/values/Currency.h"

#include <vector>

// Valor split over the weights in proportion to them, on a grid of Digit places (sign ignored,
// at most four; Valor must lie on it): each share is its exact proportion Valor x weight / sum
// cut down to the grid, and the grid steps still missing go one each to the shares with the
// largest cut-off parts, the earlier share first on a tie. The shares add up to Valor exactly
// and each is less than one step from its exact proportion; with weights and Valor not below
// zero none is negative. A Valor of 0 gives zeros whatever the weights; any other over weights
// that sum to 0 throws EZeroDivide.
std::vector<Currency> RatearMaiorResto(Currency Valor, const std::vector<Currency> &Pesos, int Digit);
