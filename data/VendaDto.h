#pragma once

#include "data/FormaPgtoDto.h"
#include "data/ItemVendaDto.h"
#include "data/PgtoAntecipado.h"
#include "foundation/Constantes.h"
#include "platform/values/Currency.h"
#include "platform/values/DateTime.h"

#include <QList>
#include <QString>

class TPessoaDto;
class TPlanoVendasDto;

// The plain values of an order header, apart so that Clear puts every one of them back at once
// and nothing of one order reaches the next.
struct TVendaDtoValores {
    QString ChassiVeiculo;
    QString EnvioScanntech;
    QString EnviadoScn;
    QString ScnCodTipoPg;
    qint32 IdCaixa = 0;
    Currency Comissao;
    Currency CustoVenda;
    Currency ComissaoGerente;
    TDateTime DtVenda;
    QString Entrada;
    Currency Frete;
    TDateTime HrVenda;
    qint64 IdOrdemServico = 0;
    qint32 IdPessoaRT = 0;
    qint64 IdVenda = 0;
    QString Intervalo;
    QString NomeRT;
    QString Obs;
    Currency PAcrescimo;
    Currency PDesconto;
    // The sale-wide percentages last spread over the lines, as given: in whole cents the totals
    // can imply a slightly different one, which is not what was typed.
    Currency PAcrescimoRateado;
    Currency PDescontoRateado;
    Currency PJuros;
    Currency PRT;
    Currency PesoBruto;
    Currency PesoLiquido;
    QString PlacaVeiculo;
    qint64 QtdeParcelas = 0;
    TStatusVenda Status = svTodos;
    qint32 IdOperadorCancelamento = 0;
    TDateTime DhCancelamento;
    QString MotivoCancelamento;
    qint32 TipoFrete = 1;
    Currency VAcrescimo;
    Currency VDesconto;
    Currency VEntrada;
    Currency VParcela;
    Currency VJuros;
    Currency VRT;
    QString Tipo = QStringLiteral("NOR");  // "NOR" a quote, "PRE" a pre-sale
    qint32 Prazo = 0;
    Currency VTroco;
    QString CorrelationId;
    qint32 TpDeliveryWeb = -1;  // -1 none
    qint32 KM = 0;
    bool NewVenda = true;  // not stored yet
};

// An order in memory: header, lines, advance payments, payments, and the customer, seller and
// plan that the code using it attaches (and keeps owning). The totals go over the active lines,
// those whose Cancelado is exactly "N".
class TVendaDto : public TVendaDtoValores {
public:
    TVendaDto();
    TVendaDto(const TVendaDto &) = delete;
    TVendaDto &operator=(const TVendaDto &) = delete;

    // Starts a new order in this object: every value of the header back to a new one, date and
    // time taken anew, lines and advance payments freed, payments let go (not freed), and the
    // attached customer, seller and plan cleared in place. Vale keeps its value.
    void Clear();

    Currency GetSubTotal(bool pComissao3) const;
    Currency GetVEntrada(bool pComissao3) const;
    // The lines' totals minus every advance payment, plus VJuros and Frete when asked for; it
    // goes below zero when more was paid in advance than the lines are worth.
    Currency GetTotal(bool pComissao3, bool pJuro, bool pFrete) const;
    Currency GetVAcrescimoTotal() const;
    Currency GetVDescontoTotal() const;
    // The percentages last spread while the lines still hold exactly their amounts in whole
    // cents, so that a change of lines spreads the same percentage again; otherwise the totals
    // as percentages of the subtotal with VComissao3, three places; 0 without value.
    Currency GetPAcrescimoTotal() const;
    Currency GetPDescontoTotal() const;
    // Computed from the lines, apart from the stored CustoVenda, PesoBruto and PesoLiquido.
    Currency GetCustoVenda() const;
    Currency GetComissao3() const;
    Currency GetTotalPesoBruto() const;
    Currency GetTotalPesoLiquido() const;
    Currency GetTotalPagoAntecipado() const;
    qint32 GetQtdeItens() const;

    TPessoaDto *Cliente = nullptr;
    TPessoaDto *Vendedor = nullptr;
    TPlanoVendasDto *PlanoVenda = nullptr;
    qint32 Vale = 0;  // voucher number; survives Clear
    TListaItensVendaDto Itens;
    QList<qint32> DeleteItems;  // stored lines removed from the order, for the save to delete
    TListaPgtoAntecipado LstPgtoParcial;
    TListaFormaPgto LstFormaPgto;

private:
    // Whether the lines hold exactly the amounts of the percentages last spread.
    bool MantemRateados() const;
    // The sum of one figure over the active lines.
    template <class F>
    Currency SomaAtivos(F valor) const;
};
