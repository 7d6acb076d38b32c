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

    // Shows the question and waits for the answer: true for "Sim".
    bool Perguntar(const QString &mensagem);

protected:
    bool FormKeyDown(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QLabel *lMensagem;
    QPushButton *btnSim;
    QPushButton *btnNao;
};
