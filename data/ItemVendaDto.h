#pragma once

#include "data/ObjectList.h"
#include "platform/values/Currency.h"
#include "platform/values/DateTime.h"
#include "platform/values/Variant.h"

#include <QString>
#include <memory>

// One line of an order in memory. Every screen, the order document and the sale business object
// compute a line through these operations, so that they all agree on its figures. The spreading
// of the order's surcharge, discount, interest and service charge over the lines is the sale
// object's; a line only keeps its share.
class TItemVendaDto {
public:
    TItemVendaDto() = default;
    // The flag has no effect: a new line is always cleared.
    explicit TItemVendaDto(bool novo);

    // Every property back to the value of a new line.
    void Clear();
    // A copy owned by the caller; the promotional and Scanntech marks are not copied ("N").
    std::unique_ptr<TItemVendaDto> Clone() const;

    // ValUn, plus VComissao3 when Comissao3.
    Currency GetValUn(bool Comissao3) const;
    // Unit price x quantity to two places: truncated for a line of kind "C" (any case), rounded
    // by ABNT otherwise.
    Currency GetSubTotal(bool pComissao3) const;
    // The same figure as GetSubTotal.
    Currency GetVEntrada(bool pComissao3) const;
    // Subtotal + surcharges - discounts, rounded to two places. Interest and the Scanntech
    // discount take no part.
    Currency GetTotal(bool pComissao3) const;
    // VAcrescimo + VAcrRateio + VTaxaRateio.
    Currency GetVAcrescimoTotal() const;
    // VDesconto + VDesRateio.
    Currency GetVDescontoTotal() const;
    // Surcharges and discounts as percentages of the subtotal with VComissao3: the line's own
    // percentage (PAcrescimo, PDesconto) while the whole amount of its kind is its own and is that
    // percentage in whole cents, so that a percentage typed is stored as typed; otherwise the
    // amount's quotient to three places, 0 for a zero subtotal.
    Currency GetPAcrescimoTotal() const;
    Currency GetPDescontoTotal() const;
    // GetTotal(false) x the percentage / 100, four places.
    Currency GetVComissaoVendedor() const;
    Currency GetVComissaoGrupoProdutos() const;
    Currency GetVComissaoTabelaPreco() const;
    // Quantity x the unit figure, four places.
    Currency GetComissao3() const;
    Currency GetCustoTotal() const;
    Currency GetVAquisicaototal() const;
    Currency GetTotalPesoBruto() const;
    Currency GetTotalPesoLiquido() const;
    // "pieces X height X width", each the shortest decimal text with the decimal comma
    // ("2,5 X 1 X 3"); a cleared line gives "0 X 0 X 0".
    QString GetM2() const;

    Currency AlturaM2;
    // "N" while the line is active; any other text (the empty one too) marks it cancelled.
    QString Cancelado = QStringLiteral("N");
    qint32 IdOperadorCancelamento = 0;
    TDateTime DhCancelamento;
    QString MotivoCancelamento;
    QString Promocional = QStringLiteral("N");
    QString AplicadoScann = QStringLiteral("N");
    bool CobrarTaxaServico = true;
    Currency PComissaoVendedor;
    Currency PComissaoGrupoProdutos;
    Currency PComissaoTabelaPreco;
    QString CstICMS;
    Currency CustoUn;
    TDateTime DtInclusao;
    qint32 IdEstoque = 0;
    qint32 IdItem = 0;
    qint64 IdProduto = 0;
    qint32 IdTabelaPreco = 0;
    qint64 IdVenda = 0;
    qint32 IdVendedor = 0;
    qint64 IdGrade = 0;
    QString Grade;
    Currency LarguraM2;
    QString Nome;
    QString Obs;
    Currency PAcrescimo;
    Currency PDesconto;
    Currency PICMS;
    Currency PesoBruto;
    Currency PesoLiquido;
    Currency Qtde;
    Currency QtdeM2;
    QString Tipo;
    QString Un;
    Currency VAcrescimo;
    Currency VAcrRateio;
    Currency VJuros;
    Currency VAquisicao;
    Currency VComissao3;
    Currency VDesconto;
    Currency VDescontoScann;
    Currency VDesRateio;
    Currency VTaxaRateio;
    Currency ValUn;
    QString Lote;
    Currency ValSubsidio;
    qint32 ClasseTerapeutica = 0;
    bool UsoProlongado = false;
    QString RegistroMSMedicamento;
};

// The lines of one order, in order; the list frees a line it drops.
class TListaItensVendaDto : public TObjectList<TItemVendaDto> {
public:
    // The first line whose IdItem equals idItem as a number (a text of digits matches too);
    // nullptr when none. The finds also see cancelled lines.
    TItemVendaDto *Find(const Variant &idItem) const;
    TItemVendaDto *FindProduto(qint64 aIdProduto) const;
    TItemVendaDto *FindProdutoEstoque(qint64 aIdProduto, qint32 aIdEstoque) const;
};
