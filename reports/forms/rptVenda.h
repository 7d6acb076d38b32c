#pragma once

#include "platform/ui/Form.h"
#include "reports/DocumentoVenda.h"

#include <QStringList>

class QLabel;
class QPushButton;
class TCheckBoxEx;
class TComboBoxEx2;
class TFDConnection;
class TSpinEditEx;

// The print dialog of one order's document: "A4" and "A5" (the page document in a preview from
// which the operator prints), "Matricial (Contínuo)" and "Matricial (Bobina)" (80- and 48-column
// text to the chosen dot-matrix printer), "MiniImpressora" (the receipt printer); copies and
// "Versão Reduzida". The chosen output is kept in NERP.cfg, the reduced version's state in the
// settings table.
//
// The caller creates the form, hands it the order (UsarVenda), either shows it modally or calls
// SalvarPDF, and frees it. The order's texts and every output are TDocumentoVenda's; the form
// reads the dialog's choices and shows what failed.
class TrptVenda : public TForm, protected TDocumentoVenda {
    Q_OBJECT
public:
    explicit TrptVenda(QWidget *parent = nullptr);
    ~TrptVenda() override;

    // The order to print (not owned: it must outlive the form) and its instalments as the sale
    // object lists them.
    void UsarVenda(const TVendaDto &venda, std::vector<Currency> parcelas);
    // The order the dialog prints; throws while none was handed.
    using TDocumentoVenda::Venda;

    // The connection the settings and instalments are read on (the program's shared one unless
    // set), and the one the reduced version's state is written and committed on (the program's
    // second connection unless set), so that the write never joins the shared unit of work.
    void UsarConexoes(TFDConnection *conexao, TFDConnection *preferencias)
    {
        fConexao = conexao;
        fConexaoPreferencias = preferencias;
    }

    // The A4 document of the order as a PDF file, replacing any file of that name: the full
    // document the dialog prints on A4, with the same settings and title. An empty name becomes
    // Temp/Proposta.pdf beside the executable (the folder is made when missing) and is handed
    // back. True once written; a failure throws Exception "TrptVenda.SalvarPDF: " and the
    // reason. The dialog is not shown.
    bool SalvarPDF(QString &Arquivo);

protected:
    // Every show reads the settings, the printers and the order's lines again.
    void showEvent(QShowEvent *event) override;
    bool FormKeyDown(QKeyEvent *event) override;

private:
    void FormShow();
    void BtnPrintClick();
    void BtnCancelClick();
    void SpinEdit1Exit();
    void cbTipoImpressoraChange();

    // The outputs of the text choices, on the chosen printer and copies.
    void ImprimirMatricialContinuo();
    void ImprimirMatricialBobina();
    void ImprimirMiniImpressora();

    // The output choice: its index is the output kind (0 A4 .. 4 MiniImpressora).
    TComboBoxEx2 *cbTipoImpressora;
    QLabel *lblImpressoraMatricial;
    // The dot-matrix printers of the settings group "IMPRESSORAMATRICIAL" (chave), in the
    // database's order; no printer is chosen when the dialog opens.
    TComboBoxEx2 *cbImpressoraMatricial;
    TSpinEditEx *SpinEdit1;
    TCheckBoxEx *cbVersaoReduzida;
    QPushButton *BtnPrint;
    QPushButton *BtnCancel;

    TFDConnection *fConexao = nullptr;
    TFDConnection *fConexaoPreferencias = nullptr;

    int Copias() const;
    TFDConnection &Conexao() const;
    TFDConnection &ConexaoPreferencias() const;
    void ImprimirMatricial(const QString &texto);

    QStringList fPortasMatriciais;  // the "valor" of each printer in cbImpressoraMatricial
};

// The delivery receipt of the same order through the same dialog: the customer signs that the
// goods arrived. No reduced version; the page document is the full one, titled for the receipt.
class TrptComprovanteEntrega : public TrptVenda {
    Q_OBJECT
public:
    explicit TrptComprovanteEntrega(QWidget *parent = nullptr);
};
