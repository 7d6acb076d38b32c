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

// The same spreading over groups of equal shares: group i stands for Partes[i] shares (at least
// one) that each weigh Pesos[i] / Partes[i]. The result is each group's total; spread over its
// own shares by RatearMaiorResto with equal weights, it gives the very shares of the spreading
// over all of them (a group's steps go to its first shares).
std::vector<Currency> RatearMaiorResto(Currency Valor, const std::vector<Currency> &Pesos, const std::vector<qint32> &Partes,
                                       int Digit);
