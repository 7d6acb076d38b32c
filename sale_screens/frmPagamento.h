#pragma once

#include "platform/ui/Form.h"
#include "platform/values/Currency.h"

class QPushButton;
class TEditEx;
class TEditNumericEx;

// "Pagamento": the amount paid for an order's entry and the change. The caller sets fEntrada,
// shows the dialog modally and goes on only on mrOk.
class TfrmPagamento : public TForm {
    Q_OBJECT
public:
    explicit TfrmPagamento(QWidget *parent = nullptr);

    Currency fEntrada;    // due
    Currency fValorPago;  // as typed
    Currency fTroco;      // paid minus due

    TEditEx *edtEntrada;
    TEditNumericEx *edtValorPago;
    TEditEx *edtTroco;
    QPushButton *BtnOk;
    QPushButton *BtnCancel;

    // The change of what the box holds, in red below zero, blue above it.
    void CalcularTroco();
    // "Pagar": mrOk unless less than the entry was paid ("O valor pago esta inferior a entrada").
    void BtnOkClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool FormKeyDown(QKeyEvent *event) override;
};
