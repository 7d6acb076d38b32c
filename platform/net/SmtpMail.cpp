#include "platform/net/SmtpMail.h"

#include "platform/net/Curl_p.h"
#include "platform/os/Clock.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSysInfo>
#include <QUrl>
#include <QUuid>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

namespace {

constexpr int DefaultTimeoutSeconds = 60;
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

QByteArray serverUrl(const SmtpAccount &account)
{
    const QString host = account.host.trimmed();
    if (host.isEmpty()) throw Refusal{QStringLiteral("Servidor SMTP não informado.")};
    QByteArray ace = QUrl::toAce(host);
    if (ace.isEmpty() && isPrintableAscii(host)) ace = host.toLatin1();  // an IPv6 address
    static const QRegularExpression hostChars(QStringLiteral("^[A-Za-z0-9._:-]+$"));
    if (!hostChars.match(QString::fromLatin1(ace)).hasMatch())
        throw Refusal{QStringLiteral("Servidor SMTP inválido: \"%1\"").arg(host)};
    if (ace.contains(':')) ace = '[' + ace + ']';
    if (account.port < 1 || account.port > 65535)
        throw Refusal{QStringLiteral("Porta SMTP inválida: %1").arg(account.port)};

    static const QRegularExpression nameChars(QStringLiteral("^[A-Za-z0-9.-]+$"));
    QString ehlo = QSysInfo::machineHostName();
    if (!nameChars.match(ehlo).hasMatch()) ehlo = QStringLiteral("localhost");

    const QByteArray scheme = account.security == SmtpSecurity::ImplicitTls ? "smtps" : "smtp";
    return scheme + "://" + ace + ':' + QByteArray::number(account.port) + '/' + ehlo.toLatin1();
}

struct Reply {
    int code = 0;
    QByteArray enhanced;  // the enhanced status code ("5.3.4") when the server gives one
    QByteArray text;      // the lines after their codes, joined by blanks

    // As the operator may read it: no control characters.
    QString Text() const
    {
        static const QRegularExpression controls(QStringLiteral("[\\x00-\\x1F\\x7F]"));
        return QString::fromUtf8(text).remove(controls).trimmed();
    }
};

// The session as libcurl's debug output shows it, reduced to the step it is in and the server's
// replies. Of the client's lines only the command's verb is looked at, and nothing of them is
// kept: AUTH's arguments and the lines after it carry the user and the password.
struct Transcript {
    SmtpStep step = SmtpStep::Connect;
    bool inLogin = false;      // AUTH sent and not yet answered for good: the client's lines are its credentials
    Reply reading;             // the reply whose lines are coming in...
    int readingLines = 0;      // ...and how many of them came
    Reply refusal;             // the last reply that did not let its step go on (4xx, 5xx, or a code the step does not take)...
    SmtpStep refusedStep = SmtpStep::None;  // ...and the step it answered
    bool notSmtp = false;      // a line since the last command that is no reply line
    bool greeted = false;      // the server's first reply, its greeting, came

    void Sent(QByteArray line)
    {
        if (inLogin) return;
        while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
        const qsizetype blank = line.indexOf(' ');
        const QByteArray verb = (blank < 0 ? line : line.left(blank)).toUpper();
        static const QHash<QByteArray, SmtpStep> steps = {
            {"EHLO", SmtpStep::Hello}, {"HELO", SmtpStep::Hello}, {"STARTTLS", SmtpStep::StartTls}, {"AUTH", SmtpStep::Login},
            {"MAIL", SmtpStep::Sender}, {"RCPT", SmtpStep::Recipient}, {"DATA", SmtpStep::Data},
        };
        const auto known = steps.constFind(verb);
        if (known == steps.cend()) return;  // QUIT, after the outcome, changes nothing
        step = *known;
        inLogin = step == SmtpStep::Login;
        notSmtp = false;
        reading = {};
        readingLines = 0;
    }

    // "250-a", "250-b", "250 c": one reply of three lines.
    void Received(QByteArray line)
    {
        while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
        const QByteArray code = line.left(3);
        const char mark = line.size() > 3 ? line[3] : ' ';
        const bool digits = code.size() == 3 && std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!digits || (mark != ' ' && mark != '-') || (readingLines > 0 && code.toInt() != reading.code)) {
            notSmtp = true;
            return;
        }
        if (!greeted) step = SmtpStep::Greeting;
        greeted = true;
        if (readingLines++ == 0) {
            reading.code = code.toInt();
            static const QRegularExpression enhanced(QStringLiteral("^[245]\\.\\d{1,3}\\.\\d{1,3}$"));
            const QByteArray first = line.mid(4).split(' ').first();
            if (enhanced.match(QString::fromLatin1(first)).hasMatch()) reading.enhanced = first;
        } else {
            reading.text += ' ';
        }
        reading.text += line.mid(4);
        if (mark == '-') return;
        readingLines = 0;
        Answered(std::exchange(reading, {}));
    }

    // The codes with which libcurl goes on after each step.
    bool TakenAt(int code) const
    {
        switch (step) {
        case SmtpStep::StartTls:
            return code == 220;
        case SmtpStep::Login:
            return code / 100 == 2 || code == 334;
        case SmtpStep::Data:
            return code == 354;
        case SmtpStep::Message:
            return code == 250;
        default:
            return code / 100 == 2;
        }
    }

    void Answered(const Reply &r)
    {
        if (r.code != 334) inLogin = false;
        if (!TakenAt(r.code)) {
            refusal = r;
            refusedStep = step;
        } else if (step == SmtpStep::StartTls && r.code == 220) {
            step = SmtpStep::TlsHandshake;
        } else if (step == SmtpStep::Data && r.code == 354) {
            step = SmtpStep::Message;  // the server's next reply answers the message
        }
    }

    const Reply *RefusalOfTheStep() const { return refusedStep == step && refusal.code ? &refusal : nullptr; }
};

int readSession(CURL *, curl_infotype type, char *data, size_t size, void *userData)
{
    auto *t = static_cast<Transcript *>(userData);
    if (type == CURLINFO_HEADER_OUT) t->Sent(QByteArray(data, qsizetype(size)));
    else if (type == CURLINFO_HEADER_IN) t->Received(QByteArray(data, qsizetype(size)));
    // SMTPS: the handshake's first messages show that the server was reached.
    else if ((type == CURLINFO_SSL_DATA_OUT || type == CURLINFO_SSL_DATA_IN) && t->step == SmtpStep::Connect) t->step = SmtpStep::TlsHandshake;
    return 0;
}

struct Upload {
    QByteArray data;
    qsizetype offset = 0;
};

size_t readUpload(char *buffer, size_t size, size_t count, void *userData)
{
    auto *u = static_cast<Upload *>(userData);
    const qsizetype n = std::min<qsizetype>(qsizetype(size * count), u->data.size() - u->offset);
    std::memcpy(buffer, u->data.constData() + u->offset, size_t(n));
    u->offset += n;
    return size_t(n);
}

// What a refusal means depends on the step it answers: only a refused recipient is the address's.
SmtpFailure refusalOf(SmtpStep step, const Reply &r)
{
    if (step == SmtpStep::Greeting) return SmtpFailure::GreetingRefused;
    if (step == SmtpStep::StartTls) return SmtpFailure::Tls;
    if (r.code < 400) return SmtpFailure::Other;  // a code the step does not take
    if (r.code / 100 == 4) return SmtpFailure::Deferred;
    // libcurl announces the size at MAIL FROM to a server that takes SIZE, which refuses it there.
    if (r.enhanced == "5.3.4" || (r.code == 552 && (step == SmtpStep::Sender || step == SmtpStep::Message)))
        return SmtpFailure::MessageTooLarge;
    // 530 asks for a login; a policy refusal of a recipient ("554 5.7.1 Relay access denied") is
    // a session that did not log in, or an account that may not send, not a wrong address.
    if (r.code == 530 || (step == SmtpStep::Recipient && r.enhanced.startsWith("5.7.")))
        return SmtpFailure::LoginRefused;
    switch (step) {
    case SmtpStep::Hello:
        return SmtpFailure::GreetingRefused;
    case SmtpStep::Login:
        return SmtpFailure::LoginRefused;
    case SmtpStep::Sender:
        return SmtpFailure::SenderRefused;
    case SmtpStep::Recipient:
        return SmtpFailure::RecipientRefused;
    case SmtpStep::Data:
    case SmtpStep::Message:
        return SmtpFailure::MessageRefused;
    default:
        return SmtpFailure::Other;
    }
}

bool isTlsError(CURLcode code)
{
    switch (code) {
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
        return true;
    default:
        return false;
    }
}

// The connection ended (or the server went silent on a line that never ended) before the step
// had its answer. A refusal makes libcurl stop with some of these too, so the step's reply is
// looked at first.
bool isDropped(CURLcode code)
{
    switch (code) {
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_PARTIAL_FILE:
    case CURLE_UPLOAD_FAILED:
        return true;
    default:
        return false;
    }
}

// A session that stopped before any line came: once connected it was waiting for the greeting.
SmtpStep silentStep(CURL *c)
{
    curl_off_t connected = 0;
    curl_easy_getinfo(c, CURLINFO_CONNECT_TIME_T, &connected);
    return connected > 0 ? SmtpStep::Greeting : SmtpStep::Connect;
}

SmtpResult failed(SmtpFailure failure, SmtpStep step, const QString &why, const Reply *reply = nullptr)
{
    SmtpResult r;
    r.failure = failure;
    r.step = step;
    r.error = QStringLiteral("Etapa: ") + SmtpStepText(step) + QStringLiteral(". ");
    if (reply) {
        r.replyCode = reply->code;
        r.reply = reply->Text();
        r.error += QStringLiteral("Resposta do servidor: ") + QString::number(reply->code) + QLatin1Char(' ') + r.reply;
    } else {
        r.error += why.left(1).toUpper() + why.mid(1);
    }
    return r;
}

SmtpResult failureOf(CURLcode code, const QString &curlText, const Transcript &t, SmtpStep step, const QString &server)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
        return failed(SmtpFailure::NotReached, SmtpStep::Connect, QStringLiteral("%1 não foi alcançado (%2).").arg(server, curlText));
    case CURLE_OPERATION_TIMEDOUT:
        return failed(SmtpFailure::TimedOut, step, QStringLiteral("o servidor não respondeu a tempo (%1).").arg(curlText));
    case CURLE_USE_SSL_FAILED:  // STARTTLS refused, or not offered when it is required
        if (const Reply *r = t.RefusalOfTheStep(); r && t.step == SmtpStep::StartTls)
            return failed(SmtpFailure::Tls, SmtpStep::StartTls, QString(), r);
        return failed(SmtpFailure::Tls, SmtpStep::StartTls, QStringLiteral("o servidor não oferece STARTTLS (%1).").arg(curlText));
    case CURLE_LOGIN_DENIED:
        if (!t.RefusalOfTheStep())  // no mechanism both sides know
            return failed(SmtpFailure::LoginRefused, SmtpStep::Login, QStringLiteral("o login não foi aceito (%1).").arg(curlText));
        break;
    default:
        break;
    }
    if (isTlsError(code))
        return failed(SmtpFailure::Tls, SmtpStep::TlsHandshake, QStringLiteral("a conexão segura não foi aberta: %1").arg(curlText));
    if (const Reply *r = t.RefusalOfTheStep()) return failed(refusalOf(step, *r), step, QString(), r);
    if (t.notSmtp) return failed(SmtpFailure::Other, step, QStringLiteral("o servidor respondeu algo que não é SMTP (%1).").arg(curlText));
    if (isDropped(code)) return failed(SmtpFailure::ConnectionDropped, step, QStringLiteral("a conexão caiu (%1).").arg(curlText));
    return failed(SmtpFailure::Other, step, curlText);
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
    // Declared before the handle: libcurl writes to them until its cleanup (QUIT goes out there).
    Upload upload;
    Transcript transcript;
    char errorText[CURL_ERROR_SIZE] = {};
    QByteArray url, from;
    std::unique_ptr<curl_slist, ListCleanup> recipients;
    try {
        url = serverUrl(account);
        upload.data = composeMail(message);
        from = '<' + checkedAddress(message.from.address) + '>';
        for (const MailAddress &a : message.to) {
            // The list's head stays the same once it exists; a failed append leaves it intact.
            curl_slist *head = curl_slist_append(recipients.get(), ('<' + checkedAddress(a.address) + '>').constData());
            if (!head) return {false, SmtpFailure::Other, QStringLiteral("Memória insuficiente.")};
            (void)recipients.release();
            recipients.reset(head);
        }
    } catch (const Refusal &r) {
        return {false, SmtpFailure::Unusable, r.text};
    }

    InitCurlOnce();
    std::unique_ptr<CURL, CurlCleanup> curl(curl_easy_init());
    if (!curl) return {false, SmtpFailure::Other, QStringLiteral("Não foi possível iniciar o cliente SMTP.")};
    CURL *c = curl.get();
    const long timeout = account.timeoutSeconds > 0 ? account.timeoutSeconds : DefaultTimeoutSeconds;

    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_TIMEOUT, timeout);
    curl_easy_setopt(c, CURLOPT_USE_SSL, account.security == SmtpSecurity::StartTlsWhenOffered ? long(CURLUSESSL_TRY) : long(CURLUSESSL_ALL));
    // The certificate and the server's name are checked always; CertificadoEmail only changes
    // whom the check trusts.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray caFile = account.caFile.toLocal8Bit();
    if (!caFile.isEmpty()) curl_easy_setopt(c, CURLOPT_CAINFO, caFile.constData());
    if (!account.user.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, account.user.toUtf8().constData());
        QByteArray password = account.password.toUtf8();
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());  // libcurl keeps its own copy
        password.fill('\0');
    }
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(c, CURLOPT_READDATA, &upload);
    // Known in advance, the size goes with MAIL FROM to a server that takes SIZE, which can then
    // refuse a message over its limit before it is sent.
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(upload.data.size()));
    // Verbose output goes only to the transcript, which keeps the server's replies and, of the
    // client's lines, only the step their verbs begin.
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, readSession);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &transcript);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);

    const CURLcode code = curl_easy_perform(c);
    if (code == CURLE_OK) return {true, SmtpFailure::None, QString()};
    const QString curlText = errorText[0] ? QString::fromUtf8(errorText).trimmed() : QString::fromUtf8(curl_easy_strerror(code));
    const SmtpStep step = transcript.step == SmtpStep::Connect ? silentStep(c) : transcript.step;
    return failureOf(code, curlText, transcript, step, account.host.trimmed() + QLatin1Char(':') + QString::number(account.port));
}
