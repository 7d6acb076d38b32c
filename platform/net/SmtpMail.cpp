#include "platform/net/SmtpMail.h"

#include "platform/net/SmtpSession_p.h"
#include "platform/os/Clock.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QSysInfo>
#include <QUrl>
#include <QUuid>

#include <cstdlib>

namespace {

constexpr qsizetype EncodedWordBytes = 39;  // 52 base64 characters: "Subject: " and one word fit in 78

// A message or account that cannot be used; the text is the reason given back.
struct Refusal {
    QString text;
};

bool isPrintableAscii(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E) return false;
    return true;
}

// An address goes into MAIL FROM / RCPT TO and into the headers as it is: anything that could
// end the command or the header, or start another address, is refused.
QByteArray checkedAddress(const QString &address)
{
    bool valid = address.contains(QLatin1Char('@'));
    for (const QChar c : address) {
        const char16_t u = c.unicode();
        if (u <= 0x20 || u >= 0x7F || u == '<' || u == '>' || u == ',' || u == ';' || u == '"') valid = false;
    }
    if (!valid) throw Refusal{QStringLiteral("Endereço de email inválido: \"%1\"").arg(address)};
    return address.toLatin1();
}

// RFC 2047 words of UTF-8 in base64, folded onto continuation lines; no character is split.
QByteArray encodedWords(const QString &text)
{
    QByteArray out, chunk;
    const auto flush = [&] {
        if (chunk.isEmpty()) return;
        if (!out.isEmpty()) out += "\r\n ";
        out += "=?UTF-8?B?" + chunk.toBase64() + "?=";
        chunk.clear();
    };
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray character = text.mid(i, n).toUtf8();
        if (chunk.size() + character.size() > EncodedWordBytes) flush();
        chunk += character;
        i += n;
    }
    flush();
    return out;
}

// Short plain ASCII goes as it is; anything else (accents, line breaks) as encoded words, so a
// value can never add a header of its own.
QByteArray headerText(const QString &text)
{
    if (isPrintableAscii(text) && text.size() <= 70) return text.toLatin1();
    return encodedWords(text);
}

QByteArray quoted(const QString &text)
{
    QString q = text;
    q.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return '"' + q.toLatin1() + '"';
}

QByteArray mailbox(const MailAddress &a)
{
    const QByteArray address = checkedAddress(a.address);
    if (a.name.isEmpty()) return address;
    const QByteArray name = isPrintableAscii(a.name) && a.name.size() <= 60 ? quoted(a.name) : encodedWords(a.name);
    return name + " <" + address + '>';
}

QByteArray dateHeader(const QDateTime &moment)
{
    const int minutes = moment.offsetFromUtc() / 60;
    const QString zone = QString::asprintf("%c%02d%02d", minutes < 0 ? '-' : '+', std::abs(minutes) / 60, std::abs(minutes) % 60);
    return (QLocale::c().toString(moment, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")) + zone).toLatin1();
}

// RFC 2045 quoted-printable over UTF-8; every line break of the text becomes CRLF.
QByteArray quotedPrintable(const QString &text)
{
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QList<QByteArray> lines = normalised.toUtf8().split('\n');
    QByteArray out;
    for (qsizetype l = 0; l < lines.size(); ++l) {
        if (l > 0) out += "\r\n";
        const QByteArray &line = lines[l];
        int width = 0;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const uchar b = uchar(line[i]);
            const bool blankAtEnd = (b == ' ' || b == '\t') && i + 1 == line.size();
            const bool literal = (b >= 33 && b <= 126 && b != '=') || ((b == ' ' || b == '\t') && !blankAtEnd);
            const QByteArray token = literal ? QByteArray(1, char(b)) : '=' + QByteArray::number(b, 16).toUpper().rightJustified(2, '0');
            if (width + token.size() > 75) {
                out += "=\r\n";
                width = 0;
            }
            out += token;
            width += int(token.size());
        }
    }
    return out;
}

QByteArray base64Lines(const QByteArray &data)
{
    const QByteArray encoded = data.toBase64();
    QByteArray out;
    for (qsizetype i = 0; i < encoded.size(); i += 76) out += encoded.mid(i, 76) + "\r\n";
    return out;
}

QString withoutControls(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("[\\x00-\\x1F\\x7F]")));
    return text;
}

// Both the old name parameter and the RFC 2231 form, so every mail reader shows the file name.
QByteArray attachmentPart(const MailAttachment &a)
{
    const QString fileName = withoutControls(a.fileName);
    QByteArray nameParam, fileNameParam;
    if (isPrintableAscii(fileName)) {
        nameParam = "name=" + quoted(fileName);
        fileNameParam = "filename=" + quoted(fileName);
    } else {
        nameParam = "name=\"=?UTF-8?B?" + fileName.toUtf8().toBase64() + "?=\"";
        fileNameParam = "filename*=UTF-8''" + fileName.toUtf8().toPercentEncoding();
    }
    QByteArray part = "Content-Type: " + withoutControls(a.contentType).toLatin1() + "; " + nameParam + "\r\n";
    part += QByteArray(a.inlineDisposition ? "Content-Disposition: inline; " : "Content-Disposition: attachment; ") + fileNameParam + "\r\n";
    if (!a.description.isEmpty()) part += "Content-Description: " + headerText(a.description) + "\r\n";
    part += "Content-Transfer-Encoding: base64\r\n\r\n";
    part += a.content.isEmpty() ? QByteArray("\r\n") : base64Lines(a.content);
    return part;
}

QByteArray uniqueToken()
{
    return QUuid::createUuid().toByteArray(QUuid::Id128);
}

QByteArray composeMail(const MailMessage &m)
{
    if (m.to.isEmpty()) throw Refusal{QStringLiteral("Nenhum destinatário informado.")};
    const QByteArray from = mailbox(m.from);
    QList<QByteArray> to;
    for (const MailAddress &a : m.to) to << mailbox(a);
    const QByteArray senderDomain = checkedAddress(m.from.address).split('@').last();

    QByteArray mail = "Date: " + dateHeader(Clock::Now()) + "\r\n";
    mail += "From: " + from + "\r\n";
    mail += "To: " + to.join(",\r\n ") + "\r\n";
    mail += "Subject: " + headerText(m.subject) + "\r\n";
    mail += "Message-ID: <" + uniqueToken() + '@' + senderDomain + ">\r\n";
    mail += "MIME-Version: 1.0\r\n";

    const QByteArray text = quotedPrintable(m.body);
    const QByteArray textHeaders = "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\n";
    if (m.attachments.isEmpty()) return mail + textHeaders + text + (text.endsWith("\r\n") ? "" : "\r\n");

    // "=_" never occurs in quoted-printable or base64, so the boundary cannot occur in a part.
    const QByteArray boundary = "=_nerp_" + uniqueToken();
    mail += "Content-Type: multipart/mixed;\r\n boundary=\"" + boundary + "\"\r\n\r\n";
    mail += "--" + boundary + "\r\n" + textHeaders + text + "\r\n";
    for (const MailAttachment &a : m.attachments) mail += "--" + boundary + "\r\n" + attachmentPart(a);
    mail += "--" + boundary + "--\r\n";
    return mail;
}

// The server's name in ASCII, as the socket and the certificate check take it.
QString serverHost(const SmtpAccount &account)
{
    const QString host = account.host.trimmed();
    if (host.isEmpty()) throw Refusal{QStringLiteral("Servidor SMTP não informado.")};
    QByteArray ace = QUrl::toAce(host);
    if (ace.isEmpty() && isPrintableAscii(host)) ace = host.toLatin1();  // an IPv6 address
    static const QRegularExpression hostChars(QStringLiteral("^[A-Za-z0-9._:-]+$"));
    if (!hostChars.match(QString::fromLatin1(ace)).hasMatch())
        throw Refusal{QStringLiteral("Servidor SMTP inválido: \"%1\"").arg(host)};
    if (account.port < 1 || account.port > 65535)
        throw Refusal{QStringLiteral("Porta SMTP inválida: %1").arg(account.port)};
    return QString::fromLatin1(ace);
}

QByteArray helloName()
{
    static const QRegularExpression nameChars(QStringLiteral("^[A-Za-z0-9.-]+$"));
    const QString name = QSysInfo::machineHostName();
    return nameChars.match(name).hasMatch() ? name.toLatin1() : QByteArray("localhost");
}

}  // namespace

QString SmtpStepText(SmtpStep step)
{
    switch (step) {
    case SmtpStep::None:
        return QStringLiteral("preparo do envio");
    case SmtpStep::Connect:
        return QStringLiteral("conexão");
    case SmtpStep::Greeting:
        return QStringLiteral("saudação do servidor");
    case SmtpStep::Hello:
        return QStringLiteral("apresentação (EHLO)");
    case SmtpStep::StartTls:
        return QStringLiteral("início do TLS (STARTTLS)");
    case SmtpStep::TlsHandshake:
        return QStringLiteral("negociação TLS");
    case SmtpStep::Login:
        return QStringLiteral("login (AUTH)");
    case SmtpStep::Sender:
        return QStringLiteral("remetente (MAIL FROM)");
    case SmtpStep::Recipient:
        return QStringLiteral("destinatário (RCPT TO)");
    case SmtpStep::Data:
        return QStringLiteral("início da mensagem (DATA)");
    case SmtpStep::Message:
        return QStringLiteral("envio da mensagem");
    }
    return QString();
}

SmtpResult SendMail(const SmtpAccount &account, const MailMessage &message)
{
    SmtpEnvelope envelope;
    try {
        envelope.host = serverHost(account);
        envelope.content = composeMail(message);
        envelope.from = checkedAddress(message.from.address);
        for (const MailAddress &a : message.to) envelope.recipients << checkedAddress(a.address);
    } catch (const Refusal &r) {
        return {false, SmtpFailure::Unusable, r.text};
    }
    envelope.helloName = helloName();
    return RunSmtpSession(account, envelope);
}
