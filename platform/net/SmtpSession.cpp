#include "platform/net/SmtpSession_p.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <limits>

namespace {

constexpr int DefaultTimeoutSeconds = 60;
constexpr int QuitWaitMs = 2000;
constexpr qsizetype MaxReplyLine = 4096;  // the standard allows 512; room for talkative servers
constexpr int MaxReplyLines = 200;

struct Reply {
    int code = 0;
    QByteArray enhanced;      // the enhanced status code ("5.3.4") when the server gives one
    QList<QByteArray> lines;  // each line after its code

    // The reply after its code, as the operator may read it: no control characters.
    QString Text() const
    {
        QString text = QString::fromUtf8(lines.join(' '));
        static const QRegularExpression controls(QStringLiteral("[\\x00-\\x1F\\x7F]"));
        return text.remove(controls).trimmed();
    }
};

struct Capabilities {
    bool startTls = false;
    bool size = false;
    QList<QByteArray> auth;  // the mechanisms offered, upper case
};

// Ends the session with its outcome.
struct Stop {
    SmtpResult result;
};

bool isDigits(const QByteArray &text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// What a refusal means depends on the step it answers: only a refused recipient is the address's.
SmtpFailure refusalOf(SmtpStep step, const Reply &r)
{
    if (step == SmtpStep::Greeting) return SmtpFailure::GreetingRefused;
    if (step == SmtpStep::StartTls) return SmtpFailure::Tls;
    if (r.code / 100 == 4) return SmtpFailure::Deferred;
    // A server that announces SIZE refuses an oversized message at MAIL FROM already.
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

// The message as DATA carries it: a line that starts with a dot gets another, then the end mark.
QByteArray dotStuffed(const QByteArray &content)
{
    QByteArray out = content;
    out.replace("\r\n.", "\r\n..");
    if (out.startsWith('.')) out.prepend('.');
    if (!out.isEmpty() && !out.endsWith("\r\n")) out += "\r\n";
    return out + ".\r\n";
}

class Session {
public:
    Session(const SmtpAccount &account, const SmtpEnvelope &envelope)
        : fAccount(account), fEnvelope(envelope),
          fDeadline(std::chrono::seconds(account.timeoutSeconds > 0 ? account.timeoutSeconds : DefaultTimeoutSeconds))
    {
    }

    SmtpResult Run()
    {
        try {
            Connect();
            if (fAccount.security == SmtpSecurity::ImplicitTls) Handshake();
            fStep = SmtpStep::Greeting;
            Expect(ReadReply(), {220});
            Capabilities caps = Hello();
            if (!fSocket.isEncrypted()) {
                if (caps.startTls) {
                    fStep = SmtpStep::StartTls;
                    Expect(Command("STARTTLS"), {220});
                    // Anything after the 220 came in the clear and must not pass for the TLS session's.
                    if (fSocket.bytesAvailable() > 0) Fail(SmtpFailure::Tls, QStringLiteral("o servidor mandou dados antes da negociação TLS."));
                    Handshake();
                    caps = Hello();
                } else if (fAccount.security == SmtpSecurity::StartTlsRequired) {
                    fStep = SmtpStep::StartTls;
                    Fail(SmtpFailure::Tls, QStringLiteral("o servidor não oferece STARTTLS."));
                }
            }
            // A server that offers no AUTH is tried without one: it says at MAIL FROM if it wants it.
            if (!fAccount.user.isEmpty() && !caps.auth.isEmpty()) Login(caps.auth);
            fStep = SmtpStep::Sender;
            QByteArray mailFrom = "MAIL FROM:<" + fEnvelope.from + '>';
            if (caps.size) mailFrom += " SIZE=" + QByteArray::number(fEnvelope.content.size());
            Expect(Command(mailFrom), {250});
            fStep = SmtpStep::Recipient;
            for (const QByteArray &to : fEnvelope.recipients) Expect(Command("RCPT TO:<" + to + '>'), {250, 251});
            fStep = SmtpStep::Data;
            Expect(Command("DATA"), {354});
            fStep = SmtpStep::Message;
            Write(dotStuffed(fEnvelope.content));
            Expect(ReadReply(), {250});
        } catch (const Stop &stop) {
            fSocket.abort();
            return stop.result;
        }
        // The message is the server's now: the goodbye cannot undo that, so it may fail quietly.
        fSocket.write("QUIT\r\n");
        fSocket.waitForBytesWritten(QuitWaitMs);
        fSocket.waitForReadyRead(QuitWaitMs);
        fSocket.abort();
        return {true, SmtpFailure::None, QString()};
    }

private:
    [[noreturn]] void Fail(SmtpFailure failure, const QString &why, const Reply *reply = nullptr) const
    {
        SmtpResult r;
        r.failure = failure;
        r.step = fStep;
        r.error = QStringLiteral("Etapa: ") + SmtpStepText(fStep) + QStringLiteral(". ");
        if (reply) {
            r.replyCode = reply->code;
            r.reply = reply->Text();
            r.error += QStringLiteral("Resposta do servidor: ") + QString::number(reply->code) + QLatin1Char(' ') + r.reply;
        } else {
            r.error += why.left(1).toUpper() + why.mid(1);
        }
        throw Stop{r};
    }

    void Expect(const Reply &r, std::initializer_list<int> codes) const
    {
        if (std::find(codes.begin(), codes.end(), r.code) == codes.end()) Fail(refusalOf(fStep, r), QString(), &r);
    }

    int Remaining() const
    {
        const qint64 ms = fDeadline.remainingTime();
        if (ms <= 0) Fail(SmtpFailure::TimedOut, QStringLiteral("o servidor não respondeu a tempo."));
        return int(std::min<qint64>(ms, std::numeric_limits<int>::max()));
    }

    // A wait that failed: the time ran out, or the connection is gone.
    [[noreturn]] void Lost() const
    {
        if (fSocket.error() == QAbstractSocket::SocketTimeoutError || fDeadline.hasExpired())
            Fail(SmtpFailure::TimedOut, QStringLiteral("o servidor não respondeu a tempo."));
        Fail(SmtpFailure::ConnectionDropped, QStringLiteral("a conexão caiu (%1).").arg(fSocket.errorString()));
    }

    void Connect()
    {
        fStep = SmtpStep::Connect;
        fSocket.connectToHost(fEnvelope.host, quint16(fAccount.port));
        if (fSocket.waitForConnected(Remaining())) return;
        if (fSocket.error() == QAbstractSocket::SocketTimeoutError) Fail(SmtpFailure::TimedOut, QStringLiteral("o servidor não respondeu a tempo."));
        Fail(SmtpFailure::NotReached, QStringLiteral("%1:%2 não foi alcançado (%3).").arg(fEnvelope.host).arg(fAccount.port).arg(fSocket.errorString()));
    }

    // The server's certificate is checked against the trusted authorities and the server's name,
    // always: there is no setting that skips it.
    void Handshake()
    {
        fStep = SmtpStep::TlsHandshake;
        if (!QSslSocket::supportsSsl()) Fail(SmtpFailure::Tls, QStringLiteral("este computador não tem TLS disponível."));
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
        if (!fAccount.caFile.isEmpty()) {
            const QList<QSslCertificate> trusted = QSslCertificate::fromPath(fAccount.caFile, QSsl::Pem, QSslCertificate::PatternSyntax::FixedString);
            if (trusted.isEmpty())
                Fail(SmtpFailure::Tls, QStringLiteral("o arquivo de certificado \"%1\" não pôde ser lido ou não tem certificado PEM.").arg(fAccount.caFile));
            tls.setCaCertificates(trusted);  // instead of the system's store
        }
        fSocket.setSslConfiguration(tls);
        fSocket.setPeerVerifyName(fEnvelope.host);
        fSocket.startClientEncryption();
        if (fSocket.waitForEncrypted(Remaining())) return;
        if (fSocket.error() == QAbstractSocket::SocketTimeoutError) Fail(SmtpFailure::TimedOut, QStringLiteral("o servidor não respondeu a tempo."));
        QStringList why;
        for (const QSslError &e : fSocket.sslHandshakeErrors()) why << e.errorString();
        if (why.isEmpty()) why << fSocket.errorString();
        Fail(SmtpFailure::Tls, QStringLiteral("a conexão segura não foi aberta: %1").arg(why.join(QStringLiteral("; "))));
    }

    Capabilities Hello()
    {
        fStep = SmtpStep::Hello;
        Reply r = Command("EHLO " + fEnvelope.helloName);
        if (r.code / 100 == 5) {
            r = Command("HELO " + fEnvelope.helloName);
            Expect(r, {250});
            return {};
        }
        Expect(r, {250});
        Capabilities caps;
        for (qsizetype i = 1; i < r.lines.size(); ++i) {
            const QList<QByteArray> words = r.lines[i].toUpper().simplified().split(' ');
            const QByteArray keyword = words.first();
            if (keyword == "STARTTLS") caps.startTls = true;
            else if (keyword == "SIZE") caps.size = true;
            else if (keyword == "AUTH" || keyword.startsWith("AUTH=")) {
                if (keyword.startsWith("AUTH=")) caps.auth << keyword.mid(5);
                caps.auth << words.mid(1);
            }
        }
        return caps;
    }

    // PLAIN where offered, else LOGIN.
    void Login(const QList<QByteArray> &mechanisms)
    {
        fStep = SmtpStep::Login;
        const QByteArray user = fAccount.user.toUtf8(), password = fAccount.password.toUtf8();
        if (mechanisms.contains("PLAIN")) {
            Expect(Command("AUTH PLAIN " + ('\0' + user + '\0' + password).toBase64()), {235});
        } else if (mechanisms.contains("LOGIN")) {
            Expect(Command("AUTH LOGIN"), {334});
            Expect(Command(user.toBase64()), {334});
            Expect(Command(password.toBase64()), {235});
        } else {
            Fail(SmtpFailure::LoginRefused, QStringLiteral("o servidor aceita login só por %1, que este programa não usa.")
                                                .arg(QString::fromLatin1(mechanisms.join(", "))));
        }
    }

    Reply Command(const QByteArray &line)
    {
        Write(line + "\r\n");
        return ReadReply();
    }

    void Write(const QByteArray &bytes)
    {
        if (fSocket.write(bytes) != bytes.size()) Lost();
        while (fSocket.bytesToWrite() > 0 || fSocket.encryptedBytesToWrite() > 0)
            if (!fSocket.waitForBytesWritten(Remaining())) Lost();
    }

    QByteArray ReadLine()
    {
        while (!fSocket.canReadLine()) {
            if (fSocket.bytesAvailable() > MaxReplyLine) Fail(SmtpFailure::Other, QStringLiteral("o servidor mandou uma linha longa demais."));
            if (!fSocket.waitForReadyRead(Remaining())) Lost();
        }
        QByteArray line = fSocket.readLine(MaxReplyLine);
        while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
        return line;
    }

    // "250-a", "250-b", "250 c": one reply of three lines.
    Reply ReadReply()
    {
        Reply r;
        for (int n = 0;; ++n) {
            const QByteArray line = ReadLine();
            const QByteArray code = line.left(3);
            const bool last = line.size() == 3 || (line.size() > 3 && line[3] == ' ');
            if (!isDigits(code) || code.size() < 3 || (!last && line[3] != '-') || (n > 0 && code.toInt() != r.code) || n >= MaxReplyLines)
                Fail(SmtpFailure::Other, QStringLiteral("o servidor respondeu algo que não é SMTP."));
            r.code = code.toInt();
            r.lines << line.mid(4);
            if (last) break;
        }
        static const QRegularExpression enhanced(QStringLiteral("^[245]\\.\\d{1,3}\\.\\d{1,3}$"));
        const QByteArray first = r.lines.first().split(' ').first();
        if (enhanced.match(QString::fromLatin1(first)).hasMatch()) r.enhanced = first;
        return r;
    }

    const SmtpAccount &fAccount;
    const SmtpEnvelope &fEnvelope;
    const QDeadlineTimer fDeadline;
    SmtpStep fStep = SmtpStep::Connect;
    QSslSocket fSocket;
};

}  // namespace

SmtpResult RunSmtpSession(const SmtpAccount &account, const SmtpEnvelope &envelope)
{
    return Session(account, envelope).Run();
}
