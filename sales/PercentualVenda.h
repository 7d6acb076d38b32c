#pragma once

#include "platform/values/Currency.h"

#include <vector>

class TItemVendaDto;
class TVenda;
class TVendaDto;

// The order's sale-wide shares, taken by the sale before a change of its base (lines, prices,
// customer) so that they can be spread again over the lines after: as the percentage given while
// the shares are exactly its amount, or else (a value given, or a percentage that no longer
// holds) as their amount's percentage of the active lines' subtotal. The surcharge wins when the
// order has both.
class TPercentualVenda {
public:
    explicit TPercentualVenda(const TVendaDto &venda);
    // Whether the change moved what the shares stand on: every active line's subtotal for a
    // percentage given, the active lines not sold at a promotional price for a value given.
    bool BaseMudou(const TVendaDto &depois) const;
    // The shares spread again over the lines as they are now, at that percentage (the lines' own
    // discounts and surcharges stay); nothing when there were none.
    void Reaplicar(TVenda &venda) const;

private:
    struct TParte {
        qint32 IdItem;
        Currency Subtotal;
        bool operator==(const TParte &) const = default;
    };
    // The lines the shares stand on, with their subtotals.
    std::vector<TParte> Base(const TVendaDto &venda) const;

    Currency fAcrescimo;
    Currency fDesconto;
    bool fValor = false;  // the shares were spread as a value (over the lines not promotional)
    std::vector<TParte> fBase;
};
