#pragma once

#include "data/ReturnRecords.h"
#include "shell/DadosConsulta.h"

#include <QString>
#include <functional>
#include <optional>

using TRetornoConsultaCpf = TReturnCustom<TDadosCPF>;

// The CPF look-up of the customer register: always the revenue site's query behind a captcha
// dialog, with the person's birth date. Nothing is raised: every failure comes back in the result.
class TConsultaCPF {
public:
    // Keeps the text without blanks, points, slashes and dashes.
    void SetCPF(const QString &cpf);
    // Runs the dialog. A CPF that is not 11 digits fails with "CPF/CNPJ inválido." before it opens;
    // a station without the captcha query gives "Consulta de CPF indisponível.".
    void GetDados(TRetornoConsultaCpf &resultado);

    // The captcha dialog: the data when the operator got them, nothing when he gave up.
    std::function<std::optional<TDadosCPF>(const QString &cpf)> ConsultaCaptcha;

private:
    QString fCpf;
};
