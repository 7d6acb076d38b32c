#pragma once

#include "reports/GanhoPorVenda.h"
#include "reports/forms/rptFiltrado.h"

class TComboBoxEx2;
class TDateEditEx;
class TRadioGroupEx;

// "Ganho por Venda": per item line of the chosen sales the sale value, surcharge, discount, net
// value, cost of goods (CMV), taxes, commission and contribution margin (MC), in money and in
// percent, with totals; A4 landscape, two rows per line.
//
// "Imprimir" covers the period, seller and situation of the panel; ImprimirVenda one order.
class TrptGanhoPorVenda : public TrptFiltrado {
    Q_OBJECT
public:
    explicit TrptGanhoPorVenda(QWidget *parent = nullptr);

    // The order form's "MC": the report of that order's lines that are not cancelled, the
    // filters ignored, into its preview; a failure shows in a message box. The panel's filters
    // serve the next "Imprimir" again.
    void ImprimirVenda(qint64 idVenda);

protected:
    void MontarSQL() override;
    void QuickRepBeforePrint() override;

private:
    void DetailBand1BeforePrint(PageReport::BandEvent &e);
    void SummaryBand1BeforePrint(PageReport &r);

    TDateEditEx *dpInicio;
    TDateEditEx *dpFim;
    TComboBoxEx2 *cbVendedor;
    TRadioGroupEx *rgSituacao;

    // The one order of ImprimirVenda while it prints; empty: the filters.
    QString IdVenda;
    TTotaisGanho Totais;
    bool gZebrado = false;
};

ReportLayout LayoutGanhoPorVenda();
