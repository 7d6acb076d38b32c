/*
 * Plays the server side of SMTP sessions, with refusals and failures chosen through the options.
 * For a connection, the thread's callback builds a Session and passes it to Serve, which greets
 * the client and then reads, logs and answers one command at a time until QUIT, a failed read or a
 * configured drop. The Session gathers the envelope and data of the current message; an accepted
 * message is copied to fMails and passed to the mail handler. fMutex guards fMails and fCommands,
 * which Mails() and Commands() copy for the caller.
 */
#include "platform/net/tests/FakeSmtpServer.h"

#include <QSslSocket>
#include <QTcpServer>

namespace {

constexpr int SmtpWaitMs = 5000;

bool encrypted(QTcpSocket &socket)
{
    // The cast gives null for a plain QTcpSocket, which therefore counts as not encrypted.
    const auto *ssl = qobject_cast<QSslSocket *>(&socket);
    return ssl && ssl->isEncrypted();
}

// Gives one line without its line ending. False means that nothing came within one wait or that
// the connection is gone, and Serve then ends the session. An empty line is still a success.
bool readLine(QTcpSocket &socket, QByteArray &line)
{
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(SmtpWaitMs)) return false;
    line = socket.readLine();
    while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    return true;
}

void reply(QTcpSocket &socket, const QByteArray &text)
{
    socket.write(text + "\r\n");
    socket.waitForBytesWritten(SmtpWaitMs);
}

// "MAIL FROM:<a@b> SIZE=10" gives a@b.
QString addressOf(const QByteArray &line)
{
    // In "MAIL FROM:<a@b>" the brackets are at 10 and 14, so three bytes are taken from 11. A
    // missing bracket gives a null string.
    const qsizetype open = line.indexOf('<'), close = line.indexOf('>', open);
    return open < 0 || close < 0 ? QString() : QString::fromUtf8(line.mid(open + 1, close - open - 1));
}

}  // namespace

// The state of one connection. It lives on the server thread's stack and is used there without the
// lock; what the test may see is copied out of it.
struct FakeSmtpServer::Session {
    explicit Session(QTcpSocket &s) : socket(s) {}
    QTcpSocket &socket;
    bool authenticated = false;
    bool inTransaction = false;
    ReceivedMail mail;

    // Forgets the envelope and data but keeps the login fields of mail, because one login covers
    // the later messages of the session.
    void ResetTransaction()
    {
        inTransaction = false;
        mail.mailFrom.clear();
        mail.rcptTo.clear();
        mail.data.clear();
    }
};

// The TLS flags are read from fOptions, not from the parameter, which has been moved from by then.
// This relies on fOptions being declared before fThread.
FakeSmtpServer::FakeSmtpServer(FakeSmtpOptions options, FakeSmtpMailHandler onMail)
    : fOptions(std::move(options)), fOnMail(std::move(onMail)), fThread([this](QTcpSocket &socket) {
          Session session(socket);
          Serve(session);
      }, fOptions.implicitTls, fOptions.offerStartTls)
{
}

FakeSmtpServer::~FakeSmtpServer() = default;

QList<ReceivedMail> FakeSmtpServer::Mails() const
{
    std::lock_guard lock(fMutex);
    return fMails;
}

QStringList FakeSmtpServer::Commands() const
{
    std::lock_guard lock(fMutex);
    return fCommands;
}

QString FakeSmtpServer::CertificateFile()
{
    // NERP_NET_TEST_DATA must be defined by the build as a string literal, since it is joined to
    // the file name at compile time.
    return QStringLiteral(NERP_NET_TEST_DATA "/smtp-test.crt");
}

QString FakeSmtpServer::OtherAuthorityFile() { return QStringLiteral(NERP_NET_TEST_DATA "/outra-autoridade.crt"); }

int FakeSmtpServer::UnusedPort()
{
    QTcpServer probe;
    // Port 0 lets the system choose a free port. The number must be read before close(), after
    // which serverPort() returns 0.
    probe.listen(QHostAddress::LocalHost, 0);
    const int port = probe.serverPort();
    probe.close();
    return port;
}

void FakeSmtpServer::Serve(Session &s)
{
    reply(s.socket, fOptions.greeting);
    if (!fOptions.greeting.startsWith("220")) return;
    QByteArray line;
    while (readLine(s.socket, line)) {
        {
            std::lock_guard lock(fMutex);
            // Logged before the drop and stall checks, so the command that triggers them is in
            // Commands(). The further lines an AUTH exchange reads do not pass here and are not
            // logged.
            fCommands << QString::fromUtf8(line);
        }
        const QByteArray verb = line.split(' ').first().toUpper();
        // The verb was put in upper case but the option was not, so dropOn and stallOn must be
        // given in upper case.
        if (!fOptions.dropOn.isEmpty() && verb == fOptions.dropOn) return;
        if (!fOptions.stallOn.isEmpty() && verb == fOptions.stallOn) {
            // The silence lasts at most SmtpWaitMs, so a client's time-out under test must be
            // shorter.
            s.socket.waitForDisconnected(SmtpWaitMs);
            return;
        }
        if (verb == "EHLO" || verb == "HELO") {
            s.ResetTransaction();
            // The first line names the server; clients look for capabilities from the second line
            // on.
            QList<QByteArray> lines = {"fake.test"};
            if (fOptions.offerStartTls && !encrypted(s.socket)) lines << "STARTTLS";
            if (fOptions.sizeLimit > 0) lines << "SIZE " + QByteArray::number(fOptions.sizeLimit);
            if (!fOptions.authMechanisms.isEmpty()) lines << "AUTH " + fOptions.authMechanisms.join(QLatin1Char(' ')).toLatin1();
            // Three lines go out as "250-", "250-" and "250 "; the space tells the client that the
            // reply is complete.
            for (qsizetype i = 0; i < lines.size(); ++i) reply(s.socket, (i + 1 < lines.size() ? "250-" : "250 ") + lines[i]);
        } else if (verb == "STARTTLS") {
            if (!fOptions.offerStartTls || encrypted(s.socket)) {
                reply(s.socket, "502 5.5.1 Not offered");
                continue;
            }
            if (fOptions.refuseStartTls) {
                reply(s.socket, "454 4.7.0 TLS not available due to local problem");
                continue;
            }
            // This reply must leave in the clear before the handshake starts, since the client
            // waits for it before it begins TLS.
            reply(s.socket, "220 2.0.0 Ready to start TLS");
            if (!StartServerTls(s.socket, SmtpWaitMs)) return;
            // A login or envelope given before the handshake no longer counts after it.
            s.authenticated = false;
            s.ResetTransaction();
        } else if (verb == "AUTH") {
            const QList<QByteArray> words = line.split(' ');
            const QString mechanism = words.size() > 1 ? QString::fromLatin1(words[1]).toUpper() : QString();
            // The comparison is case-sensitive against an upper-case name, so the options must
            // list mechanisms in upper case. An empty list refuses them all.
            if (!fOptions.authMechanisms.contains(mechanism)) {
                reply(s.socket, "504 5.5.4 Unrecognized authentication type");
                continue;
            }
            QByteArray answer = words.size() > 2 ? words[2] : QByteArray();
            QString user, password;
            if (mechanism == QLatin1String("PLAIN")) {
                // The client may send its credentials on the AUTH line or wait for the 334 and
                // send them alone.
                if (answer.isEmpty()) {
                    reply(s.socket, "334 ");
                    if (!readLine(s.socket, answer)) return;
                }
                // The decoded text is an authorization identity, the user and the password,
                // separated by NUL. An empty identity still yields three parts; the identity is
                // not checked.
                const QList<QByteArray> parts = QByteArray::fromBase64(answer).split('\0');
                if (parts.size() == 3) {
                    user = QString::fromUtf8(parts[1]);
                    password = QString::fromUtf8(parts[2]);
                }
            } else {
                // A user name already given on the AUTH line skips the first prompt; the password
                // is prompted for in either case.
                if (answer.isEmpty()) {
                    reply(s.socket, "334 VXNlcm5hbWU6");
                    if (!readLine(s.socket, answer)) return;
                }
                user = QString::fromUtf8(QByteArray::fromBase64(answer));
                reply(s.socket, "334 UGFzc3dvcmQ6");
                if (!readLine(s.socket, answer)) return;
                password = QString::fromUtf8(QByteArray::fromBase64(answer));
            }
            if (user == fOptions.user && password == fOptions.password) {
                s.authenticated = true;
                s.mail.authMechanism = mechanism;
                s.mail.authUser = user;
                s.mail.authPassword = password;
                reply(s.socket, "235 2.7.0 Authentication successful");
            } else {
                reply(s.socket, "535 5.7.8 Authentication credentials invalid");
            }
        } else if (verb == "MAIL") {
            if (fOptions.requireAuth && !s.authenticated) {
                reply(s.socket, "530 5.7.0 Authentication required");
                continue;
            }
            const qsizetype size = line.toUpper().indexOf(" SIZE=");
            // In "MAIL FROM:<a@b> SIZE=10" the match is at 15, so the number is read from 21. A
            // command without SIZE passes here and is measured after DATA instead.
            if (fOptions.sizeLimit > 0 && size >= 0 && line.mid(size + 6).split(' ').first().toLongLong() > fOptions.sizeLimit) {
                reply(s.socket, "552 5.3.4 Message size exceeds fixed limit");
                continue;
            }
            // A second MAIL starts a new transaction instead of being refused.
            s.ResetTransaction();
            s.inTransaction = true;
            s.mail.mailFrom = addressOf(line);
            reply(s.socket, "250 2.1.0 Ok");
        } else if (verb == "RCPT") {
            const QString address = addressOf(line);
            if (!s.inTransaction) {
                reply(s.socket, "503 5.5.1 Need MAIL first");
            } else if (fOptions.rejectRecipients.contains(address, Qt::CaseInsensitive)) {
                // A refused recipient leaves the transaction open, so the others can still be
                // accepted.
                reply(s.socket, fOptions.recipientRefusal.isEmpty() ? "550 5.1.1 <" + address.toUtf8() + ">: Recipient address rejected"
                                                                    : fOptions.recipientRefusal);
            } else {
                s.mail.rcptTo << address;
                reply(s.socket, "250 2.1.5 Ok");
            }
        } else if (verb == "DATA") {
            // This also covers DATA without MAIL, because recipients are added only inside a
            // transaction and cleared with it.
            if (s.mail.rcptTo.isEmpty()) {
                reply(s.socket, "503 5.5.1 Need RCPT first");
                continue;
            }
            reply(s.socket, "354 End data with <CR><LF>.<CR><LF>");
            while (true) {
                if (!readLine(s.socket, line)) return;
                if (fOptions.dropInMessage) return;
                // The end mark is tested before the extra dot is removed; otherwise a message line
                // ".", sent as "..", would end the message.
                if (line == ".") break;
                if (line.startsWith('.')) line.remove(0, 1);
                s.mail.data += line + "\r\n";
            }
            // The size is measured with the extra dots removed and the line endings included. An
            // oversized message gets 552 even when messageRefusal is set.
            const QByteArray refusal = fOptions.sizeLimit > 0 && s.mail.data.size() > fOptions.sizeLimit
                                           ? QByteArray("552 5.3.4 Message size exceeds fixed limit")
                                           : fOptions.messageRefusal;
            if (!refusal.isEmpty()) {
                s.ResetTransaction();
                reply(s.socket, refusal);
                continue;
            }
            s.mail.overTls = encrypted(s.socket);
            {
                std::lock_guard lock(fMutex);
                fMails << s.mail;
            }
            // Called outside the lock, so the handler may call Mails() and finds this message
            // there. The test is needed because calling an empty std::function throws.
            if (fOnMail) fOnMail(s.mail);
            s.ResetTransaction();
            reply(s.socket, "250 2.0.0 Ok: queued");
        } else if (verb == "RSET") {
            s.ResetTransaction();
            reply(s.socket, "250 2.0.0 Ok");
        } else if (verb == "NOOP") {
            reply(s.socket, "250 2.0.0 Ok");
        } else if (verb == "QUIT") {
            reply(s.socket, "221 2.0.0 Bye");
            return;
        } else {
            // An unknown verb does not end the session; the loop reads the next command.
            reply(s.socket, "502 5.5.2 Command not recognized");
        }
    }
}
