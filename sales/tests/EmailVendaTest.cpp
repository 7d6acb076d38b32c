#include "sales/EmailVenda.h"

#include "foundation/Configuracoes.h"
#include "platform/net/tests/FakeSmtpServer.h"
#include "platform/os/AppPaths.h"
#include "test_support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using EmailVendaTest = DbTest;

// The order's mail goes out from the SMTP user, named only when the group names a sender: the
// user notices' placeholder for an unnamed one is theirs, not the customer's.
TEST_F(EmailVendaTest, TheSenderIsTheSmtpUserNamedOnlyWhenTheGroupNamesOne)
{
    const QString grupo = QStringLiteral("Email");
    SetConfig(grupo, QStringLiteral("UsuarioEmail"), QStringLiteral("vendas@loja.example.com"), false, Conexao());
    const struct {
        const char *guardado;
        const char *nome;
    } casos[] = {{"", ""}, {"Loja Modelo", "Loja Modelo"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.guardado);
        SetConfig(grupo, QStringLiteral("NomeRemetente"), *c.guardado ? Variant(QString::fromUtf8(c.guardado)) : Variant(), false, Conexao());
        const TConfigEmailVenda config = LerConfigEmailVenda(Conexao());
        EXPECT_EQ(config.Remetente.name, QString::fromUtf8(c.nome));
        EXPECT_EQ(config.Remetente.address, QStringLiteral("vendas@loja.example.com"));
        EXPECT_EQ(config.Usuario, QStringLiteral("vendas@loja.example.com"));
    }
}

// What the operator reads for a mail that did not go, through the account as the settings give
// it, against a server that fails at each step in turn: the step's own reason and what to do
// (only a refused recipient sends him to the customer's register), then the step and the
// server's code and text. The server's certificate is its own, trusted through "CertificadoEmail".
TEST_F(EmailVendaTest, EachFailureSaysItsStepAndWhatToDoWithTheServersReply)
{
    const QString grupo = QStringLiteral("Email"), cliente = QStringLiteral("maria@cliente.example.com");
    const QString certificado = FakeSmtpServer::CertificateFile();
    struct Caso {
        const char *caso;
        std::function<void(FakeSmtpOptions &)> servidor;
        QString certificado;    // "CertificadoEmail"
        SmtpStep etapa;
        QString motivo;         // after "O email não foi enviado: ", %1 the server; empty: sent
        const char *resposta;   // the server's code and text in the detail
    };
    const QString tls = QStringLiteral("não foi possível abrir uma conexão segura (TLS/SSL) com o servidor de email %1. Confira as opções tls e ssl, "
                                       "a porta e o certificado confiável (CertificadoEmail) nas configurações de email.");
    const Caso casos[] = {
        {"421 greeting", [](FakeSmtpOptions &o) { o.greeting = "421 4.3.2 Service not available"; }, certificado, SmtpStep::Greeting,
         "o servidor de email %1 recusou a conexão. Tente de novo mais tarde; se persistir, confira o servidor e a porta nas configurações de email.",
         "421 4.3.2 Service not available"},
        {"535 at login", [](FakeSmtpOptions &o) { o.password = QStringLiteral("outra"); }, certificado, SmtpStep::Login,
         "o servidor de email recusou o usuário ou a senha. Confira o usuário e a senha nas configurações de email.", "535 5.7.8"},
        {"552 5.3.4 at MAIL FROM with SIZE", [](FakeSmtpOptions &o) { o.sizeLimit = 100; }, certificado, SmtpStep::Sender,
         "a mensagem passa do tamanho que o servidor de email aceita. Peça ao responsável pelo servidor de email um limite maior.",
         "552 5.3.4 Message size exceeds fixed limit"},
        {"550 at RCPT", [&](FakeSmtpOptions &o) { o.rejectRecipients = {cliente}; }, certificado, SmtpStep::Recipient,
         "o servidor de email recusou o endereço do cliente. Confira o email no cadastro do cliente.", "550 5.1.1"},
        {"554 at the end of DATA", [](FakeSmtpOptions &o) { o.messageRefusal = "554 5.6.0 Message rejected"; }, certificado, SmtpStep::Message,
         "o servidor de email recusou a mensagem. Fale com o responsável pelo servidor de email.", "554 5.6.0 Message rejected"},
        {"dropped at EHLO", [](FakeSmtpOptions &o) { o.dropOn = "EHLO"; }, certificado, SmtpStep::Hello,
         "a conexão com o servidor de email %1 caiu (etapa: apresentação (EHLO)). Tente de novo; se persistir, confira a conexão de rede.", "caiu"},
        {"dropped in the message", [](FakeSmtpOptions &o) { o.dropInMessage = true; }, certificado, SmtpStep::Message,
         "a conexão com o servidor de email %1 caiu (etapa: envio da mensagem). Tente de novo; se persistir, confira a conexão de rede.", "caiu"},
        {"STARTTLS refused", [](FakeSmtpOptions &o) { o.refuseStartTls = true; }, certificado, SmtpStep::StartTls, tls,
         "454 4.7.0"},
        {"its own certificate trusted", {}, certificado, SmtpStep::None, "", ""},
        {"the same certificate, not trusted by the system's store", {}, QString(), SmtpStep::TlsHandshake, tls, "self-signed"},
    };
    SetConfig(grupo, QStringLiteral("UsuarioEmail"), QStringLiteral("vendas@loja.example.com"), false, Conexao());
    SetConfig(grupo, QStringLiteral("SenhaEmail"), QStringLiteral("s3gr3d0!"), false, Conexao());
    SetConfig(grupo, QStringLiteral("ServidorSMTP"), QStringLiteral("127.0.0.1"), false, Conexao());
    // STARTTLS asked for, as for any server on another machine with a password.
    SetConfig(grupo, QStringLiteral("tls"), true, false, Conexao());
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        FakeSmtpOptions o;
        o.offerStartTls = true;
        o.authMechanisms = {QStringLiteral("PLAIN")};
        o.user = QStringLiteral("vendas@loja.example.com");
        o.password = QStringLiteral("s3gr3d0!");
        o.requireAuth = true;
        if (c.servidor) c.servidor(o);
        FakeSmtpServer servidor(o);
        SetConfig(grupo, QStringLiteral("PortaEmail"), servidor.Port(), false, Conexao());
        SetConfig(grupo, QStringLiteral("CertificadoEmail"), c.certificado.isEmpty() ? Variant() : Variant(c.certificado), false, Conexao());
        const TConfigEmailVenda config = LerConfigEmailVenda(Conexao());
        const SmtpAccount conta = ContaEmailVenda(config);
        MailMessage m;
        m.from = config.Remetente;
        m.to = {{QStringLiteral("Maria Souza"), cliente}};
        m.subject = QStringLiteral("Referente a Proposta: 101");
        m.body = QStringLiteral("Obrigado por seu contato!");
        const SmtpResult r = SendMail(conta, m);
        EXPECT_EQ(r.step, c.etapa) << r.error.toStdString();
        if (c.motivo.isEmpty()) {
            EXPECT_TRUE(r.sent) << r.error.toStdString();
            ASSERT_EQ(servidor.Mails().size(), 1);
            EXPECT_TRUE(servidor.Mails()[0].overTls);
            continue;
        }
        ASSERT_FALSE(r.sent);
        const QString texto = TextoFalhaEmail(r, conta);
        EXPECT_EQ(texto.section(QStringLiteral("\n\nDetalhe: "), 0, 0),
                  QStringLiteral("O email não foi enviado: ") + QString(c.motivo).replace(QStringLiteral("%1"), QStringLiteral("127.0.0.1:%1").arg(servidor.Port())));
        const QString detalhe = texto.section(QStringLiteral("\n\nDetalhe: "), 1);
        EXPECT_TRUE(detalhe.startsWith(QStringLiteral("Etapa: ") + SmtpStepText(c.etapa))) << detalhe.toStdString();
        EXPECT_TRUE(detalhe.contains(QString::fromUtf8(c.resposta))) << detalhe.toStdString();
        EXPECT_TRUE(servidor.Mails().isEmpty());
    }
    // A file named without its folder is the program's folder's.
    SetConfig(grupo, QStringLiteral("CertificadoEmail"), QStringLiteral("certificados/smtp.pem"), false, Conexao());
    EXPECT_EQ(ContaEmailVenda(LerConfigEmailVenda(Conexao())).caFile, AppPath(QStringLiteral("certificados/smtp.pem")));
}

}  // namespace
