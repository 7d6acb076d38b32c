#pragma once

#include "platform/values/Currency.h"
#include "sales/CampoDesconto.h"

class TItemVendaDto;

// A line's own discount and surcharge, as the item form gives them and as the sale takes them
// again over a new base. The percentage is kept to two places and the amount is always that
// percentage of the subtotal rounded once (a percentage typed), or the value typed to two places
// with its percentage rounded once to two (a value typed), so that a percentage given stays the
// percentage given whichever way the line goes.

// One of the four boxes typed over the line's subtotal (commission 3 included): the calculator
// (a discount clears the surcharge and the reverse, a percentage capped at 100 %, a value at the
// subtotal) into the line's four own figures. Raises the calculator's refusal ("O valor principal
// deve ser maior que ZERO." for a subtotal of 0) with the line as it was.
void CalcularDescontoItem(TItemVendaDto &item, TCampoDesconto campo, Currency digitado);

// The line's own discount or surcharge percentage applied again over its subtotal now. A subtotal
// of 0 leaves no amount and keeps the percentage for the next base; no percentage, nothing.
void ReaplicarPercentualItem(TItemVendaDto &item);

// The own percentage a stored line comes back with, from what the save wrote: the percentage
// column (pDesconto or pAcrescimo) when it is a two-place figure whose amount is the line's
// stored amount (the percentage typed); otherwise, when the amount's own two-place percentage
// gives another amount, that percentage (a value typed); otherwise the column as stored (written
// by another program, or before percentages were kept as typed), so that saving the line again
// unchanged writes the column as it was.
Currency PercentualGravadoItem(Currency percentualGravado, Currency valor, Currency subtotal);
