#pragma once

#include "shell/DadosConsulta.h"
#include "shell/forms/frmCaptcha.h"

#include <QDate>
#include <optional>

class TDateEditEx;

// The CPF look-up: the person's birth date and the revenue site's captcha; "Consultar" runs the
// query, and every try, good or bad, brings a new captcha. Closes with mrOk and the person's data
// in fDados, or with mrCancel ("Cancelar").
class TfrmConsultaCPF : public TfrmCaptcha {
    Q_OBJECT
public:
    TfrmConsultaCPF(QWidget *parent, TServicoCaptcha &servico);

    // Runs the dialog for the CPF: the data when the operator got them, nothing when he gave up.
    static std::optional<TDadosCPF> Executar(QWidget *parent, TServicoCaptcha &servico, const QString &cpf);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void btnConsultarClick();
    // The birth date typed; null while the editor is empty.
    QDate DataNascimento() const;

    QString fCpf;
    TDadosCPF fDados;
    TDateEditEx *edtDataNascimento;
    QPushButton *btnConsultar;
    QPushButton *btnCancelar;
};
