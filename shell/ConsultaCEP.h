#pragma once

#include "data/ReturnRecords.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <optional>

class TFDConnection;

// One address of a postal code.
struct TEnderecoCEP {
    QString Logradouro;
    QString Bairro;
    QString Cidade;
    QString Uf;
    QString Ibge;  // the municipality's IBGE code; empty when the service gave none
};

using TRetornoConsultaCep = TReturnValue<QList<TEnderecoCEP>>;

// The postal-code look-up of the customer register. It may run on any thread, one search on each
// at a time.
class TConsultaCEP {
public:
    virtual ~TConsultaCEP() = default;
    // The addresses of the postal code (8 digits, mask ignored); an empty list when it has none.
    // The settings are read on the connection; Parada, when set, ends the search early, failed.
    virtual TRetornoConsultaCep Buscar(TFDConnection &conexao, const QString &cep, const std::atomic<bool> *Parada = nullptr) = 0;
};

// The web-service account's client, reading the settings CEP/URL, CEP/Usuario and CEP/Senha (the
// password kept with the settings cipher, deciphered only to be sent) at every search. The account
// goes only over https, or to this machine.
class TConsultaCEPCurl : public TConsultaCEP {
public:
    TRetornoConsultaCep Buscar(TFDConnection &conexao, const QString &cep, const std::atomic<bool> *Parada = nullptr) override;

    QString CaFile;  // certificates trusted instead of the system's (tests, a private CA)
    int TempoLimiteMs = 20000;
};

// The wire form of the service, ours (no service's own form is known here): a GET of the address
// followed by "?cep=" and the 8 digits, the account as HTTP basic authentication, and an answer
//     {"enderecos": [{"logradouro": "...", "bairro": "...", "cidade": "...", "uf": "SP",
//                     "ibge": "3550308"}]}
// The stand-ins of the tests and of the demo build their answers with MontarRespostaCEP.
QString EnderecoConsultaCEP(const QString &url, const QString &cep);
QByteArray MontarRespostaCEP(const QList<TEnderecoCEP> &enderecos);
// The addresses of an answer, cut to the person's columns (street and district 100, city 60),
// the state only as two letters and the IBGE code only as 7 digits; nothing when it is no answer.
std::optional<QList<TEnderecoCEP>> LerRespostaCEP(const QByteArray &corpo);
