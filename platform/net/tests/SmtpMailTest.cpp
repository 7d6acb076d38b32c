#include "platform/net/SmtpMail.h"

#include "platform/net/tests/FakeSmtpServer.h"
#include "platform/net/tests/ParsedMail.h"

#include <gtest/gtest.h>

namespace {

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

bool sentCommand(const FakeSmtpServer &server, const QString &verb)
{
    for (const QString &c : server.Commands())
        if (c.startsWith(verb, Qt::CaseInsensitive)) return true;
    return false;
}

}  // namespace

TEST(SmtpMail, MessageArrivesWithTextAndAttachment)
{
    FakeSmtpServer server(authOptions());
    ASSERT_GT(server.Port(), 0);

    QByteArray pdf;
    for (int i = 0; i < 600; ++i) pdf += char(i % 256);
    const QString longLine = QString(QStringLiteral("ação ")).repeated(40);
    MailMessage m;
    m.from = {QStringLiteral("Loja São João"), QStringLiteral("loja@exemplo.com.br")};
    m.to = {{QStringLiteral("12"), QStringLiteral("cliente@exemplo.com.br")}};
    m.subject = QStringLiteral("Referente a Proposta: 1234 – orçamento");
    m.body = QStringLiteral("Obrigado por seu contato!\n.linha com ponto\n\n") + longLine + QStringLiteral("\nfim = ok \n");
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
    EXPECT_EQ(p.Header("to"), QStringLiteral("\"12\" <cliente@exemplo.com.br>"));
    EXPECT_FALSE(p.Header("date").isEmpty());
    EXPECT_FALSE(p.Header("message-id").isEmpty());
    EXPECT_EQ(p.text, QStringLiteral("Obrigado por seu contato!\r\n.linha com ponto\r\n\r\n") + longLine + QStringLiteral("\r\nfim = ok \r\n"));
    for (const QByteArray &line : mails[0].data.split('\n')) EXPECT_LE(line.chopped(line.endsWith('\r') ? 1 : 0).size(), 78) << line.constData();

    ASSERT_EQ(p.attachments.size(), 2);
    EXPECT_EQ(p.attachments[0].body, pdf);
    EXPECT_EQ(p.attachments[0].Header("content-type"), QStringLiteral("application/pdf; name=\"Proposta.pdf\""));
    EXPECT_EQ(p.attachments[0].Header("content-disposition"), QStringLiteral("inline; filename=\"Proposta.pdf\""));
    EXPECT_EQ(p.attachments[0].Header("content-description"), QStringLiteral("Proposta"));
    EXPECT_TRUE(p.attachments[1].body.isEmpty());
    EXPECT_EQ(p.attachments[1].Header("content-disposition"), QStringLiteral("attachment; filename*=UTF-8''rela%C3%A7%C3%A3o.txt"));
}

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

TEST(SmtpMail, FailuresComeBackWithTheirText)
{
    struct Case {
        const char *rule;
        FakeSmtpOptions options;
        QString password;
        QString recipient;
        const char *errorPart;
        SmtpFailure failure;
    };
    FakeSmtpOptions rejecting = authOptions();
    rejecting.rejectRecipients = {QStringLiteral("ninguem@exemplo.com.br")};
    const QList<Case> cases = {
        {"wrong password: the server's 535 is in the text", authOptions(), QStringLiteral("errada"), QStringLiteral("cliente@exemplo.com.br"), "535 5.7.8",
         SmtpFailure::LoginRefused},
        {"rejected recipient: the server's 550 is in the text", rejecting, QStringLiteral("s3gr3d0!"), QStringLiteral("ninguem@exemplo.com.br"), "550 5.1.1",
         SmtpFailure::RecipientRefused},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rule);
        FakeSmtpServer server(c.options);
        SmtpAccount a = accountFor(server);
        a.password = c.password;
        MailMessage m = simpleMessage();
        m.to = {{QString(), c.recipient}};
        const SmtpResult r = SendMail(a, m);
        EXPECT_FALSE(r.sent);
        EXPECT_TRUE(r.error.contains(QLatin1String(c.errorPart))) << r.error.toStdString();
        EXPECT_EQ(r.failure, c.failure);
        EXPECT_TRUE(server.Mails().isEmpty());
    }
}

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

TEST(SmtpMail, TlsIsUsedWhenOfferedOrAskedAndTheCertificateIsVerified)
{
    struct Case {
        const char *rule;
        bool offerStartTls, implicitTls;
        SmtpSecurity security;
        bool trustTestCertificate;
        bool sent;
    };
    const Case cases[] = {
        {"STARTTLS offered: taken before AUTH", true, false, SmtpSecurity::StartTlsWhenOffered, true, true},
        {"STARTTLS asked for and offered", true, false, SmtpSecurity::StartTlsRequired, true, true},
        {"SMTPS", false, true, SmtpSecurity::ImplicitTls, true, true},
        {"untrusted certificate: no fallback to plain", true, false, SmtpSecurity::StartTlsWhenOffered, false, false},
        {"untrusted certificate over SMTPS", false, true, SmtpSecurity::ImplicitTls, false, false},
        {"STARTTLS asked for, not offered: refused before AUTH", false, false, SmtpSecurity::StartTlsRequired, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rule);
        FakeSmtpOptions o = authOptions();
        o.offerStartTls = c.offerStartTls;
        o.implicitTls = c.implicitTls;
        FakeSmtpServer server(o);
        SmtpAccount a = accountFor(server);
        a.security = c.security;
        if (c.trustTestCertificate) a.caFile = FakeSmtpServer::CertificateFile();
        const SmtpResult r = SendMail(a, simpleMessage());
        EXPECT_EQ(r.sent, c.sent) << r.error.toStdString();
        EXPECT_EQ(r.failure, c.sent ? SmtpFailure::None : SmtpFailure::Tls);
        if (c.sent) {
            ASSERT_EQ(server.Mails().size(), 1);
            EXPECT_TRUE(server.Mails()[0].overTls);
        } else {
            EXPECT_FALSE(r.error.isEmpty());
            EXPECT_TRUE(server.Mails().isEmpty());
            EXPECT_FALSE(sentCommand(server, QStringLiteral("AUTH")));  // the password never went out in plain
        }
    }
}

TEST(SmtpMail, UnusableAddressesAreRefusedBeforeConnecting)
{
    FakeSmtpServer server(authOptions());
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
    MailMessage noRecipient = simpleMessage();
    noRecipient.to.clear();
    EXPECT_FALSE(SendMail(accountFor(server), noRecipient).sent);
    EXPECT_TRUE(server.Commands().isEmpty());
}

TEST(SmtpMail, HeaderValuesCannotAddHeaders)
{
    FakeSmtpServer server(authOptions());
    MailMessage m = simpleMessage();
    m.subject = QStringLiteral("Oi\r\nBcc: outro@exemplo.com.br");
    m.from.name = QStringLiteral("Loja\r\nX-Injetado: sim");
    ASSERT_TRUE(SendMail(accountFor(server), m).sent);
    const ParsedMail p = ParseMail(server.Mails()[0].data);
    EXPECT_FALSE(p.headers.contains("bcc"));
    EXPECT_FALSE(p.headers.contains("x-injetado"));
    EXPECT_EQ(p.Header("subject"), m.subject);
    EXPECT_EQ(server.Mails()[0].rcptTo, QStringList{QStringLiteral("cliente@exemplo.com.br")});
}
