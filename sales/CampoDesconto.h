#pragma once

#include "foundation/CalcAcrescimoDesconto.h"
#include "platform/values/Currency.h"

#include <QString>

// The four discount and surcharge boxes of the order form and of the item form.
enum class TCampoDesconto { PDesconto, VDesconto, PAcrescimo, VAcrescimo };

// The most the two forms' number boxes take: a percentage of 99,999 and a value of 999.999,999.
inline constexpr Currency MaxPercentual = Currency::fromRaw(999990);
inline constexpr Currency MaxValor = Currency::fromRaw(9999999990LL);
// The most a sale-wide discount percentage spreads over the lines: 99,99.
inline constexpr Currency MaxPercentualDesconto = Currency::fromRaw(999900);

inline bool EhDesconto(TCampoDesconto campo) { return campo == TCampoDesconto::PDesconto || campo == TCampoDesconto::VDesconto; }
inline bool EhPercentual(TCampoDesconto campo) { return campo == TCampoDesconto::PDesconto || campo == TCampoDesconto::PAcrescimo; }

// The refusal of a figure below zero for that box ("O valor do Desconto deve ser maior ou igual a
// zero.", ...).
QString MensagemNegativo(TCampoDesconto campo);

// The discount-and-surcharge calculator over the principal with the value typed into the box (a
// discount clears the surcharge and the reverse). When the result of the box's kind exceeds its
// cap, 100 % for a percentage and the principal for a value, the cap is typed instead and the
// calculation repeats. A figure below zero raises EParamError MensagemNegativo; a principal of 0
// the calculator's "O valor principal deve ser maior que ZERO.".
TCalcAcrescimoDesconto CalcularCampoDesconto(TCampoDesconto campo, Currency principal, Currency digitado);

