#pragma once

#include "platform/ui/Form.h"
#include "reports/NotaPromissoria.h"

class QLabel;
class QPushButton;
class TComboBoxEx2;
class TEditEx;

// The dialog of the promissory note (TNotaPromissoria): "A4" and "A5" (the band report in a
// preview), "Matricial (Contínuo)" (not available), "Matricial (Bobina)" (48 columns to the
// dot-matrix destination typed in edtPorta) and "MiniImpressora" (the receipt printer). The
// choice and the destination are kept in NERP.cfg.
//
// The caller creates the form, hands it the note (UsarNota), shows it modally and frees it.
class TrptNotaPromissoria : public TForm, private TNotaPromissoria {
    Q_OBJECT
public:
    explicit TrptNotaPromissoria(QWidget *parent = nullptr);

    // The note to print: its figures, the debtor and the creditor, copied.
    void UsarNota(const TNotaPromissoria &nota);
    // The note as the dialog prints it.
    const TNotaPromissoria &Documento() const { return *this; }

protected:
    // Every show starts from the choice and the destination kept in NERP.cfg.
    void showEvent(QShowEvent *event) override;
    bool FormKeyDown(QKeyEvent *event) override;

private:
    void FormShow();
    void BtnPrintClick();
    void cbTipoImpressoraChange();
    void ImprimirMatricialBobina();
    void ImprimirMiniImpressora();

    QLabel *lblPorta;
    TComboBoxEx2 *cbTipoImpressora;
    TEditEx *edtPorta;
    QPushButton *BtnPrint;
    QPushButton *BtnCancel;
};
