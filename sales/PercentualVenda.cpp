#include "sales/PercentualVenda.h"

#include "data/Percentual.h"
#include "data/VendaDto.h"
#include "sales/CampoDesconto.h"
#include "sales/Venda.h"

#include <algorithm>

namespace {

bool Ativo(const TItemVendaDto &item) { return item.Cancelado == QLatin1String("N"); }

// The sale-wide shares of one kind on the active lines.
Currency Rateios(const TVendaDto &venda, bool acrescimo)
{
    Currency soma;
    for (const TItemVendaDto *item : venda.Itens)
        if (Ativo(*item)) soma += acrescimo ? item->VAcrRateio : item->VDesRateio;
    return soma;
}

}  // namespace

TPercentualVenda::TPercentualVenda(const TVendaDto &venda)
{
    const Currency base = venda.GetSubTotal(true);
    const auto percentual = [&](Currency rateios, Currency dado) {
        // A percentage given holds while the shares are its amount, nothing included.
        if (dado > Currency() && ValorDoPercentual(dado, base) == rateios) return dado;
        if (rateios.isZero()) return Currency();
        fValor = true;
        return PercentualSobre(rateios, base);
    };
    fAcrescimo = percentual(Rateios(venda, true), venda.PAcrescimoRateado);
    if (fAcrescimo.isZero()) fDesconto = percentual(Rateios(venda, false), venda.PDescontoRateado);
    fBase = Base(venda);
}

std::vector<TPercentualVenda::TParte> TPercentualVenda::Base(const TVendaDto &venda) const
{
    std::vector<TParte> base;
    for (const TItemVendaDto *item : venda.Itens)
        if (Ativo(*item) && !(fValor && item->Promocional != QLatin1String("N"))) base.push_back({item->IdItem, item->GetSubTotal(true)});
    return base;
}

bool TPercentualVenda::BaseMudou(const TVendaDto &depois) const { return Base(depois) != fBase; }

void TPercentualVenda::Reaplicar(TVenda &venda) const
{
    if (fAcrescimo > Currency())
        venda.SetPerAcrescimo(fAcrescimo, false);
    else if (fDesconto > Currency())
        // A discount of the whole subtotal, given as a value, comes back as the most a percentage
        // may be.
        venda.SetPerDesconto(std::min(fDesconto, MaxPercentualDesconto), false);
}
