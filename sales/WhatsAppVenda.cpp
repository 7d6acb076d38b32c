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
    TReturnString r;
    r.Clear();
    if (UrlEnvio.isEmpty()) {
        r.Mensage = QStringLiteral("O endereço de envio de arquivos (InfoGeral/UrlEnvioArquivo) não está configurado.");
        return r;
    }
    if (!SecureOrLoopback(UrlEnvio)) {
        r.Mensage = QStringLiteral("O endereço de envio de arquivos deve ser https: ") + UrlEnvio;
        return r;
    }
    QFile arquivo(Arquivo);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        r.Mensage = QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(Arquivo, arquivo.errorString());
        return r;
    }
    HttpOptions opcoes;
    opcoes.headers = {{"Accept", "application/json, text/plain; q=0.9, text/html;q=0.8"}, {"Accept-Charset", "UTF-8, *;q=0.8"}};
    const HttpResult resposta = HttpPostForm(
        UrlEnvio, {}, {{QStringLiteral("file"), QFileInfo(Arquivo).fileName(), QStringLiteral("application/pdf"), arquivo.readAll()}},
        opcoes);
    if (resposta.status == 0) throw Exception(resposta.error);
    r.Mensage = QString::fromUtf8(resposta.body);
    if (resposta.status < 200 || resposta.status > 299) return r;
    const QString link = QJsonDocument::fromJson(resposta.body).object().value(QStringLiteral("url")).toString();
    const QUrl url(link, QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (esquema != QLatin1String("https") && esquema != QLatin1String("http"))) return r;
    r.Value = link;
    r.Mensage.clear();
    r.HasError = false;
    return r;
}

QString MensagemPropostaWhatsApp(const QString &Link)
{
    return QStringLiteral("Olá ! Sua proposta de orçamento está disponível para visualização e download, verifique no link: ") + Link;
}

QUrl LinkPropostaWhatsApp(const QString &UrlChat, const QString &Celular, const QString &Link)
{
    QString base = UrlChat;
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    QUrl url(base + QStringLiteral("/55") + SomenteNumeros(Celular, QString()));
    url.setQuery(QStringLiteral("&text=") + QString::fromLatin1(QUrl::toPercentEncoding(MensagemPropostaWhatsApp(Link))),
                 QUrl::StrictMode);
    return url;
}
