/*
 * Sends messages through SendMail to a fake SMTP server inside the test and checks both sides: the
 * SmtpResult the caller gets, and the commands and mails the server recorded. The helpers build an
 * account, server options and a message that work together, and a test then changes the one thing
 * it is about. Received data is read back with ParseMail, so the checks compare decoded values and
 * do not depend on how the message was encoded. The table tests start a new server for each case,
 * so nothing recorded in one case reaches the next.
 */
#include "platform/net/SmtpMail.h"

#include "platform/net/tests/FakeSmtpServer.h"
#include "platform/net/tests/ParsedMail.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The user and password equal those in authOptions, so login succeeds unless a test changes one
// side.
SmtpAccount accountFor(const FakeSmtpServer &server)
{
    SmtpAccount a;
    a.host = QStringLiteral("127.0.0.1");
    a.port = server.Port();
    a.user = QStringLiteral("loja");
    a.password = QStringLiteral("s3gr3d0!");
    a.timeoutSeconds = 10;
    return a;
}

// Requires login, so a mail that gets through also shows that the client authenticated. Keep the
// credentials in step with accountFor.
FakeSmtpOptions authOptions(const QStringList &mechanisms = {QStringLiteral("PLAIN"), QStringLiteral("LOGIN")})
{
    FakeSmtpOptions o;
    o.authMechanisms = mechanisms;
    o.user = QStringLiteral("loja");
    o.password = QStringLiteral("s3gr3d0!");
    o.requireAuth = true;
    return o;
}

MailMessage simpleMessage()
{
    MailMessage m;
    m.from = {QStringLiteral("Loja"), QStringLiteral("loja@exemplo.com.br")};
    m.to = {{QString(), QStringLiteral("cliente@exemplo.com.br")}};
    m.subject = QStringLiteral("Teste");
    m.body = QStringLiteral("Olá\r\n");
    return m;
}

// Compares only the start of each command, ignoring case, so a caller may pass a bare verb or a
// verb with its first arguments.
bool sentCommand(const FakeSmtpServer &server, const QString &verb)
{
    for (const QString &c : server.Commands())
        if (c.startsWith(verb, Qt::CaseInsensitive)) return true;
    return false;
}

}  // namespace

// Sends one message full of awkward content and expects it back unchanged, apart from line ends
// becoming CRLF.
TEST(SmtpMail, MessageArrivesWithTextAndAttachment)
{
    FakeSmtpServer server(authOptions());
    ASSERT_GT(server.Port(), 0);

    QByteArray pdf;
    // 600 bytes run through all 256 values twice and then from 0 to 87, so NUL, CR, LF and bytes
    // above 127 must all survive.
    for (int i = 0; i < 600; ++i) pdf += char(i % 256);
    // Five characters repeated 40 times make a line of 200 characters, or 280 bytes in UTF-8. It
    // has to be broken up for transport and joined again by the reader.
    const QString longLine = QString(QStringLiteral("ação ")).repeated(40);
    MailMessage m;
    m.from = {QStringLiteral("Loja São João"), QStringLiteral("loja@exemplo.com.br")};
    m.to = {{QStringLiteral("12"), QStringLiteral("cliente@exemplo.com.br")}};
    m.subject = QStringLiteral("Referente a Proposta: 1234 – orçamento");
    // The bare line feeds must arrive as CRLF. The line that starts with a dot would lose it if
    // the client did not double it, since SMTP strips a leading dot. The equals sign and the blank
    // at a line's end are what quoted-printable text has to escape.
    m.body = QStringLiteral("Obrigado por seu contato!\n.linha com ponto\n\n") + longLine + QStringLiteral("\nfim = ok \n");
    // The last member chooses between inline and attachment. The second file has no content and a
    // non-ASCII name: it must still arrive as a part of its own, with its name in the
    // percent-encoded filename* form.
    m.attachments = {{QStringLiteral("Proposta.pdf"), pdf, QStringLiteral("application/pdf"), QStringLiteral("Proposta"), true},
                     {QStringLiteral("relação.txt"), QByteArray(), QStringLiteral("text/plain"), QString(), false}};

    const SmtpResult r = SendMail(accountFor(server), m);
    ASSERT_TRUE(r.sent) << r.error.toStdString();

    const QList<ReceivedMail> mails = server.Mails();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0].mailFrom, QStringLiteral("loja@exemplo.com.br"));
    EXPECT_EQ(mails[0].rcptTo, QStringList{QStringLiteral("cliente@exemplo.com.br")});
    EXPECT_FALSE(mails[0].overTls);  // no STARTTLS offered: the session stays plain

    const ParsedMail p = ParseMail(mails[0].data);
    EXPECT_EQ(p.Header("subject"), m.subject);
    EXPECT_EQ(p.Header("from"), QStringLiteral("Loja São João <loja@exemplo.com.br>"));
    // The display name "12" arrives in quotes, while the accented name above comes back from its
    // encoded word without any.
    EXPECT_EQ(p.Header("to"), QStringLiteral("\"12\" <cliente@exemplo.com.br>"));
    EXPECT_FALSE(p.Header("date").isEmpty());
    EXPECT_FALSE(p.Header("message-id").isEmpty());
    EXPECT_EQ(p.text, QStringLiteral("Obrigado por seu contato!\r\n.linha com ponto\r\n\r\n") + longLine + QStringLiteral("\r\nfim = ok \r\n"));
    // Looks at the raw data, not the decoded message, and leaves the line end out of the count. 78
    // characters is the line length the mail format recommends.
    for (const QByteArray &line : mails[0].data.split('\n')) EXPECT_LE(line.chopped(line.endsWith('\r') ? 1 : 0).size(), 78) << line.constData();

    ASSERT_EQ(p.attachments.size(), 2);
    EXPECT_EQ(p.attachments[0].body, pdf);
    EXPECT_EQ(p.attachments[0].Header("content-type"), QStringLiteral("application/pdf; name=\"Proposta.pdf\""));
    EXPECT_EQ(p.attachments[0].Header("content-disposition"), QStringLiteral("inline; filename=\"Proposta.pdf\""));
    EXPECT_EQ(p.attachments[0].Header("content-description"), QStringLiteral("Proposta"));
    EXPECT_TRUE(p.attachments[1].body.isEmpty());
    EXPECT_EQ(p.attachments[1].Header("content-disposition"), QStringLiteral("attachment; filename*=UTF-8''rela%C3%A7%C3%A3o.txt"));
}

// Each server offers a single mechanism, so the client has to follow the offer and cannot always
// use its favourite. The recorded user and password show that the credentials were encoded the way
// that mechanism expects.
TEST(SmtpMail, AuthenticatesWithTheMechanismTheServerOffers)
{
    for (const QString &mechanism : {QStringLiteral("PLAIN"), QStringLiteral("LOGIN")}) {
        SCOPED_TRACE(mechanism.toStdString());
        FakeSmtpServer server(authOptions({mechanism}));
        const SmtpResult r = SendMail(accountFor(server), simpleMessage());
        ASSERT_TRUE(r.sent) << r.error.toStdString();
        ASSERT_EQ(server.Mails().size(), 1);
        EXPECT_EQ(server.Mails()[0].authMechanism, mechanism);
        EXPECT_EQ(server.Mails()[0].authUser, QStringLiteral("loja"));
        EXPECT_EQ(server.Mails()[0].authPassword, QStringLiteral("s3gr3d0!"));
    }
}

// Each failure is reported with the step it happened in and the server's reply to that step, so
// that a refusal of the message is never taken for one of the address that came before it.
TEST(SmtpMail, AFailureNamesItsStepAndTheServersReply)
{
    struct Case {
        const char *rule;
        std::function<void(FakeSmtpOptions &)> server;
        SmtpStep step;
        SmtpFailure failure;
        int code;
        const char *reply;  // a part of the reply's text; empty: no reply came
        SmtpSecurity security = SmtpSecurity::StartTlsWhenOffered;
    };
    // The lambdas below capture this by reference. It is both the address the server rejects and,
    // in those cases, the recipient of the message.
    const QString refused = QStringLiteral("ninguem@exemplo.com.br");
    // The step and the failure are checked separately because a reply code alone does not decide
    // the outcome: 554 is a LoginRefused when relaying is denied at the recipient, but a
    // MessageRefused after DATA. In the other direction, 552 means MessageTooLarge both at the
    // sender step and after the message. Code 0 stands for no SMTP reply, as with a timeout, a
    // dropped connection or an HTTP greeting.
    const Case cases[] = {
        {"421 greeting", [](FakeSmtpOptions &o) { o.greeting = "421 4.3.2 Service not available"; },
         SmtpStep::Greeting, SmtpFailure::GreetingRefused, 421, "4.3.2 Service not available"},
        {"wrong password", [](FakeSmtpOptions &o) { o.password = QStringLiteral("outra"); },
         SmtpStep::Login, SmtpFailure::LoginRefused, 535, "5.7.8"},
        {"over the announced size: 552 at MAIL FROM", [](FakeSmtpOptions &o) { o.sizeLimit = 100; },
         SmtpStep::Sender, SmtpFailure::MessageTooLarge, 552, "5.3.4"},
        {"address rejected", [&](FakeSmtpOptions &o) { o.rejectRecipients = {refused}; },
         SmtpStep::Recipient, SmtpFailure::RecipientRefused, 550, "5.1.1"},
        {"relay denied: the account's, not the address's", [&](FakeSmtpOptions &o) {
             // The server rejects the same address as in the case before, and only the reply's
             // text differs. The result must blame the account, so that a good address is not
             // reported as a bad one.
             o.rejectRecipients = {refused};
             o.recipientRefusal = "554 5.7.1 Relay access denied";
         }, SmtpStep::Recipient, SmtpFailure::LoginRefused, 554, "Relay access denied"},
        {"greylisted: try later", [&](FakeSmtpOptions &o) {
             // A reply in the 400 range is temporary, so the result is Deferred and not
             // RecipientRefused.
             o.rejectRecipients = {refused};
             o.recipientRefusal = "451 4.7.1 Greylisted, try again later";
         }, SmtpStep::Recipient, SmtpFailure::Deferred, 451, "Greylisted"},
        {"554 after DATA", [](FakeSmtpOptions &o) { o.messageRefusal = "554 5.6.0 Message rejected"; },
         SmtpStep::Message, SmtpFailure::MessageRefused, 554, "5.6.0 Message rejected"},
        {"552 after DATA from a server that announces no size", [](FakeSmtpOptions &o) { o.messageRefusal = "552 5.3.4 Message too big"; },
         SmtpStep::Message, SmtpFailure::MessageTooLarge, 552, "too big"},
        {"an answer that is no SMTP", [](FakeSmtpOptions &o) { o.greeting = "HTTP/1.0 400 Bad Request"; },
         SmtpStep::Greeting, SmtpFailure::Other, 0, ""},
        {"a code the step does not take: not a dropped connection", [](FakeSmtpOptions &o) { o.messageRefusal = "251 2.0.0 Queued elsewhere"; },
         SmtpStep::Message, SmtpFailure::Other, 251, "Queued elsewhere"},
        {"no answer to MAIL FROM in time", [](FakeSmtpOptions &o) { o.stallOn = "MAIL"; },
         SmtpStep::Sender, SmtpFailure::TimedOut, 0, ""},
        {"dropped at EHLO", [](FakeSmtpOptions &o) { o.dropOn = "EHLO"; },
         SmtpStep::Hello, SmtpFailure::ConnectionDropped, 0, ""},
        {"dropped in the message", [](FakeSmtpOptions &o) { o.dropInMessage = true; },
         SmtpStep::Message, SmtpFailure::ConnectionDropped, 0, ""},
        // Only a session that asks for TLS stops there: one that takes it when offered goes on in
        // plain, as with a server that offers none.
        {"STARTTLS asked for and refused", [](FakeSmtpOptions &o) {
             o.offerStartTls = true;
             o.refuseStartTls = true;
         }, SmtpStep::StartTls, SmtpFailure::Tls, 454, "TLS not available", SmtpSecurity::StartTlsRequired},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rule);
        FakeSmtpOptions o = authOptions();
        // The case edits the options before the server is built from them.
        c.server(o);
        FakeSmtpServer server(o);
        SmtpAccount a = accountFor(server);
        a.caFile = FakeSmtpServer::CertificateFile();
        a.security = c.security;
        // The stalled server never answers, so the full timeout is spent waiting; one second
        // instead of ten keeps the test short.
        if (!o.stallOn.isEmpty()) a.timeoutSeconds = 1;
        MailMessage m = simpleMessage();
        // The rejected address is used only when the server has one to reject; the other cases
        // need a recipient that is accepted so that the session gets as far as the step they are
        // about.
        m.to = {{QString(), o.rejectRecipients.isEmpty() ? QStringLiteral("cliente@exemplo.com.br") : refused}};
        const SmtpResult r = SendMail(a, m);
        EXPECT_FALSE(r.sent);
        EXPECT_EQ(r.step, c.step) << r.error.toStdString();
        EXPECT_EQ(r.failure, c.failure) << r.error.toStdString();
        EXPECT_EQ(r.replyCode, c.code);
        EXPECT_TRUE(r.reply.contains(QLatin1String(c.reply))) << r.reply.toStdString();
        EXPECT_TRUE(r.error.startsWith(QStringLiteral("Etapa: ") + SmtpStepText(c.step))) << r.error.toStdString();
        // With a reply, the error must quote its code and text together, for example "554 5.6.0
        // Message rejected". Without one there is nothing to quote.
        if (c.code) {
            EXPECT_TRUE(r.error.contains(QString::number(c.code) + QLatin1Char(' ') + r.reply)) << r.error.toStdString();
        }
        // The account's password must stay out of the error text, including when the login is what
        // failed.
        EXPECT_FALSE(r.error.contains(QStringLiteral("s3gr3d0!")));
        EXPECT_TRUE(server.Mails().isEmpty());
        // The server can refuse by size at MAIL FROM only if the client states the size there, so
        // the command itself is checked too.
        if (c.failure == SmtpFailure::MessageTooLarge && c.step == SmtpStep::Sender) {
            EXPECT_TRUE(sentCommand(server, QStringLiteral("MAIL FROM:<loja@exemplo.com.br> SIZE="))) << "the size announced";
        }
    }
}

// No connection is ever made here, which must give NotReached and not the ConnectionDropped of a
// session that was cut off.
TEST(SmtpMail, RefusedConnectionIsAFailure)
{
    SmtpAccount a;
    a.host = QStringLiteral("127.0.0.1");
    a.port = FakeSmtpServer::UnusedPort();
    const SmtpResult r = SendMail(a, simpleMessage());
    EXPECT_FALSE(r.sent);
    EXPECT_TRUE(r.error.contains(QLatin1String("connect"), Qt::CaseInsensitive)) << r.error.toStdString();
    EXPECT_EQ(r.failure, SmtpFailure::NotReached);
}

// Covers the three security modes with trusted and untrusted certificates. The rule behind the
// failing cases is that a TLS problem ends the session: the client neither continues in plain nor
// sends AUTH. StartTlsWhenOffered goes on in plain only when TLS is not available, never because a
// certificate was rejected.
TEST(SmtpMail, TlsIsUsedWhenOfferedOrAskedAndTheCertificateIsVerified)
{
    const QString test = FakeSmtpServer::CertificateFile(), system, other = FakeSmtpServer::OtherAuthorityFile();
    const QString missing = QStringLiteral("/nao/existe/ca.pem");
    struct Case {
        const char *rule;
        bool offerStartTls, implicitTls;
        SmtpSecurity security;
        QString caFile;  // empty: the system's store, which does not know the test certificate
        bool sent;
        SmtpStep step;  // where an unsent one stopped
        const char *why;  // a part of an unsent one's error
        QString host = QStringLiteral("127.0.0.1");  // the name the certificate is checked against
    };
    const Case cases[] = {
        {"STARTTLS offered: taken before AUTH", true, false, SmtpSecurity::StartTlsWhenOffered, test, true, SmtpStep::None, ""},
        {"STARTTLS asked for and offered", true, false, SmtpSecurity::StartTlsRequired, test, true, SmtpStep::None, ""},
        {"SMTPS, the server named", false, true, SmtpSecurity::ImplicitTls, test, true, SmtpStep::None, "", QStringLiteral("localhost")},
        {"untrusted certificate: no fallback to plain", true, false, SmtpSecurity::StartTlsWhenOffered, system, false, SmtpStep::TlsHandshake, "self"},
        {"untrusted certificate over SMTPS", false, true, SmtpSecurity::ImplicitTls, system, false, SmtpStep::TlsHandshake, "self"},
        {"another authority trusted instead", true, false, SmtpSecurity::StartTlsRequired, other, false, SmtpStep::TlsHandshake, "certificate"},
        {"a trusted file that is not there", true, false, SmtpSecurity::StartTlsRequired, missing, false, SmtpStep::TlsHandshake, "/nao/existe/ca.pem"},
        {"STARTTLS asked for, not offered: refused before AUTH", false, false, SmtpSecurity::StartTlsRequired, test, false, SmtpStep::StartTls, "STARTTLS"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rule);
        FakeSmtpOptions o = authOptions();
        o.offerStartTls = c.offerStartTls;
        o.implicitTls = c.implicitTls;
        FakeSmtpServer server(o);
        SmtpAccount a = accountFor(server);
        a.security = c.security;
        a.caFile = c.caFile;
        a.host = c.host;
        const SmtpResult r = SendMail(a, simpleMessage());
        EXPECT_EQ(r.sent, c.sent) << r.error.toStdString();
        // Every unsent case must be reported as Tls, whichever of the two steps it stopped at.
        EXPECT_EQ(r.failure, c.sent ? SmtpFailure::None : SmtpFailure::Tls);
        EXPECT_EQ(r.step, c.step) << r.error.toStdString();
        if (c.sent) {
            ASSERT_EQ(server.Mails().size(), 1);
            EXPECT_TRUE(server.Mails()[0].overTls);
        } else {
            EXPECT_TRUE(r.error.contains(QLatin1String(c.why), Qt::CaseInsensitive)) << r.error.toStdString();
            EXPECT_TRUE(server.Mails().isEmpty());
            EXPECT_FALSE(sentCommand(server, QStringLiteral("AUTH")));  // the password never went out in plain
        }
    }
}

// One server is shared by all the attempts, so the single check at the end shows that none of the
// seven sends reached it.
TEST(SmtpMail, UnusableAddressesAreRefusedBeforeConnecting)
{
    FakeSmtpServer server(authOptions());
    // The first address contains a line break that would add a second RCPT TO command if it were
    // written out as given. The others hold a blank, angle brackets, a list of two addresses,
    // nothing, or no at sign.
    const QStringList addresses = {QStringLiteral("a@b.com\r\nRCPT TO:<c@d.com>"), QStringLiteral("a b@c.com"),
                                   QStringLiteral("<a@b.com>"), QStringLiteral("a@b.com,c@d.com"), QString(),
                                   QStringLiteral("semarroba")};
    for (const QString &address : addresses) {
        SCOPED_TRACE(address.toStdString());
        MailMessage m = simpleMessage();
        m.to = {{QString(), address}};
        const SmtpResult r = SendMail(accountFor(server), m);
        EXPECT_FALSE(r.sent);
        EXPECT_TRUE(r.error.startsWith(QStringLiteral("Endereço de email inválido"))) << r.error.toStdString();
        EXPECT_EQ(r.failure, SmtpFailure::Unusable);
    }
    // A message without recipients is refused at the same early point, before a session is opened.
    MailMessage noRecipient = simpleMessage();
    noRecipient.to.clear();
    EXPECT_FALSE(SendMail(accountFor(server), noRecipient).sent);
    EXPECT_TRUE(server.Commands().isEmpty());
}

// The subject and the sender's name each contain a line break followed by what looks like a
// header. Written out as given, they would add a Bcc and an X-Injetado header to the message.
TEST(SmtpMail, HeaderValuesCannotAddHeaders)
{
    FakeSmtpServer server(authOptions());
    MailMessage m = simpleMessage();
    m.subject = QStringLiteral("Oi\r\nBcc: outro@exemplo.com.br");
    m.from.name = QStringLiteral("Loja\r\nX-Injetado: sim");
    ASSERT_TRUE(SendMail(accountFor(server), m).sent);
    const ParsedMail p = ParseMail(server.Mails()[0].data);
    // ParseMail stores header names in lower case, so they must be looked up that way.
    EXPECT_FALSE(p.headers.contains("bcc"));
    EXPECT_FALSE(p.headers.contains("x-injetado"));
    // The line break is not removed from the subject: it travels inside the encoded value and
    // comes back when decoded.
    EXPECT_EQ(p.Header("subject"), m.subject);
    EXPECT_EQ(server.Mails()[0].rcptTo, QStringList{QStringLiteral("cliente@exemplo.com.br")});
}
