#pragma once

#include "platform/ui/Form.h"
#include "shell/DadosConsulta.h"

#include <optional>

class QLabel;
class QPushButton;
class QTimer;
class TEditEx;
class TServicoCaptcha;

// The captcha step of the CNPJ look-up: the revenue site's captcha picture, the operator types it
// and "Salvar" runs the query. Closes with mrOk and the company's data in fDados, or with mrCancel
// ("Sair").
class TfrmConsultaCnpj : public TForm {
    Q_OBJECT
public:
    TfrmConsultaCnpj(QWidget *parent, TServicoCaptcha &servico);

    // Runs the dialog for the CNPJ: the data when the operator got them, nothing when he gave up.
    static std::optional<TDadosCnpj> Executar(QWidget *parent, TServicoCaptcha &servico, const QString &cnpj);

    QString fCnpj;
    TDadosCnpj fDados;

    QLabel *imgCaptcha;
    QLabel *lblAtualizarCaptcha;
    TEditEx *edtCaptcha;
    QPushButton *btnSalvar;
    QPushButton *btnSair;
    QTimer *Timer1;

    void btnSalvarClick();
    void CarregarCaptcha();

protected:
    void showEvent(QShowEvent *event) override;

private:
    TServicoCaptcha &fServico;
};

// Shows PNG bytes in the label, scaled to fit it; false when they are no picture.
bool MostrarCaptcha(QLabel *imagem, const QByteArray &png);
