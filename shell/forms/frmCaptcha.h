#pragma once

#include "platform/ui/Form.h"

#include <memory>

class QLabel;
class QPushButton;
class TEditEx;
class TFormRows;
class TServicoCaptcha;

// What the CNPJ and CPF captcha dialogs share, top to bottom: the derived dialog's own fields
// (the rows it declares in Campos), the revenue site's captcha picture, shown from memory, with
// "Atualizar Captcha", the captcha editor, and two buttons: Enter in the editor presses the
// first, the second closes with mrCancel.
class TfrmCaptcha : public TForm {
    Q_OBJECT
public:
    ~TfrmCaptcha() override;

    // A new captcha: its picture shown, the editor cleared and focused.
    virtual void CarregarCaptcha();

protected:
    TfrmCaptcha(QWidget *parent, TServicoCaptcha &servico, const QString &rotuloCaptcha, const QString &textoOk, const QString &textoCancelar);

    QLabel *imgCaptcha;
    QLabel *lblAtualizarCaptcha;
    TEditEx *edtCaptcha;
    std::unique_ptr<TFormRows> Campos;
    QPushButton *fOk;
    QPushButton *fCancelar;
    TServicoCaptcha &fServico;
};
