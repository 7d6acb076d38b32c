#pragma once

#include "platform/ui/Form.h"
#include "platform/values/Currency.h"

class QPushButton;
class TEditEx;
class TEditNumericEx;

// "Pagamento": the amount paid for an order's entry and the change. The caller asks Pagar with
// the entry due and goes on only when it was paid.
class TfrmPagamento : public TForm {
    Q_OBJECT
public:
    explicit TfrmPagamento(QWidget *parent = nullptr);

    // Shows the dialog for the entry due, the amount paid first the entry itself: true once the
    // operator paid it ("Pagar"), false for "Cancelar" or Esc.
    bool Pagar(Currency entrada);

protected:
    void showEvent(QShowEvent *event) override;
    bool FormKeyDown(QKeyEvent *event) override;

private:
    // The change of what the box holds, in red below zero, blue above it.
    void CalcularTroco();
    // "Pagar": mrOk unless less than the entry was paid ("O valor pago esta inferior a entrada").
    void BtnOkClick();

    Currency fEntrada;    // due
    Currency fValorPago;  // as typed
    Currency fTroco;      // paid minus due

    TEditEx *edtEntrada;
    TEditNumericEx *edtValorPago;
    TEditEx *edtTroco;
    QPushButton *BtnOk;
    QPushButton *BtnCancel;
};
