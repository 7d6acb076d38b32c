#pragma once

#include "platform/db/Query.h"
#include "platform/print/PageReport.h"
#include "platform/ui/Form.h"

#include <memory>

class QPushButton;
class QWidget;

// Base of the report forms that show a small filter panel and print a band report of one query
// (zqMestre) in a modal preview. The descendant puts its filters on Panel1, gives the report its
// layout (bands after the base's page header with the company and its title band ChildBand2) and
// builds the SQL in MontarSQL from FSQLBase, the query's text as the descendant set it up.
//
// The caller creates the form and shows it (the operator sets the filters and presses
// "Imprimir"), or a descendant's named operation prints for it; closing the form releases it
// (TMDI::ApagaForm).
class TrptFiltrado : public TForm {
    Q_OBJECT
public:
    explicit TrptFiltrado(QWidget *parent = nullptr);
    ~TrptFiltrado() override;

protected:
    // What "Imprimir" does, a failure shown in a message box.
    void Imprimir();

    // The descendant's layout; the title is the form's caption. Call once from the constructor,
    // after setting the SQL of zqMestre.
    void CriarRelatorio(ReportLayout layout);
    // Builds zqMestre's SQL from FSQLBase (the descendant's filter).
    virtual void MontarSQL() {}
    // Before every preparation: the company header.
    virtual void QuickRepBeforePrint();
    bool FormKeyDown(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    PageReport &QuickRep() { return *fQuickRep; }

    // The panel the descendant puts its filters on, its query and the query's text as it set it up.
    QWidget *Panel1;
    TFDQuery zqMestre;
    QString FSQLBase;

private:
    // Opens the query and shows the prepared report; with no rows shows "Não existe dados para
    // exibir.". Any failure throws Exception "Erro ao Imprimir Relatório <caption>." + CR + the
    // reason; the buttons and the cursor come back in every case.
    void BtnPrintClick();
    void BtnCancelClick();

    QPushButton *BtnPrint;
    QPushButton *BtnCancel;
    std::unique_ptr<PageReport> fQuickRep;
};

// The bands every filtered report starts with: the company's page header PageHeaderBand1 (logo
// qriLogo, five lines qrmEmpresa) and the title band ChildBand2 (QRLTitulo, the print time, the
// page "Pág. n" with QRLNoPaginas "de N", the filter QRLabelFiltro), `largura` mm wide. The
// descendant chains its own bands after ChildBand2 (its `child`).
std::vector<ReportBand> BandasFiltrado(const QString &titulo, double largura);
