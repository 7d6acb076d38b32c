/*
 * Numbers the coupon lines and works out the coupon's amounts from them. The totals are not
 * stored: the getters walk Itens or Pagamento again on every call, so an edited line shows at
 * once. SetDesconto and SetAcrecimo go the other way, through Ratear, which writes shares into the
 * lines' ValRatDesc and ValRatAcr; those shares then count in GetTotal.
 */
#include "movements/SATDto.h"

#include "foundation/Calculo.h"

namespace {

const Currency Um = Currency::fromInt(1);

}  // namespace

void TItemSATDto::Clear()
{
    Item = 0;
    Produto.Clear();
    Impostos.Clear();
}

Currency TItemSATDto::GetValorLei12741()
{
    TLei12741 &lei = Impostos.Lei12741;
    // Worked out again from the current total, so a later price change or shared discount is
    // included. This writes to Impostos, which is why the method is not const.
    lei.Calcular(Produto.GetTotal());
    return TCalculo::Arredondamento(lei.NacionalVal + lei.EstadualVal + lei.MunicipalVal, 2);
}

TItemSATDto *TListaItensSATDto::Add()
{
    auto item = std::make_unique<TItemSATDto>();
    // Counts on from the last line and not from the list's size: after a last line numbered 7
    // comes 8.
    item->Item = IsEmpty() ? 1 : Last()->Item + 1;
    return Objects(Add(std::move(item)));
}

void TListaItensSATDto::Delete(int Index)
{
    TObjectList::Delete(Index);
    qint32 numero = 0;
    for (TItemSATDto *item : *this) item->Item = ++numero;
}

void TSATDto::Clear()
{
    Destinatario.Clear();
    Itens.Clear();
    Pagamento.Clear();
    InfCpl.clear();
    Chave.clear();
    Hora = TDateTime();
    Data = TDateTime();
    NumCFe = 0;
    NumSerie = 0;
}

template <class F>
Currency TSATDto::Somar(F valor) const
{
    Currency soma;
    for (const TItemSATDto *item : Itens) soma += valor(*item);
    return soma;
}

Currency TSATDto::GetSubtotal() const { return Somar([](const TItemSATDto &i) { return i.Produto.GetSubtotal(); }); }
Currency TSATDto::GetTotal() const { return Somar([](const TItemSATDto &i) { return i.Produto.GetTotal(); }); }
// Takes ValDesconto and not the product's GetDesconto, which already includes ValRatDesc;
// GetTotalDesconto adds that part and would otherwise count it twice.
Currency TSATDto::GetDesconto() const { return Somar([](const TItemSATDto &i) { return i.Produto.ValDesconto(); }); }
Currency TSATDto::GetAcrecimo() const { return Somar([](const TItemSATDto &i) { return i.Produto.ValOutro(); }); }
Currency TSATDto::GetRatDesconto() const { return Somar([](const TItemSATDto &i) { return i.Produto.ValRatDesc; }); }
Currency TSATDto::GetRatAcrecimo() const { return Somar([](const TItemSATDto &i) { return i.Produto.ValRatAcr; }); }
Currency TSATDto::GetTotalDesconto() const { return GetDesconto() + GetRatDesconto(); }
Currency TSATDto::GetTotalAcrecimo() const { return GetAcrecimo() + GetRatAcrecimo(); }
Currency TSATDto::GetValorICMS() const { return Somar([](const TItemSATDto &i) { return i.Impostos.ICMS.Valor; }); }
Currency TSATDto::GetValorPIS() const { return Somar([](const TItemSATDto &i) { return i.Impostos.PIS.Valor; }); }
Currency TSATDto::GetValorCOFINS() const { return Somar([](const TItemSATDto &i) { return i.Impostos.COFINS.Valor; }); }

Currency TSATDto::GetValorLei12741()
{
    Currency soma;
    for (TItemSATDto *item : Itens) soma += item->GetValorLei12741();
    return soma;
}

Currency TSATDto::GetTotalPago() const
{
    Currency soma;
    for (const TFormaPgtoSATDto *p : Pagamento) soma += p->Valor();
    return soma;
}

void TSATDto::SetDesconto(Currency Valor) { Ratear(Valor, true); }

void TSATDto::SetAcrecimo(Currency Valor) { Ratear(Valor, false); }

void TSATDto::Ratear(Currency Valor, bool desconto)
{
    // Earlier shares are not part of the base, so a second call replaces them instead of building
    // on them.
    const auto base = [](const TItemSATDto &i) { return i.Produto.ValOutro() + i.Produto.GetSubtotal() - i.Produto.ValDesconto(); };
    const Currency soma = Somar(base);
    if (soma <= Currency()) throw EZeroDivide(QStringLiteral("Divisão por zero"));
    const Currency razao = TCalculo::Proporcao(Valor, Um, soma, 4);

    TProdutoSATDto *maior = nullptr;
    Currency maiorBase, rateado;
    for (TItemSATDto *item : Itens) {
        const Currency b = base(*item);
        // For 10.00 over three bases of 10.00 the ratio is 0.3333 and each share 3.33; the missing
        // 0.01 then makes the first share 3.34.
        const Currency parte = TCalculo::Produto(razao, b, 2);
        item->Produto.ValRatDesc = desconto ? parte : Currency();
        item->Produto.ValRatAcr = desconto ? Currency() : parte;
        rateado += parte;
        if (b > Currency() && (!maior || b > maiorBase)) {
            maior = &item->Produto;
            maiorBase = b;
        }
    }
    // The sum of the bases is positive, so some line has a positive base to take the difference.
    if (maior && rateado != Valor) (desconto ? maior->ValRatDesc : maior->ValRatAcr) += Valor - rateado;
}
