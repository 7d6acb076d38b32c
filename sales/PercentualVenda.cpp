#include "sales/PercentualVenda.h"

#include "data/VendaDto.h"

#include <algorithm>

TPercentualVenda::TPercentualVenda(const TVendaDto &venda, TTipoDesconto tipo)
{
    if (tipo != TTipoDesconto::VendaGeral) return;
    fAcrescimo = venda.GetPAcrescimoTotal();
    fDesconto = venda.GetPDescontoTotal();
}

void TPercentualVenda::Reaplicar(TVenda &venda) const
{
    if (fAcrescimo > Currency()) {
        venda.SetPerAcrescimo(Currency(), true);
        venda.SetPerAcrescimo(fAcrescimo, true);
    } else if (fDesconto > Currency()) {
        venda.SetPerDesconto(Currency(), true);
        // A discount of the whole subtotal, given as a value, comes back as the most a percentage
        // may be.
        venda.SetPerDesconto(std::min(fDesconto, MaxPercentualDesconto), true);
    }
}
