#pragma once

#include "platform/values/Currency.h"

#include <vector>

// The instalments of an order (TVenda::GetValoresParcelas) as every screen and document shows
// them: in groups of equal values, in their order. "3 of 128,60", or "2 of 128,60" and "1 of
// 128,61" when the last one takes the remainder, so that what is shown adds up to what is owed.
struct TGrupoParcelas {
    qsizetype Quantidade = 0;
    Currency Valor;
};

// One group of none of 0,00 without any instalment, so that a document's column is never blank.
std::vector<TGrupoParcelas> GruposParcelas(const std::vector<Currency> &parcelas);
