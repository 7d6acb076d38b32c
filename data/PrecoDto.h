#pragma once

#include "data/ObjectList.h"
#include "platform/values/Currency.h"

#include <QString>
#include <memory>

// One price tier of a product: a price that applies from a minimum quantity on, with the price
// table it comes from.
class TPrecoDto {
public:
    void Clear() { *this = TPrecoDto(); }
    // A copy owned by the caller; it holds the price as Valor reads it (three places).
    std::unique_ptr<TPrecoDto> Clone() const;

    // The stored price rounded to three places (ABNT).
    Currency Valor() const;
    void SetValor(Currency Value) { fValor = Value; }

    Currency PComissao;  // commission percentage of the tier
    QString Descricao;
    qint32 ID = 0;  // price table
    QString Nome;
    qint32 QtdeMinima = 0;

private:
    Currency fValor;
};

// A product's tiers, in ascending QtdeMinima as the loader fills them (TProdutoDto::GetValorVenda
// relies on that order); the list frees a tier it drops.
class TListaPrecosDto : public TObjectList<TPrecoDto> {
public:
    TListaPrecosDto Clone() const { return CloneInto<TListaPrecosDto>(); }
};
