#pragma once

#include "data/ReturnRecords.h"
#include "shell/DadosConsulta.h"

#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class TConsultaWeb;
class TFDConnection;

using TRetornoConsultaCnpj = TReturnCustomStatus<TDadosCnpj, TStatusConsulta>;

// The CNPJ look-up of the customer register: first the public CNPJ web service named by the
// setting ConsultaCNPJ/URL (JSON over https, or to this machine), and when it gives nothing usable
// the captcha query of the revenue site, when the station has one; then the municipality's IBGE
// code from table cidades. Everything the answers carry is outside input: texts are cut to the
// columns they go to, the state and postal code kept only in their forms, messages cut to 500
// characters. Nothing is raised: every failure comes back in the result. The web query and the
// city code may run on any thread, on a connection of that thread; the captcha query shows a
// dialog, so it runs on the window's.
class TConsultaCNPJ {
public:
    // The limit of the whole web request.
    static constexpr int TempoLimitePadraoMs = 20000;

    explicit TConsultaCNPJ(TFDConnection &conector);
    ~TConsultaCNPJ();

    // Keeps the text without blanks, points, slashes and dashes.
    void SetCNPJ(const QString &cnpj);
    // Runs the look-up: ConsultarServico, the captcha query when the service gave nothing usable
    // (status ConsultaAcbr), then Completar.
    void GetDados(TRetornoConsultaCnpj &resultado);
    // The web service's answer. A CNPJ that is not 14 letters or digits fails with "CPF/CNPJ
    // inválido." before anything is asked.
    void ConsultarServico(TRetornoConsultaCnpj &resultado);
    // The revenue site's captcha query in place of the service's answer; nothing when the station
    // has none.
    void ConsultarCaptcha(TRetornoConsultaCnpj &resultado);
    // Data obtained: cut to the columns and given the municipality's IBGE code, or failed.
    void Completar(TRetornoConsultaCnpj &resultado);
    // Whether the last look-up failed because the web service did not answer in time.
    bool TempoEsgotado() const { return fTempoEsgotado; }

    // The web client (not owned); until one is given, the libcurl client.
    void SetConsultaWeb(TConsultaWeb *web) { fWeb = web; }
    int TempoLimiteMs = TempoLimitePadraoMs;
    // When set, the web request ends as soon as it is (not owned).
    const std::atomic<bool> *Parada = nullptr;
    // Whether the workstation is on a network, when the caller asked already: the operating
    // system answers on the window's thread only. Unset, the web client is asked.
    std::optional<bool> Internet;
    // The captcha query: the dialog over the revenue site's query; the data when the operator got
    // them, nothing when he gave up. Unset (the station has none): the web service's message
    // stands.
    std::function<std::optional<TDadosCnpj>(const QString &cnpj)> ConsultaCaptcha;

private:
    void ConsultarWeb(TRetornoConsultaCnpj &r);
    void LerResposta(const QByteArray &corpo, TRetornoConsultaCnpj &r);
    void BuscarCodigoCidade(TRetornoConsultaCnpj &r);

    TFDConnection &fConector;
    QString fCnpj;
    bool fTempoEsgotado = false;
    TConsultaWeb *fWeb = nullptr;
    std::unique_ptr<TConsultaWeb> fWebPadrao;
};

// Cuts what a look-up brought to the person's columns: names and address parts to 100, numero to
// 10, email to 150, the municipality to 60; the state only as two letters and the postal code
// only as 8 digits (else empty); the telephone as the digits of its first number, at most 11.
void AjustarAosCampos(TDadosCnpj &dados);
