/*
 * Imitates the captcha service in memory: it draws plain pictures, records each query and answers
 * by comparing the captcha with CaptchaCerto.
 */
#include "CaptchaFalso.h"

#include <QBuffer>
#include <QImage>

QByteArray TCaptchaFalso::Captcha()
{
    ++Captchas;
    QImage figura(120, 40, QImage::Format_RGB32);
    // The blue value drops by one per picture, 254 for the first and 253 for the second, so a
    // reloaded captcha can be told from the previous one.
    figura.fill(QColor(200, 220, 255 - Captchas));
    QByteArray png;
    QBuffer saida(&png);
    saida.open(QIODevice::WriteOnly);
    figura.save(&saida, "PNG");
    return png;
}

TReturnCustom<TDadosCnpj> TCaptchaFalso::ConsultarCNPJ(const QString &cnpj, const QString &captcha)
{
    // Recorded before the captcha is judged, so refused queries are listed too.
    Consultas << cnpj + QLatin1Char(' ') + captcha;
    return captcha == CaptchaCerto ? TReturnCustom<TDadosCnpj>::Sucesso(DadosCnpj) : TReturnCustom<TDadosCnpj>::Falha(QStringLiteral("Captcha inválido"));
}

TReturnCustom<TDadosCPF> TCaptchaFalso::ConsultarCPF(const QString &cpf, const QString &dataNascimento, const QString &captcha)
{
    Consultas << cpf + QLatin1Char(' ') + dataNascimento + QLatin1Char(' ') + captcha;
    return captcha == CaptchaCerto ? TReturnCustom<TDadosCPF>::Sucesso(DadosCpf) : TReturnCustom<TDadosCPF>::Falha(QStringLiteral("Captcha inválido"));
}
