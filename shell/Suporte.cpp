/*
 * Builds the link that opens a support chat with a greeting already written. LinkSuporte gathers
 * the number from the settings and the company from the database, then hands them to LinkWhatsApp,
 * which only composes text and needs no connection. A missing number is replaced by the default
 * and stored on the way.
 */
#include "shell/Suporte.h"

#include "foundation/ConfigInfoGeral.h"
#include "platform/db/Query.h"


namespace {
// The encoded bytes are plain ASCII, so Latin-1 loses nothing: "A&B" becomes "A%26B" and "ã"
// becomes "%C3%A3".
QString valorDaUrl(const QString &valor) { return QString::fromLatin1(QUrl::toPercentEncoding(valor)); }
}  // namespace

QString NumeroSuportePadrao() { return QStringLiteral(NERP_SUPORTE_WHATSAPP); }

QUrl LinkWhatsApp(const QString &numero, const QString &razaoSocial, const QString &cnpj)
{
    const QString texto = QStringLiteral("Olá, sou da empresa: *") + razaoSocial + QStringLiteral("* de CNPJ: *") + cnpj +
                          QStringLiteral("*. Gostaria de tirar uma dúvida.");
    // Encoded here, value by value: QUrlQuery would leave "+" as it is, which the other end
    // reads as a blank.
    QUrl url(QStringLiteral(NERP_WHATSAPP_ENVIO));
    // The text is already encoded, so it is parsed strictly instead of having its percent signs
    // corrected. A number 1234 gives "phone=551234".
    url.setQuery(QStringLiteral("phone=") + valorDaUrl(QStringLiteral("55") + numero) + QStringLiteral("&text=") + valorDaUrl(texto),
                 QUrl::StrictMode);
    return url;
}

QUrl LinkSuporte(TFDConnection &conexao)
{
    QString numero = TConfigInfoGeral::Ler(conexao).WhatsApp.trimmed();
    if (numero.isEmpty() || numero == QLatin1String("0")) {
        numero = NumeroSuportePadrao();
        // The caller's transaction decides whether this write stays; the link below uses the
        // number either way.
        GravarConfig(&TConfigInfoGeral::WhatsApp, numero, false, conexao);
    }
    TFDQuery q(&conexao);
    q.SQL.Add(QStringLiteral("SELECT"));
    q.SQL.Add(QStringLiteral(" razaoSocial,"));
    q.SQL.Add(QStringLiteral(" cnpj"));
    q.SQL.Add(QStringLiteral("FROM empresa"));
    q.Open();
    return LinkWhatsApp(numero, q.FieldByName(QStringLiteral("razaoSocial")).GetAsString(),
                        q.FieldByName(QStringLiteral("cnpj")).GetAsString());
}
