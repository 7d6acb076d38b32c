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
// The caller creates the form, fills Nota, Emitente and Credor, shows it modally and frees it.
class TrptNotaPromissoria : public TForm, public TNotaPromissoria {
    Q_OBJECT
public:
    explicit TrptNotaPromissoria(QWidget *parent = nullptr);

    QLabel *lblPorta;
    TComboBoxEx2 *cbTipoImpressora;
    TEditEx *edtPorta;
    QPushButton *BtnPrint;
    QPushButton *BtnCancel;

    // Shows the dialog (FormShow first) and returns its modal result.
    int ShowModal();
    void FormShow();
    void BtnPrintClick();
    void cbTipoImpressoraChange();
    void ImprimirMatricialBobina();
    void ImprimirMiniImpressora();

protected:
    bool FormKeyDown(QKeyEvent *event) override;
};
