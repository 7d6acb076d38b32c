#pragma once

#include "platform/ui/Form.h"

class QLabel;
class QPushButton;

// The reprint prompt of the card-payment prints: the caller's question under "Impressão TEF",
// answered "Sim" (mrYes, the button with the focus) or "Não" (mrNo). Enter presses the focused
// button.
class TfrmReimprimir : public TForm {
    Q_OBJECT
public:
    TfrmReimprimir();

    QLabel *lMensagem;
    QPushButton *btnSim;
    QPushButton *btnNao;

protected:
    bool FormKeyDown(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
};
