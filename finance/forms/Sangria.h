#pragma once

#include "foundation/MsgBox.h"
#include "platform/ui/Form.h"
#include "platform/values/Currency.h"

class QPushButton;
class TComboBoxEx2;
class TControleCaixa;
class TEditNumericEx;

// The withdrawal: money of one payment type (or of all, "- Todos") leaves CaixaOrigem's drawer
// for the register of the setting InfoGeral/idCaixaSuprimentoSangria.
//
// Free (opened for the workstation's register): the operator picks the type and may withdraw
// part of its balance; the dialog commits the withdrawal itself, and refuses to run inside a unit
// of work someone else has open. In closing mode (opened by the close for the register being
// closed): all types, the whole balance, posted in the close's unit without committing. The
// modal result is mrYesToAll when the whole balance left, mrOk when part of it did.
class TfrmSangria : public TForm {
    Q_OBJECT
public:
    // Works through caixa on its connection; CaixaOrigem is the drawer the money leaves.
    TfrmSangria(TControleCaixa &caixa, qint32 CaixaOrigem);

    bool FechamentoCaixa() const { return fFechamentoCaixa; }
    void SetFechamentoCaixa(bool fechamento) { fFechamentoCaixa = fechamento; }
    // The whole balance the close asks to withdraw.
    void SetValorTotal(Currency valor) { ValorTotal = valor; }

protected:
    void showEvent(QShowEvent *event) override;
    bool FormKeyDown(QKeyEvent *event) override;

private:
    void FormShow();
    void cbTipoSangriaChange();
    void BtnOkClick();
    bool Validar(qint32 destino);
    void Erro(const QString &mensagem, QWidget *foco, TMsgBoxFlags icone = mbIconError);

    Currency ValorTotal;
    TComboBoxEx2 *cbOperador;
    TComboBoxEx2 *cbTipoSangria;
    TEditNumericEx *edtValor;
    QPushButton *BtnOk;
    QPushButton *BtnCancel;
    Currency vLimiteSangria;  // the balance of the chosen payment type

    TControleCaixa &fCaixa;
    qint32 fCaixaOrigem;
    bool fFechamentoCaixa = false;
};
