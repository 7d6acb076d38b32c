#pragma once

#include "platform/values/Currency.h"
#include "sales/Venda.h"

// The order's sale-wide surcharge or discount percentage, taken by the sale before a change of
// its base (lines, prices, customer) so that it can be spread again over all the lines after
// (nothing to keep in per-item discount mode). The surcharge wins when the order has both.
class TPercentualVenda {
public:
    TPercentualVenda(const TVendaDto &venda, TTipoDesconto tipo);
    void Reaplicar(TVenda &venda) const;

private:
    Currency fAcrescimo;
    Currency fDesconto;
};
