#pragma once

#include "platform/ui/Form.h"
#include "shell/DadosConsulta.h"

#include <optional>

class QLabel;
class QPushButton;
class TDateEditEx;
class TEditEx;
class TServicoCaptcha;

// The CPF look-up: the person's birth date and the revenue site's captcha; "Consultar" runs the
// query, and every try, good or bad, brings a new captcha. Closes with mrOk and the person's data
// in fDados, or with mrCancel ("Cancelar"). The captcha picture is shown from memory.
class TfrmConsultaCPF : public TForm {
    Q_OBJECT
public:
    TfrmConsultaCPF(QWidget *parent, TServicoCaptcha &servico);

    // Runs the dialog for the CPF: the data when the operator got them, nothing when he gave up.
    static std::optional<TDadosCPF> Executar(QWidget *parent, TServicoCaptcha &servico, const QString &cpf);

    QString fCpf;
    TDadosCPF fDados;

    TDateEditEx *edtDataNascimento;
    QLabel *imgCaptcha;
    QLabel *lblAtualizarCaptcha;
    TEditEx *edtCaptcha;
    QPushButton *btnConsultar;
    QPushButton *btnCancelar;

    void btnConsultarClick();
    void CarregarCaptcha();
    // The birth date typed; null while the editor is empty.
    QDate DataNascimento() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    TServicoCaptcha &fServico;
};
