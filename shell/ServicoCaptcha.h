#pragma once

#include "data/ReturnRecords.h"
#include "shell/DadosConsulta.h"

#include <QByteArray>
#include <QString>

// The revenue site's queries behind a captcha, for the CNPJ and CPF dialogs. No service of this
// kind can be reached from the station, so it has none; tests script one.
class TServicoCaptcha {
public:
    virtual ~TServicoCaptcha() = default;
    // The picture of a fresh captcha, as PNG bytes.
    virtual QByteArray Captcha() = 0;
    virtual TReturnCustom<TDadosCnpj> ConsultarCNPJ(const QString &cnpj, const QString &captcha) = 0;
    // The birth date as "dd/MM/yyyy".
    virtual TReturnCustom<TDadosCPF> ConsultarCPF(const QString &cpf, const QString &dataNascimento, const QString &captcha) = 0;
};
