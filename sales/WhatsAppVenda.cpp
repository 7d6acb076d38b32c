/*
 * Uploads a document over HTTP to get a public link for it, then builds a chat address whose text
 * carries that link. The two halves meet only through the caller: the Value of a good
 * EnviarArquivo is what LinkPropostaWhatsApp takes as Link. Both addresses are read from the
 * settings and handed in as arguments, so the upload and the link building touch no database.
 */
#include "sales/WhatsAppVenda.h"

#include "foundation/ConfigInfoGeral.h"
#include "foundation/TextUtils.h"
#include "platform/net/HttpClient.h"
#include "platform/values/Exception.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

QString UrlEnvioArquivo(TFDConnection &conexao)
{
    return TConfigInfoGeral::Ler(conexao).UrlEnvioArquivo.trimmed();
}

QString UrlWhatsApp(TFDConnection &conexao)
{
    return TConfigInfoGeral::Ler(conexao).UrlWhatsApp.trimmed();
}

TReturnString EnviarArquivo(const QString &Arquivo, const QString &UrlEnvio)
{
    if (UrlEnvio.isEmpty())
        return TReturnString::Falha(QStringLiteral("O endereço de envio de arquivos (InfoGeral/UrlEnvioArquivo) não está configurado."));
    if (!SecureOrLoopback(UrlEnvio))
        return TReturnString::Falha(QStringLiteral("O endereço de envio de arquivos deve ser https: ") + UrlEnvio);
    QFile arquivo(Arquivo);
    if (!arquivo.open(QIODevice::ReadOnly))
        return TReturnString::Falha(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(Arquivo, arquivo.errorString()));
    HttpOptions opcoes;
    opcoes.headers = {{"Accept", "application/json, text/plain; q=0.9, text/html;q=0.8"}, {"Accept-Charset", "UTF-8, *;q=0.8"}};
    const HttpResult resposta = HttpPostForm(
        UrlEnvio, {}, {{QStringLiteral("file"), QFileInfo(Arquivo).fileName(), QStringLiteral("application/pdf"), arquivo.readAll()}},
        opcoes);
    // Status 0 must be caught before the range test below, which would return it as an ordinary
    // refusal. Callers thus handle both a returned failure and an exception.
    if (resposta.status == 0) throw Exception(resposta.error);
    // The server's answer is the reason when it sends no usable link.
    const auto recusa = TReturnString::Falha(QString::fromUtf8(resposta.body));
    if (resposta.status < 200 || resposta.status > 299) return recusa;
    // A body that is not JSON, or has no "url" string, gives an empty link, which the validity
    // test below refuses.
    const QString link = QJsonDocument::fromJson(resposta.body).object().value(QStringLiteral("url")).toString();
    const QUrl url(link, QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    // The host test stops a relative link such as "files/a.pdf", which parses as valid.
    if (!url.isValid() || url.host().isEmpty() || (esquema != QLatin1String("https") && esquema != QLatin1String("http"))) return recusa;
    return TReturnString::Sucesso(link);
}

QString MensagemPropostaWhatsApp(const QString &Link, bool PreVenda)
{
    const QString documento = PreVenda ? QStringLiteral("Sua pré-venda está") : QStringLiteral("Sua proposta de orçamento está");
    return QStringLiteral("Olá ! ") + documento + QStringLiteral(" disponível para visualização e download, verifique no link: ") + Link;
}

QUrl LinkPropostaWhatsApp(const QString &UrlChat, const QString &Celular, const QString &Link, bool PreVenda)
{
    QString base = UrlChat;
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    QUrl url(base + QStringLiteral("/55") + SomenteNumeros(Celular, QString()));
    // The text is already encoded, and an "&" in the link stays "%26"; setting it as decoded text
    // would make that "%2526".
    url.setQuery(QStringLiteral("&text=") + QString::fromLatin1(QUrl::toPercentEncoding(MensagemPropostaWhatsApp(Link, PreVenda))),
                 QUrl::StrictMode);
    return url;
}
