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
// With IdVenda set (the order form's "MC") the report covers that order's lines that are not
// cancelled and the filters are ignored; otherwise the period, seller and situation of the panel.
class TrptGanhoPorVenda : public TrptFiltrado {
    Q_OBJECT
public:
    explicit TrptGanhoPorVenda(QWidget *parent = nullptr);

    TDateEditEx *dpInicio;
    TDateEditEx *dpFim;
    TComboBoxEx2 *cbVendedor;
    TRadioGroupEx *rgSituacao;

    QString IdVenda;
    TTotaisGanho Totais;
    bool gZebrado = false;

protected:
    void MontarSQL() override;
    void QuickRepBeforePrint() override;

private:
    void DetailBand1BeforePrint(PageReport::BandEvent &e);
    void SummaryBand1BeforePrint(PageReport &r);
};

ReportLayout LayoutGanhoPorVenda();
