#pragma once

#include "shell/ServicoCaptcha.h"

#include <QStringList>

// A scripted stand-in for the revenue site's captcha queries: each captcha is a small PNG, and a
// query succeeds with the data given when its captcha is the expected one.
class TCaptchaFalso : public TServicoCaptcha {
public:
    QByteArray Captcha() override;
    TReturnCustom<TDadosCnpj> ConsultarCNPJ(const QString &cnpj, const QString &captcha) override;
    TReturnCustom<TDadosCPF> ConsultarCPF(const QString &cpf, const QString &dataNascimento, const QString &captcha) override;

    QString CaptchaCerto = QStringLiteral("xK7p2");
    TDadosCnpj DadosCnpj;
    TDadosCPF DadosCpf;
    int Captchas = 0;       // pictures handed out
    QStringList Consultas;  // one line per query: the document, the birth date (CPF) and the captcha
};
