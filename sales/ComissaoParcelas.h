#pragma once

// The commission rows that the receivables of a sale write: one per account a payment posts,
// each kept to the places of comissoes.vValor.
#include "finance/ComissaoDto.h"
#include "platform/values/Currency.h"

#include <vector>

class TFormaPgtoDto;

constexpr int CasasDaComissao = finance::TComissaoDto::CasasValor;

// The accounts, and so the commission rows, a payment posts: one per instalment of an
// instalment payment, else one.
qint32 LinhasDeComissao(const TFormaPgtoDto &p);

// A payment's commission over its n instalments: rounded once to the rows' places, then in
// equal parts on that grid, the steps left to the first instalments, so that the rows add up to
// it.
std::vector<Currency> ComissaoDasParcelas(Currency comissao, qint32 n);
