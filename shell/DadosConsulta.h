#pragma once

#include "platform/values/Currency.h"
#include "platform/values/DateTime.h"

#include <QString>

// What the CNPJ and CPF look-ups bring back for the customer register.

// How far a CNPJ look-up got: nothing obtained, the web service gave nothing usable (the captcha
// query is next), or data obtained.
enum class TStatusConsulta { SemDados = 0, ConsultaAcbr = 1, OK = 2 };

// A company's registration. A fresh record is the initial state of every look-up: empty, zero,
// and Brazil as the country.
struct TDadosCnpj {
    QString Status;
    QString Situacao;
    TDateTime DataSituacao;
    QString Tipo;
    QString Porte;
    Currency CapitalSocial;
    QString Cnpj;
    QString RazaoSocial;
    QString NomeFantasia;
    QString CodPais = QStringLiteral("1058");
    QString Pais = QStringLiteral("Brasil");
    QString CodCidade;
    QString Uf;
    QString Municipio;
    QString Bairro;
    QString Logradouro;
    QString Numero;
    QString Complemento;
    QString Cep;
    QString Telefone;
    QString Email;
    TDateTime Abertura;
    QString NaturezaJuridica;
    QString MotivoSituacao;
    QString SituacaoEspecial;
    TDateTime DataSituacaoEspecial;
};

// A person's registration, as the revenue's CPF query gives it (all text).
struct TDadosCPF {
    QString RazaoSocial;
    QString Situacao;
    QString Emissao;
    QString CodControle;
    QString DigitoVerif;
    QString DataInscricao;
    QString DataNasc;
};

// The most a look-up service's answer may hold: a registration is a few kilobytes, and a larger
// answer is refused in the transfer, before it fills the station's memory.
constexpr qint64 TamanhoMaximoResposta = 1024 * 1024;

// A document typed with its mask: without blanks, points, slashes and dashes.
QString LimparDocumento(const QString &documento);
// A message of a look-up, cut to 500 characters.
QString MensagemConsulta(const QString &texto);
