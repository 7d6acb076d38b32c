#pragma once

#include "data/ObjectList.h"
#include "platform/values/Currency.h"

#include <QString>
#include <memory>

// An optional extra added to a product on an order line, with its own quantity, price,
// discount and surcharge.
class TOpcionalDto {
public:
    std::unique_ptr<TOpcionalDto> Clone() const { return std::make_unique<TOpcionalDto>(*this); }

    // Qtde x Valor.
    Currency GetSubTotal() const;
    // Subtotal - Desconto + Acrescimo.
    Currency GetTotal() const;
    // As percentages of the subtotal, three places; 0 for a zero subtotal.
    Currency GetPAcrescimoTotal() const;
    Currency GetPDescontoTotal() const;

    qint32 IdItem = 0;  // the order line it belongs to
    qint64 IdProduto = 0;  // the extra's own product
    QString Nome;
    qint32 Qtde = 0;
    Currency Acrescimo;
    Currency Desconto;
    Currency Valor;  // unit price
    bool Checked = false;
};

// A list of extras; it frees an extra it drops.
class TListaOpcionaisDto : public TObjectList<TOpcionalDto> {
public:
    TListaOpcionaisDto Clone() const { return CloneInto<TListaOpcionaisDto>(); }
};
