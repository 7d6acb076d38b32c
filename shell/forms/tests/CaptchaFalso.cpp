#include "CaptchaFalso.h"

#include <QBuffer>
#include <QImage>

QByteArray TCaptchaFalso::Captcha()
{
    ++Captchas;
    QImage figura(120, 40, QImage::Format_RGB32);
    figura.fill(QColor(200, 220, 255 - Captchas));
    QByteArray png;
    QBuffer saida(&png);
    saida.open(QIODevice::WriteOnly);
    figura.save(&saida, "PNG");
    return png;
}

TReturnCustom<TDadosCnpj> TCaptchaFalso::ConsultarCNPJ(const QString &cnpj, const QString &captcha)
{
    Consultas << cnpj + QLatin1Char(' ') + captcha;
    TReturnCustom<TDadosCnpj> r;
    if (captcha == CaptchaCerto) {
        r.Value = DadosCnpj;
        r.HasError = false;
    } else {
        r.Mensage = QStringLiteral("Captcha inválido");
    }
    return r;
}

TReturnCustom<TDadosCPF> TCaptchaFalso::ConsultarCPF(const QString &cpf, const QString &dataNascimento, const QString &captcha)
{
    Consultas << cpf + QLatin1Char(' ') + dataNascimento + QLatin1Char(' ') + captcha;
    TReturnCustom<TDadosCPF> r;
    if (captcha == CaptchaCerto) {
        r.Value = DadosCpf;
        r.HasError = false;
    } else {
        r.Mensage = QStringLiteral("Captcha inválido");
    }
    return r;
}
