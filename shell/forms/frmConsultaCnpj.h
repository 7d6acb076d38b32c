#pragma once

#include "shell/DadosConsulta.h"
#include "shell/forms/frmCaptcha.h"

#include <optional>

class QTimer;

// The captcha step of the CNPJ look-up: the operator types the captcha and "Salvar" runs the
// revenue site's query. Closes with mrOk and the company's data in fDados, or with mrCancel
// ("Sair").
class TfrmConsultaCnpj : public TfrmCaptcha {
    Q_OBJECT
public:
    TfrmConsultaCnpj(QWidget *parent, TServicoCaptcha &servico);

    // Runs the dialog for the CNPJ: the data when the operator got them, nothing when he gave up.
    static std::optional<TDadosCnpj> Executar(QWidget *parent, TServicoCaptcha &servico, const QString &cnpj);

    void CarregarCaptcha() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void btnSalvarClick();

    QString fCnpj;
    TDadosCnpj fDados;
    QPushButton *btnSalvar;
    QPushButton *btnSair;
    QTimer *Timer1;  // the captcha's load, just after showing
};
