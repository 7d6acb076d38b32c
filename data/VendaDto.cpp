/*
 * Works out an order's figures from its lines and advance payments at each call, without caching.
 * The sums over lines go through SomaAtivos, which leaves out lines that are not Ativo and asks
 * each remaining line for its own figure. The two percentage getters first ask MantemRateados
 * whether the percentages last spread still hold. The constructor uses Clear, so a new object and
 * a reused one start alike.
 */
#include "data/VendaDto.h"

#include "data/Percentual.h"
#include "data/PessoaDto.h"
#include "data/PlanoVendasDto.h"
#include "platform/os/Clock.h"

namespace {

// An empty Cancelado is not "N" either: such a line enters no sum and no count.
bool Ativo(const TItemVendaDto &item)
{
    return item.Cancelado == QLatin1String("N");
}

}  // namespace

TVendaDto::TVendaDto()
{
    Clear();
}

void TVendaDto::Clear()
{
    static_cast<TVendaDtoValores &>(*this) = TVendaDtoValores();
    // Read once for both fields, as two readings around midnight could pair one day's date with
    // the next day's time.
    const QDateTime agora = Clock::Now();
    DtVenda = TDateTime::fromDate(agora.date());
    HrVenda = TDateTime::fromTime(agora.time());
    Itens.Clear();
    DeleteItems.clear();
    LstPgtoParcial.Clear();
    LstFormaPgto.Clear();
    // Still nullptr when the constructor calls Clear, since nothing can be attached by then.
    if (Cliente) Cliente->Clear();
    if (Vendedor) Vendedor->Clear();
    if (PlanoVenda) PlanoVenda->Clear();
}

template <class F>
Currency TVendaDto::SomaAtivos(F valor) const
{
    Currency soma;
    for (const TItemVendaDto *item : Itens)
        if (Ativo(*item)) soma += valor(*item);
    return soma;
}

Currency TVendaDto::GetSubTotal(bool pComissao3) const
{
    return SomaAtivos([&](const TItemVendaDto &i) { return i.GetSubTotal(pComissao3); });
}

Currency TVendaDto::GetVEntrada(bool pComissao3) const
{
    return SomaAtivos([&](const TItemVendaDto &i) { return i.GetVEntrada(pComissao3); });
}

Currency TVendaDto::GetTotal(bool pComissao3, bool pJuro, bool pFrete) const
{
    // Each line total is already at two places: no further rounding.
    Currency total = SomaAtivos([&](const TItemVendaDto &i) { return i.GetTotal(pComissao3); });
    // With lines worth 100.00, 30.00 paid in advance, interest of 5.00 and freight of 10.00, the
    // result is 70.00 without the flags and 85.00 with both.
    total -= GetTotalPagoAntecipado();
    if (pJuro) total += VJuros;
    if (pFrete) total += Frete;
    return total;
}

Currency TVendaDto::GetVAcrescimoTotal() const
{
    return SomaAtivos([](const TItemVendaDto &i) { return i.GetVAcrescimoTotal(); });
}

Currency TVendaDto::GetVDescontoTotal() const
{
    return SomaAtivos([](const TItemVendaDto &i) { return i.GetVDescontoTotal(); });
}

// Surcharge and discount must both match; if one is off, both getters work their percentage back
// from the amounts. For example, 3.33% of 10.00 is 0.33 in whole cents, which worked back would
// read 3.300.
bool TVendaDto::MantemRateados() const
{
    const Currency base = GetSubTotal(true);
    return base > Currency() && GetVAcrescimoTotal() == ValorDoPercentual(PAcrescimoRateado, base) &&
           GetVDescontoTotal() == ValorDoPercentual(PDescontoRateado, base);
}

Currency TVendaDto::GetPAcrescimoTotal() const
{
    return MantemRateados() ? PAcrescimoRateado : PercentualSobre(GetVAcrescimoTotal(), GetSubTotal(true));
}

Currency TVendaDto::GetPDescontoTotal() const
{
    return MantemRateados() ? PDescontoRateado : PercentualSobre(GetVDescontoTotal(), GetSubTotal(true));
}

Currency TVendaDto::GetCustoVenda() const
{
    return SomaAtivos([](const TItemVendaDto &i) { return i.GetCustoTotal(); });
}

Currency TVendaDto::GetComissao3() const
{
    return SomaAtivos([](const TItemVendaDto &i) { return i.GetComissao3(); });
}

Currency TVendaDto::GetTotalPesoBruto() const
{
    return SomaAtivos([](const TItemVendaDto &i) { return i.GetTotalPesoBruto(); });
}

Currency TVendaDto::GetTotalPesoLiquido() const
{
    return SomaAtivos([](const TItemVendaDto &i) { return i.GetTotalPesoLiquido(); });
}

Currency TVendaDto::GetTotalPagoAntecipado() const
{
    Currency soma;
    for (const TPgtoAntecipado *pgto : LstPgtoParcial) soma += pgto->Valor;
    return soma;
}

qint32 TVendaDto::GetQtdeItens() const
{
    // Counts lines, not units: one line of 5 pieces adds 1.
    qint32 qtde = 0;
    for (const TItemVendaDto *item : Itens)
        if (Ativo(*item)) ++qtde;
    return qtde;
}
