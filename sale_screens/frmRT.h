#pragma once

#include "platform/ui/Form.h"
#include "platform/values/Currency.h"

class QPushButton;
class TEditCaracteres;
class TEditEx;
class TFDConnection;

// "Recursos Terceiros": names the beneficiary of an order other than the customer (RT) and works
// out the beneficiary's share of the sale from the beneficiary's percentage. The caller sets the
// five fields, shows the dialog modally and, on mrOk, reads the four beneficiary fields back.
// Beneficiaries are the people with tpBeneficiario "S"; their percentage is pRT.
class TfrmRT : public TForm {
    Q_OBJECT
public:
    explicit TfrmRT(TFDConnection *conector, QWidget *parent = nullptr);

    qint32 fIdPessoaRT = 0;  // 0: none
    QString fNomeRT;
    Currency fpRT;
    Currency fvRT;
    Currency fValorVenda;  // what the percentage applies to: the sale's RT base

    TEditCaracteres *edtID;
    TEditEx *EdtNome;
    QPushButton *btnBeneficiario;
    QPushButton *BtnOk;
    QPushButton *BtnCancel;

    // The beneficiary of that id: taken, or, when there is none, everything cleared and
    // "Beneficiário não encontrado." shown. Nothing for an empty text.
    void BuscarBeneficiario(const QString &id);
    // "Salvar": without a beneficiary "Selecione um beneficiário"; otherwise the value
    // (fpRT % of fValorVenda, whole cents, as the sale plan works it out) and mrOk.
    void BtnOkClick();
    void btnBeneficiarioClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool FormKeyDown(QKeyEvent *event) override;

private:
    void Mostrar();

    TFDConnection *fConector;
};
