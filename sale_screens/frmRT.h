#pragma once

#include "platform/ui/Form.h"
#include "platform/values/Currency.h"

#include <optional>

class QPushButton;
class TEditCaracteres;
class TEditEx;
class TFDConnection;

// The beneficiary of an order's RT as the dialog takes and gives it back: who (0: none), her
// percentage and her share of the sale.
struct TRTVenda {
    qint32 IdPessoaRT = 0;
    QString NomeRT;
    Currency PRT;
    Currency VRT;
};

// "Recursos Terceiros": names the beneficiary of an order other than the customer (RT) and works
// out the beneficiary's share of the sale from the beneficiary's percentage. The caller asks
// Escolher. Beneficiaries are the people with tpBeneficiario "S"; their percentage is pRT.
class TfrmRT : public TForm {
    Q_OBJECT
public:
    explicit TfrmRT(TFDConnection *conector, QWidget *parent = nullptr);

    // Shows the dialog on the order's beneficiary `atual`; `valorVenda` is what the percentage
    // applies to (the sale's RT base). On "Salvar" the beneficiary chosen with her share; nothing
    // when cancelled.
    std::optional<TRTVenda> Escolher(const TRTVenda &atual, Currency valorVenda);

protected:
    void showEvent(QShowEvent *event) override;
    bool FormKeyDown(QKeyEvent *event) override;

private:
    // The beneficiary of that id: taken, or, when there is none, everything cleared and
    // "Beneficiário não encontrado." shown. Nothing for an empty text.
    void BuscarBeneficiario(const QString &id);
    // "Salvar": without a beneficiary "Selecione um beneficiário"; otherwise the value
    // (PRT % of fValorVenda, whole cents, as the sale plan works it out) and mrOk.
    void BtnOkClick();
    void btnBeneficiarioClick();
    void Mostrar();

    TFDConnection *fConector;
    TRTVenda fRT;
    Currency fValorVenda;

    TEditCaracteres *edtID;
    TEditEx *EdtNome;
    QPushButton *btnBeneficiario;
    QPushButton *BtnOk;
    QPushButton *BtnCancel;
};
