#pragma once

#include "platform/values/Currency.h"

#include <QString>

// Amounts and months in words, for promissory notes and booklets.

// A group of three digits in words ("121" Cento e Vinte e Um, "100" Cem); "000" is empty, or
// "Zero" when the group is the cents. A non-digit throws EConvertError.
QString CentenaPorExtenso(const QString &digitos, bool centavos);

// The amount (0 to 999 999 999,99) in words; with `moeda`, followed by Real/Reais and the cents
// ("Um Real e Cinquenta Centavos"). Negative or larger values throw EConvertError.
QString ValorPorExtenso(bool moeda, double valor);
// The same for an exact amount (a note's value): its cents as they are, never through a double.
QString ValorPorExtenso(bool moeda, Currency valor);

// "Janeiro" to "Dezembro" for 1 to 12, empty otherwise; `caixa` 1 gives capitals, 2 small
// letters, changing only the letters A to Z ("MARçO").
QString MesExtenso(int mes, int caixa);
