/*
 * Guards the captcha dialog: the stored digits are checked first, then the dialog's answer or
 * refusal is turned into the caller's result record.
 */
#include "shell/ConsultaCPF.h"

#include <QRegularExpression>

void TConsultaCPF::SetCPF(const QString &cpf) { fCpf = LimparDocumento(cpf); }

void TConsultaCPF::GetDados(TRetornoConsultaCpf &resultado)
{
    // Cleared first because the failure paths below set only the message and leave the rest as it
    // is.
    resultado.Clear();
    static const QRegularExpression cpf(QStringLiteral("^[0-9]{11}$"));
    if (!cpf.match(fCpf).hasMatch()) {
        resultado.Mensage = QStringLiteral("CPF/CNPJ inválido.");
        return;
    }
    if (!ConsultaCaptcha) {
        resultado.Mensage = QStringLiteral("Consulta de CPF indisponível.");
        return;
    }
    if (std::optional<TDadosCPF> dados = ConsultaCaptcha(fCpf))
        resultado = TRetornoConsultaCpf::Sucesso(*dados);
    else
        resultado.Mensage = QStringLiteral("Consulta cancelada");
}
