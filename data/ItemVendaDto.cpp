/*
 * Computes the figures of an order line from its fields at each call; nothing is cached, so a
 * changed field shows in the next result. The unit price leads to the subtotal, the subtotal with
 * surcharges and discounts to the total, and the total without VComissao3 is the base of the
 * percentage commissions. The list's finds scan the lines in order and return the first match,
 * still owned by the list.
 */
#include "data/ItemVendaDto.h"

#include "data/Percentual.h"
#include "foundation/Calculo.h"

namespace {

const Currency Cem = Currency::fromInt(100);

}  // namespace

TItemVendaDto::TItemVendaDto(bool) {}

void TItemVendaDto::Clear()
{
    *this = TItemVendaDto();
}

std::unique_ptr<TItemVendaDto> TItemVendaDto::Clone() const
{
    // The whole line is copied first and the two marks reset after it, so a field added to the
    // class is copied without a change here.
    auto copia = std::make_unique<TItemVendaDto>(*this);
    copia->Promocional = QStringLiteral("N");
    copia->AplicadoScann = QStringLiteral("N");
    return copia;
}

Currency TItemVendaDto::GetValUn(bool Comissao3) const
{
    return Comissao3 ? ValUn + VComissao3 : ValUn;
}

Currency TItemVendaDto::GetSubTotal(bool pComissao3) const
{
    // The exact product, rounded or cut once: never first kept at four places.
    const TTipoCalculo tipo = Tipo.toUpper() == QLatin1String("C") ? tcTruncamento : tcArredondamento;
    // With a price of 3.99 and a quantity of 0.333 the product is 1.32867: kind "C" gives 1.32,
    // any other kind, the empty one too, 1.33.
    return TCalculo::Produto(GetValUn(pComissao3), Qtde, -2, tipo);
}

Currency TItemVendaDto::GetVEntrada(bool pComissao3) const
{
    return GetSubTotal(pComissao3);
}

Currency TItemVendaDto::GetTotal(bool pComissao3) const
{
    return TCalculo::Arredondamento(GetSubTotal(pComissao3) + GetVAcrescimoTotal() - GetVDescontoTotal(), -2);
}

Currency TItemVendaDto::GetVAcrescimoTotal() const
{
    return VAcrescimo + VAcrRateio + VTaxaRateio;
}

Currency TItemVendaDto::GetVDescontoTotal() const
{
    return VDesconto + VDesRateio;
}

namespace {

// The line's own percentage while the whole amount of its kind is the line's own and is that
// percentage of the subtotal in whole cents: the figure the operator gave, which the three places
// of the amount's quotient would not always give back. Otherwise the quotient, three places.
Currency PercentualDaLinha(Currency proprio, Currency valorProprio, Currency rateios, Currency subtotal)
{
    // With a subtotal of 30.00 and 3.33 typed, the amount is 1.00 and its quotient would be 3.333;
    // the typed 3.33 is returned instead. Any share from the order makes the typed figure
    // incomplete, so the quotient of the summed amounts is used.
    if (rateios.isZero() && ValorDoPercentual(proprio, subtotal) == valorProprio) return proprio;
    return PercentualSobre(valorProprio + rateios, subtotal);
}

}  // namespace

Currency TItemVendaDto::GetPAcrescimoTotal() const
{
    return PercentualDaLinha(PAcrescimo, VAcrescimo, VAcrRateio + VTaxaRateio, GetSubTotal(true));
}

Currency TItemVendaDto::GetPDescontoTotal() const
{
    return PercentualDaLinha(PDesconto, VDesconto, VDesRateio, GetSubTotal(true));
}

Currency TItemVendaDto::GetVComissaoVendedor() const
{
    // The base leaves VComissao3 out but includes the line's surcharges and discounts: a total of
    // 200.00 at 2.5 gives 5.00.
    return MulDiv(GetTotal(false), PComissaoVendedor, Cem);
}

Currency TItemVendaDto::GetVComissaoGrupoProdutos() const
{
    return MulDiv(GetTotal(false), PComissaoGrupoProdutos, Cem);
}

Currency TItemVendaDto::GetVComissaoTabelaPreco() const
{
    return MulDiv(GetTotal(false), PComissaoTabelaPreco, Cem);
}

Currency TItemVendaDto::GetComissao3() const
{
    return Qtde * VComissao3;
}

Currency TItemVendaDto::GetCustoTotal() const
{
    return Qtde * CustoUn;
}

Currency TItemVendaDto::GetVAquisicaototal() const
{
    return Qtde * VAquisicao;
}

Currency TItemVendaDto::GetTotalPesoBruto() const
{
    return Qtde * PesoBruto;
}

Currency TItemVendaDto::GetTotalPesoLiquido() const
{
    return Qtde * PesoLiquido;
}

QString TItemVendaDto::GetM2() const
{
    const QString x = QStringLiteral(" X ");
    return QtdeM2.toString() + x + AlturaM2.toString() + x + LarguraM2.toString();
}

TItemVendaDto *TListaItensVendaDto::Find(const Variant &idItem) const
{
    return FindPorIdItem(*this, idItem);
}

TItemVendaDto *TListaItensVendaDto::FindProduto(qint64 aIdProduto) const
{
    // A product may stand on several lines; the earliest one wins, whatever its stock location.
    for (TItemVendaDto *item : *this)
        if (item->IdProduto == aIdProduto) return item;
    return nullptr;
}

TItemVendaDto *TListaItensVendaDto::FindProdutoEstoque(qint64 aIdProduto, qint32 aIdEstoque) const
{
    for (TItemVendaDto *item : *this)
        if (item->IdProduto == aIdProduto && item->IdEstoque == aIdEstoque) return item;
    return nullptr;
}
