// TVenda: an order read back from its rows. The save stores each line's discount and surcharge
// whole (its own and its share of the sale-wide ones together) and the header's percentages as
// given or as the lines' totals come to; what the operator gave is worked out again here, so
// that the order opened again behaves as it did before its save.
//
// The sale-wide discount (and surcharge) is read, in this order, as:
// - a percentage given, when the header's percentage spread over the active lines (largest
//   remainder, whole cents) is exactly what every active line holds, each line's column holds
//   the quotient a share is stored with, and the percentage is not a value's quotient;
// - a value given (only where discounts are the order's: per line the one sale-wide figure is
//   the customer's percentage), when the lines' amount spread over the active lines not sold at
//   a promotional price is exactly what each of them holds, with the same columns (promotional
//   lines keep theirs as their own);
// - otherwise each line's own, with the percentage the line's column gives back
//   (PercentualGravadoItem).
// What the columns cannot tell apart:
// - a value spread over every active line (none promotional) whose quotient gives it back comes
//   back as that percentage; the two behave alike, for the next change of the base spreads a
//   value given again as its percentage;
// - lines given each their own equal percentage or amount that happen to be a spreading come
//   back as the sale-wide one;
// - a line holding both its own discount and a share of the sale-wide one (per line, the
//   customer's discount given before the line went in) comes back with the whole as its own.

#include "sales/VendaOperacao_p.h"

#include "data/Percentual.h"
#include "foundation/MaiorResto.h"
#include "sales/DescontoItem.h"

#include <vector>

namespace {

bool Ativo(const TItemVendaDto &item) { return item.Cancelado == QLatin1String("N"); }

// The fields of one kind: a line's own percentage and amount and its share, and the header's
// percentage as given and as stored.
struct TEspecie {
    Currency TItemVendaDto::*Percentual;
    Currency TItemVendaDto::*Proprio;
    Currency TItemVendaDto::*Rateio;
    Currency TVendaDtoValores::*Dado;
    Currency TVendaDtoValores::*Gravado;
};

const TEspecie Desconto{&TItemVendaDto::PDesconto, &TItemVendaDto::VDesconto, &TItemVendaDto::VDesRateio,
                        &TVendaDtoValores::PDescontoRateado, &TVendaDtoValores::PDesconto};
const TEspecie Acrescimo{&TItemVendaDto::PAcrescimo, &TItemVendaDto::VAcrescimo, &TItemVendaDto::VAcrRateio,
                         &TVendaDtoValores::PAcrescimoRateado, &TVendaDtoValores::PAcrescimo};

// Whether the amount spread over the lines, in proportion to their subtotals, gives each exactly
// what it holds, and each line's stored percentage is the one the save writes for a share (its
// amount's quotient): a line whose percentage was typed stores it as typed where it differs.
bool Espalhado(const std::vector<TItemVendaDto *> &linhas, Currency valor, const TEspecie &e)
{
    std::vector<Currency> pesos;
    Currency base;
    for (const TItemVendaDto *item : linhas) {
        pesos.push_back(item->GetSubTotal(true));
        base += pesos.back();
    }
    if (base <= Currency() || valor.raw() % 100 != 0) return false;
    const std::vector<Currency> partes = RatearMaiorResto(valor, pesos, 2);
    for (size_t n = 0; n < linhas.size(); ++n) {
        const TItemVendaDto &item = *linhas[n];
        if (partes[n] != item.*e.Proprio || item.*e.Percentual != PercentualSobre(item.*e.Proprio, item.GetSubTotal(true))) return false;
    }
    return true;
}

// The lines' stored amounts become their shares of the sale-wide one.
void Rateios(const std::vector<TItemVendaDto *> &linhas, const TEspecie &e)
{
    for (TItemVendaDto *item : linhas) {
        item->*e.Rateio = item->*e.Proprio;
        item->*e.Proprio = Currency();
        item->*e.Percentual = Currency();
    }
}

// porValor: a sale-wide value may have been given (discounts are the order's, not per line).
void Repartir(TVendaDto &venda, const TEspecie &e, bool porValor)
{
    std::vector<TItemVendaDto *> ativas, semPromocao;
    Currency total, totalSemPromocao;
    for (TItemVendaDto *item : venda.Itens) {
        if (!Ativo(*item)) continue;
        ativas.push_back(item);
        total += item->*e.Proprio;
        if (item->Promocional == QLatin1String("N")) {
            semPromocao.push_back(item);
            totalSemPromocao += item->*e.Proprio;
        }
    }
    venda.*e.Dado = Currency();
    const Currency percentual = venda.*e.Gravado;
    if (percentual > Currency() && ValorDoPercentual(percentual, venda.GetSubTotal(true)) == total &&
        (total.isZero() || Espalhado(ativas, total, e))) {
        // A percentage that comes to nothing on what is left stays given, as it did.
        if (!total.isZero()) Rateios(ativas, e);
        venda.*e.Dado = percentual;
    } else if (porValor && totalSemPromocao > Currency() && Espalhado(semPromocao, totalSemPromocao, e)) {
        Rateios(semPromocao, e);
    }
    // What is left on a line is its own (cancelled lines' too, which count in no total).
    for (TItemVendaDto *item : venda.Itens)
        if ((item->*e.Rateio).isZero())
            item->*e.Percentual = PercentualGravadoItem(item->*e.Percentual, item->*e.Proprio, item->GetSubTotal(true));
}

}  // namespace

void TVenda::RepartirGravados()
{
    TVendaDto &venda = Registro();
    const bool porValor = fTipoDesconto == TTipoDesconto::VendaGeral;
    Repartir(venda, Desconto, porValor);
    Repartir(venda, Acrescimo, porValor);
}

void TVenda::LiberarGravados()
{
    const TVendaDto &venda = Registro();
    const TPlanoVendasDto *plano = venda.PlanoVenda;
    if (!plano || plano->IdPlanoVenda < 1) return;
    // What the order was stored with beyond its plan was released for it then: the releases hold
    // for those amounts, and no further.
    for (const TLimiteVenda limite : {TLimiteVenda::Desconto, TLimiteVenda::Acrescimo}) {
        const Currency valor = ValorNoLimite(limite);
        if (valor > MaximoDoPlano(limite)) fLiberacoes[int(limite)] = TLiberacao{true, valor};
    }
    for (const TItemVendaDto *item : venda.Itens) {
        if (!Ativo(*item)) continue;
        TLiberacoesItem liberacoes{item->IdProduto, {}, {}};
        if (item->PDesconto > plano->DescontoMax) liberacoes.Desconto = TLiberacao{true, item->VDesconto};
        if (item->PAcrescimo > plano->AcrescimoMax) liberacoes.Acrescimo = TLiberacao{true, item->VAcrescimo};
        if (liberacoes.Desconto.Concedida || liberacoes.Acrescimo.Concedida) fLiberacoesItens[item->IdItem] = liberacoes;
    }
    // An entry below the plan's minimum (none at all on a plan that asks for one) was released
    // down to it.
    if (venda.Entrada == QLatin1String("S") ? EntradaAbaixoDaMinima(venda.VEntrada)
                                             : plano->EntradaMin > Currency() && venda.QtdeParcelas > 0)
        fLiberacoes[int(TLimiteVenda::Entrada)] = TLiberacao{true, venda.Entrada == QLatin1String("S") ? venda.VEntrada : Currency()};
}
