#include "sales/PercentualVenda.h"

#include "data/VendaDto.h"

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
        venda.SetPerDesconto(fDesconto, true);
    }
}
