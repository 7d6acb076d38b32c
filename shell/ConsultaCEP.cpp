/*
 * Looks up the addresses of a postal code over HTTP and turns each outcome into a result record.
 * Buscar checks the code, reads the settings, adds the account when there is one, sends the
 * request to the address from EnderecoConsultaCEP and hands the body to LerRespostaCEP.
 * MontarRespostaCEP writes the same JSON that LerRespostaCEP reads, so the two must change
 * together.
 */
#include "shell/ConsultaCEP.h"

#include "foundation/CifraConfig.h"
#include "foundation/ConfigConsultas.h"
#include "foundation/ConfigIni.h"
#include "foundation/SegredoConfig.h"
#include "foundation/TextUtils.h"
#include "platform/net/HttpClient.h"
#include "shell/DadosConsulta.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace {

// A missing key or a value that is not a string gives an empty text, not an error.
QString Texto(const QJsonObject &o, const char *chave, int tamanho) { return o.value(QLatin1String(chave)).toString().trimmed().left(tamanho); }

// All or nothing: a text that does not match is dropped whole, never shortened to fit.
QString SoSe(const QString &texto, const QRegularExpression &forma) { return forma.match(texto).hasMatch() ? texto : QString(); }

}  // namespace

QString EnderecoConsultaCEP(const QString &url, const QString &cep)
{
    QUrl u(url.trimmed());
    QUrlQuery consulta(u);
    // A cep already in the configured address is replaced while other parameters stay:
    // "?x=1&cep=2" becomes "?x=1&cep=01310100".
    consulta.removeAllQueryItems(QStringLiteral("cep"));
    consulta.addQueryItem(QStringLiteral("cep"), cep);
    u.setQuery(consulta);
    return u.toString(QUrl::FullyEncoded);
}

QByteArray MontarRespostaCEP(const QList<TEnderecoCEP> &enderecos)
{
    QJsonArray lista;
    for (const TEnderecoCEP &e : enderecos)
        lista.append(QJsonObject{{QStringLiteral("logradouro"), e.Logradouro},
                                 {QStringLiteral("bairro"), e.Bairro},
                                 {QStringLiteral("cidade"), e.Cidade},
                                 {QStringLiteral("uf"), e.Uf},
                                 {QStringLiteral("ibge"), e.Ibge}});
    return QJsonDocument(QJsonObject{{QStringLiteral("enderecos"), lista}}).toJson(QJsonDocument::Compact);
}

std::optional<QList<TEnderecoCEP>> LerRespostaCEP(const QByteArray &corpo)
{
    const QJsonDocument json = QJsonDocument::fromJson(corpo);
    // No value means the body is not an answer; an empty array is a valid answer without
    // addresses. Buscar reports the first as a failure and the second as a success.
    if (!json.isObject() || !json.object().value(QLatin1String("enderecos")).isArray()) return std::nullopt;
    static const QRegularExpression uf(QStringLiteral("^[A-Z]{2}$")), ibge(QStringLiteral("^[0-9]{7}$"));
    QList<TEnderecoCEP> enderecos;
    for (const QJsonValue &v : json.object().value(QLatin1String("enderecos")).toArray()) {
        // An element that is not an object reads as an empty one and still adds an address, with
        // all its fields empty.
        const QJsonObject o = v.toObject();
        TEnderecoCEP e;
        e.Logradouro = Texto(o, "logradouro", 100);
        e.Bairro = Texto(o, "bairro", 100);
        e.Cidade = Texto(o, "cidade", 60);
        e.Uf = SoSe(o.value(QLatin1String("uf")).toString().trimmed().toUpper(), uf);
        e.Ibge = SoSe(o.value(QLatin1String("ibge")).toString().trimmed(), ibge);
        enderecos << e;
    }
    return enderecos;
}

TRetornoConsultaCep TConsultaCEPCurl::Buscar(TFDConnection &conexao, const QString &cep, const std::atomic<bool> *Parada)
{
    auto r = TRetornoConsultaCep::Falha(QString());
    try {
        // "01310-100" becomes "01310100"; any other count of digits ends here, before settings or
        // network are touched.
        const QString digitos = SomenteNumeros(cep);
        if (digitos.size() != 8) {
            return TRetornoConsultaCep::Falha(QStringLiteral("CEP inválido."));
        }
        const TConfigCEP servico = TConfigCEP::Ler(conexao);
        const QString url = servico.URL.trimmed();
        if (url.isEmpty()) {
            return TRetornoConsultaCep::Falha(QStringLiteral("Serviço de consulta de CEP não configurado."));
        }
        const QString &usuario = servico.Usuario;
        const QString &senhaCifrada = servico.Senha;
        HttpOptions opcoes;
        opcoes.timeoutMs = TempoLimiteMs;
        opcoes.caFile = CaFile;
        opcoes.maxBodyBytes = TamanhoMaximoResposta;
        opcoes.stop = Parada;
        // Either half of the account is enough to send the header; with both empty the request
        // goes without authentication, and plain http is then accepted.
        if (!usuario.isEmpty() || !senhaCifrada.isEmpty()) {
            // Tested before the password is deciphered, because basic authentication only encodes
            // the account in base64 and does not hide it.
            if (!SecureOrLoopback(url)) {
                return TRetornoConsultaCep::Falha(QStringLiteral("A conta do serviço de CEP só pode ser enviada por https."));
            }
            const QString senha = DecifrarSegredo(senhaCifrada, ChaveConfig(), acGeral, QStringLiteral("CEP/Senha"));
            opcoes.headers << qMakePair(QByteArray("Authorization"), "Basic " + (usuario + QLatin1Char(':') + senha).toUtf8().toBase64());
        }
        const HttpResult h = HttpGet(EnderecoConsultaCEP(url, digitos), opcoes);
        if (!h.ok) {
            // Only the size error gets the prefix naming the look-up; other errors are passed on
            // as the client worded them.
            return TRetornoConsultaCep::Falha(MensagemConsulta(h.tooLarge ? QStringLiteral("Consulta de CEP: ") + h.error : h.error));
        }
        const std::optional<QList<TEnderecoCEP>> enderecos = LerRespostaCEP(h.body);
        if (!enderecos) {
            return TRetornoConsultaCep::Falha(QStringLiteral("Resposta inválida do serviço de CEP."));
        }
        r = TRetornoConsultaCep::Sucesso(*enderecos);
    } catch (const std::exception &e) {
        // Exceptions from the settings, the cipher or the request end here, so the caller only has
        // to look at the result.
        r = TRetornoConsultaCep::Falha(MensagemConsulta(QString::fromUtf8(e.what())));
    }
    return r;
}
