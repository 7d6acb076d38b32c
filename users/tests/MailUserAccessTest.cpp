/*
 * Sends account notices through a fake SMTP server on this machine and compares the envelope, the
 * parsed message, the status-window events and the dialogs with what is expected. The fixture
 * builds the server before the component, which takes its port from it, and the window events of a
 * test gather in one list. The MailUserAccessSettings tests need no server: stored texts go
 * through the configuration record into the component, and the port, security mode, certificate
 * and active notices are read back. Enciphering depends on a key set by SetChaveConfig and shared
 * between tests, so whatever enciphers sets that key first.
 */
#include "users/MailUserAccess.h"

#include "foundation/CifraConfig.h"
#include "foundation/ConfigEmail.h"
#include "foundation/ConfigIni.h"
#include "foundation/SegredoConfig.h"
#include "platform/db/Connection.h"
#include "platform/dialogs/DialogService.h"
#include "platform/net/tests/FakeSmtpServer.h"
#include "platform/net/tests/ParsedMail.h"
#include "platform/os/AppPaths.h"
#include "platform/values/Exception.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

// The plain text the fake server accepts. SetUp stores it enciphered, so a login that succeeds
// proves it was deciphered on the way.
const QString SenhaSmtp = QStringLiteral("S3nha_Smtp");

// The group's record from its stored texts, by GetConfig's rule: an absent or empty value gives
// the default.
TConfigEmail ConfigEmailDe(const QMap<QString, QString> &valores)
{
    TConfigEmail config;
    // The group is tied to the fields of this config, so the Atribuir call below fills the record
    // that is returned.
    const TGrupoConfig chaves = config.Chaves();
    QList<Variant> lidos;
    // One value is appended for each requested key, absent ones included. The values carry no key
    // of their own and are matched by position, so leaving one out would shift those after it.
    for (const TConfigPedida &p : chaves.Pedidas()) {
        // QMap::value gives an empty string for a missing key, so a single isEmpty test covers
        // both cases. A stored "0" is not empty and is kept.
        const QString v = valores.value(p.Chave);
        lidos << (v.isEmpty() ? p.Padrao : Variant(v));
    }
    chaves.Atribuir(lidos);
    return config;
}

// Records what the status window went through, closing included.
class StatusGravado : public TUAMailStatus {
public:
    explicit StatusGravado(QStringList &eventos) : fEventos(eventos) {}
    // Closing has no method of its own. It is recorded on destruction, so "fechar" shows that the
    // sending let go of its window, even when it ended in an exception.
    ~StatusGravado() override { fEventos << QStringLiteral("fechar"); }
    void Mostrar() override { fEventos << QStringLiteral("mostrar"); }
    void Repintar() override { fEventos << QStringLiteral("repintar"); }
    void Bipar() override { fEventos << QStringLiteral("bipar"); }

private:
    // Belongs to the fixture and must outlive this object: the tests read the events after the
    // window is gone.
    QStringList &fEventos;
};

// GoogleTest builds a new fixture for each test, so a changed port, password or template does not
// reach the next one.
class MailUserAccessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to come before CifrarSenhaEmail below, which enciphers with this key.
        SetChaveConfig(GerarChaveConfig(QStringLiteral("NERP")));
        FakeSmtpOptions o;
        o.authMechanisms = {QStringLiteral("PLAIN")};
        o.user = QStringLiteral("avisos@loja.com.br");
        o.password = SenhaSmtp;
        // With authentication required, a notice that arrives has also signed in with the right
        // user and password.
        o.requireAuth = true;
        // The one address the server refuses, used by the test of failed sendings.
        o.rejectRecipients = {QStringLiteral("recusado@loja.com.br")};
        server = std::make_unique<FakeSmtpServer>(o);

        // Runs before the assignments below, so that the test's own server and sender stand
        // whatever it sets.
        ConfigureMainWindowMail(mail);
        mail.ServidorSMTP = QStringLiteral("127.0.0.1");
        // The port is known only once the server exists, so the server is built first.
        mail.Porta = server->Port();
        mail.Usuario = QStringLiteral("avisos@loja.com.br");
        // Enciphered, as the settings keep it. The tests that need a plain or broken text replace
        // it.
        mail.Senha = CifrarSenhaEmail(SenhaSmtp);
        mail.NomeRemetente = QStringLiteral("Loja Exemplo");
        mail.EmailRemetente = QStringLiteral("avisos@loja.com.br");
        mail.TimeOut = 10;
        // Makes a new window for each sending, all writing to the same list. Capturing this is
        // sound because the component is a member of the same fixture and does not outlive it.
        mail.CriarStatus = [this] { return std::make_unique<StatusGravado>(eventos); };
    }

    // GoogleTest's ASSERT macros cannot be used in a function that returns a value. On an empty
    // list this gives an empty ParsedMail, so the caller's comparisons fail instead of reading
    // past the end.
    ParsedMail UnicaMensagem() const
    {
        const QList<ReceivedMail> mails = server->Mails();
        EXPECT_EQ(mails.size(), 1);
        return mails.isEmpty() ? ParsedMail() : ParseMail(mails[0].data);
    }

    // Builds the body of an unchanged template: the first line, a blank line, then five labelled
    // lines, each closed by CR LF. An empty value leaves its label in place, so an empty profile
    // gives "Perfil.: " and the line end.
    static QString Corpo(const QString &primeira, const QString &nome, const QString &login, const QString &senha,
                         const QString &email, const QString &perfil)
    {
        return primeira + QStringLiteral("\r\n\r\nNome...: ") + nome + QStringLiteral("\r\nLogin..: ") + login +
               QStringLiteral("\r\nSenha..: ") + senha + QStringLiteral("\r\nEmail..: ") + email +
               QStringLiteral("\r\nPerfil.: ") + perfil + QStringLiteral("\r\n");
    }

    std::unique_ptr<FakeSmtpServer> server;
    TMailUserAccess mail;
    QStringList eventos;
    // Stands in for the real dialogs during the test: answers are queued beforehand and the
    // messages shown are read from shownMessages.
    ScopedScriptedDialogs dialogs;
};

}  // namespace

// A password that another program (or a person) put into the settings as plain text signs in too.
TEST_F(MailUserAccessTest, APlainTextPasswordFromTheSettingsSignsIn)
{
    // Replaces the enciphered text from SetUp. Without the "$nerp$" mark the value is used as it
    // stands.
    mail.Senha = SenhaSmtp;
    ASSERT_TRUE(mail.EnviaEmailSenhaTrocada(QStringLiteral("Maria"), QStringLiteral("maria"), QStringLiteral("x"),
                                            QStringLiteral("maria@loja.com.br"), QString()));
    ASSERT_EQ(server->Mails().size(), 1);
    EXPECT_EQ(server->Mails()[0].authPassword, SenhaSmtp);
}

TEST_F(MailUserAccessTest, EachNoticeGoesWithItsTemplateFilled)
{
    using Envio = bool (TMailUserAccess::*)(const QString &, const QString &, const QString &, const QString &, const QString &);
    struct Caso {
        const char *aviso;
        // The four sending methods share one signature, so a pointer to member lets a single loop
        // run them all.
        Envio envio;
        QString titulo, primeiraLinha, senha, perfil;
    };
    // The password column is what the caller passes, not what the component decides: for a changed
    // user the words "Não Alterada" fill the password's place like any other value.
    const Caso casos[] = {
        {"new user: his first password", &TMailUserAccess::EnviaEmailAdicionaUsuario, QStringLiteral("Inclusão de usuário"),
         QStringLiteral("Inclusão de usuário"), QStringLiteral("Primeira#1"), QStringLiteral("3")},
        {"changed user: the password is not sent", &TMailUserAccess::EnviaEmailAlteraUsuario, QStringLiteral("Alteração de usuário"),
         QStringLiteral("Alteração de usuário"), QStringLiteral("Não Alterada"), QStringLiteral("3")},
        {"changed password: the new one", &TMailUserAccess::EnviaEmailSenhaTrocada, QStringLiteral("Alteração de senha"),
         QStringLiteral("Alteração de senha"), QStringLiteral("Nova$enha"), QString()},
        {"forced change", &TMailUserAccess::EnviaEmailSenhaForcada, QStringLiteral("Troca de senha forçada"),
         QStringLiteral("Troca de senha forçada"), QStringLiteral("Temp0r4ria"), QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.aviso);
        // The server keeps the mails of earlier rounds, so each round counts from here and looks
        // at the last one.
        const int antes = int(server->Mails().size());
        ASSERT_TRUE((mail.*c.envio)(QStringLiteral("Maria José"), QStringLiteral("maria"), c.senha,
                                    QStringLiteral("maria@loja.com.br"), c.perfil));
        const QList<ReceivedMail> mails = server->Mails();
        ASSERT_EQ(mails.size(), antes + 1);
        const ReceivedMail &m = mails.last();
        EXPECT_EQ(m.mailFrom, QStringLiteral("avisos@loja.com.br"));
        // Compares the whole list, so a second recipient would fail as well.
        EXPECT_EQ(m.rcptTo, QStringList{QStringLiteral("maria@loja.com.br")});
        EXPECT_EQ(m.authPassword, SenhaSmtp);  // deciphered for the session only
        const ParsedMail p = ParseMail(m.data);
        EXPECT_EQ(p.Header("subject"), c.titulo);
        // The display name comes from NomeRemetente and is quoted; the address comes from
        // EmailRemetente.
        EXPECT_EQ(p.Header("from"), QStringLiteral("\"Loja Exemplo\" <avisos@loja.com.br>"));
        EXPECT_EQ(p.text, Corpo(c.primeiraLinha, QStringLiteral("Maria José"), QStringLiteral("maria"), c.senha,
                                QStringLiteral("maria@loja.com.br"), c.perfil));
    }
    // One window for each of the four sendings, each closed again. No beep, since none of them
    // failed.
    EXPECT_EQ(eventos.count(QStringLiteral("mostrar")), 4);
    EXPECT_EQ(eventos.count(QStringLiteral("fechar")), 4);
    EXPECT_FALSE(eventos.contains(QStringLiteral("bipar")));
}

TEST_F(MailUserAccessTest, PlaceholdersAreFilledInOrderAndTheSubjectIsNot)
{
    // A placeholder in the title shows that only the body is filled: the subject must arrive with
    // ":nome" still in it.
    mail.AdicionaUsuario().Titulo = QStringLiteral("Bem-vindo, :nome");
    // ":NOME" stays because the match is case-sensitive. Both ":senha" are replaced, giving "xx"
    // from the password "x".
    mail.AdicionaUsuario().SetMensagem({QStringLiteral(":nome / :NOME / :senha:senha")});
    ASSERT_TRUE(mail.EnviaEmailAdicionaUsuario(QStringLiteral("Ana :login"), QStringLiteral("ana"), QStringLiteral("x"),
                                               QStringLiteral("ana@loja.com.br"), QString()));
    const ParsedMail p = UnicaMensagem();
    EXPECT_EQ(p.Header("subject"), QStringLiteral("Bem-vindo, :nome"));
    // ":nome" goes first, so a name holding ":login" gets the login there.
    EXPECT_EQ(p.text, QStringLiteral("Ana ana / :NOME / xx\r\n"));
}

// Name, login, password and e-mail must each hold more than blanks. A value that fails this gives
// false, not an exception.
TEST_F(MailUserAccessTest, ABlankEssentialValueSendsNothing)
{
    struct Caso {
        const char *regra;
        QString nome, login, senha, email;
    };
    const Caso casos[] = {
        {"user without e-mail", QStringLiteral("Ana"), QStringLiteral("ana"), QStringLiteral("x"), QString()},
        {"blank e-mail", QStringLiteral("Ana"), QStringLiteral("ana"), QStringLiteral("x"), QStringLiteral("  ")},
        {"blank login", QStringLiteral("Ana"), QStringLiteral(" "), QStringLiteral("x"), QStringLiteral("ana@loja.com.br")},
        {"empty password", QStringLiteral("Ana"), QStringLiteral("ana"), QString(), QStringLiteral("ana@loja.com.br")},
        {"blank name", QStringLiteral(" "), QStringLiteral("ana"), QStringLiteral("x"), QStringLiteral("ana@loja.com.br")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        // The profile is filled in here, so it cannot be the reason for the refusal. Other tests
        // leave it empty and still send.
        EXPECT_FALSE(mail.EnviaEmailAdicionaUsuario(c.nome, c.login, c.senha, c.email, QStringLiteral("1")));
    }
    // The values are checked before anything else happens: the server received no command, not
    // even a greeting, and no window was made.
    EXPECT_TRUE(server->Commands().isEmpty());
    EXPECT_TRUE(eventos.isEmpty());
}

TEST_F(MailUserAccessTest, AFailedSendingBeepsAndThrowsTheFixedTextWithTheReason)
{
    struct Caso {
        const char *regra;
        // The first case fails on connecting. The second reaches the fixture's server and fails
        // only when the recipient is named.
        int porta;
        QString email;
        // A piece of the reason that must follow the fixed text. "onnect" leaves out the first
        // letter and so fits both "Connect" and "connect".
        const char *motivo;
    };
    const Caso casos[] = {
        {"server refuses the connection", FakeSmtpServer::UnusedPort(), QStringLiteral("ana@loja.com.br"), "onnect"},
        {"server refuses the recipient", server->Port(), QStringLiteral("recusado@loja.com.br"), "550 5.1.1"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        // Both rounds write to the same list, and the comparison below expects the events of one
        // sending alone.
        eventos.clear();
        mail.Porta = c.porta;
        try {
            mail.EnviaEmailAdicionaUsuario(QStringLiteral("Ana"), QStringLiteral("ana"), QStringLiteral("x"), c.email, QString());
            // Reached only when nothing was thrown. Without it a sending that wrongly succeeded
            // would go unnoticed here.
            ADD_FAILURE() << "no error";
        } catch (const Exception &e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Erro ao Enviar o Email.\r"))) << e.what();
            EXPECT_TRUE(e.Message().contains(QLatin1String(c.motivo))) << e.what();
            // The message is meant for the user's eyes, so the deciphered password must not be
            // part of it.
            EXPECT_FALSE(e.Message().contains(SenhaSmtp));
        }
        // The order matters: the beep comes while the window still exists, and the window closes
        // although the sending throws.
        EXPECT_EQ(eventos, (QStringList{QStringLiteral("mostrar"), QStringLiteral("repintar"), QStringLiteral("bipar"), QStringLiteral("fechar")}));
    }
    EXPECT_TRUE(server->Mails().isEmpty());
}

// A shop whose mail server has a certificate of its own sends the notices once the setting names
// it; without it the certificate is checked against the system's store and refused.
TEST_F(MailUserAccessTest, TheNoticesTrustTheMailServersOwnCertificateWhenNamed)
{
    // This test needs a server that offers STARTTLS, so it starts a second one and points the
    // component's port at it.
    FakeSmtpOptions o;
    o.offerStartTls = true;
    o.authMechanisms = {QStringLiteral("PLAIN")};
    o.user = mail.Usuario;
    o.password = SenhaSmtp;
    o.requireAuth = true;
    FakeSmtpServer tls(o);
    mail.Porta = tls.Port();
    mail.Seguranca = SmtpSecurity::StartTlsRequired;
    // The attempt without a named certificate comes first, while Certificado is still empty.
    try {
        mail.EnviaEmailSenhaTrocada(QStringLiteral("Ana"), QStringLiteral("ana"), QStringLiteral("x"), QStringLiteral("ana@loja.com.br"), QString());
        ADD_FAILURE() << "sent to a certificate nobody trusts";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("self-signed"))) << e.what();
    }
    mail.Certificado = FakeSmtpServer::CertificateFile();
    // The same component is used after its failure, so a refused certificate must leave nothing
    // behind that blocks the next sending.
    ASSERT_TRUE(mail.EnviaEmailSenhaTrocada(QStringLiteral("Ana"), QStringLiteral("ana"), QStringLiteral("x"), QStringLiteral("ana@loja.com.br"), QString()));
    ASSERT_EQ(tls.Mails().size(), 1);
    // Delivery alone would not prove encryption, so the server's own record of the session is
    // checked.
    EXPECT_TRUE(tls.Mails()[0].overTls);
}

TEST_F(MailUserAccessTest, ABrokenEncipheredPasswordIsRefusedWithoutShowingIt)
{
    // Marked as ours, but "!" and the blank are outside the cipher's alphabet.
    mail.Senha = QStringLiteral("$nerp$minha senha!");
    // The mark says the value is enciphered, so it must not be tried as a plain password when
    // deciphering fails.
    try {
        mail.EnviaEmailSenhaTrocada(QStringLiteral("Ana"), QStringLiteral("ana"), QStringLiteral("x"), QStringLiteral("ana@loja.com.br"), QString());
        ADD_FAILURE() << "no error";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Erro ao Enviar o Email.\r"))) << e.what();
        // The "!" stands in the stored value and not in the fixed text, so finding it would mean
        // that the message repeats the password.
        EXPECT_FALSE(e.Message().contains(QLatin1Char('!')));
        EXPECT_FALSE(e.Message().contains(QStringLiteral("(")));
    }
    // Deciphering fails before the connection, so the server received no command.
    EXPECT_TRUE(server->Commands().isEmpty());
}

// EnviaEsqueceuSenha shows its outcome in a dialog and returns whether the mail was sent. The
// three parts below cover sent, nothing to send and failed.
TEST_F(MailUserAccessTest, TheReminderConfirmsOnlyWhatWasSent)
{
    // Sent: the confirmation, and the caller may now store the temporary password.
    dialogs.QueueAnswer(mrOk);
    EXPECT_TRUE(mail.EnviaEsqueceuSenha(QStringLiteral("Ana"), QStringLiteral("ana"), QStringLiteral("Tmp-4821"),
                                        QStringLiteral("ana@loja.com.br"), QString()));
    // An ASSERT, because the lines below index the first message.
    ASSERT_EQ(dialogs.shownMessages.size(), 1);
    EXPECT_EQ(dialogs.shownMessages[0].text, QStringLiteral("A senha foi enviada para o seu email."));
    EXPECT_EQ(dialogs.shownMessages[0].kind, DialogKind::Information);
    const ParsedMail p = UnicaMensagem();
    EXPECT_EQ(p.Header("subject"), QStringLiteral("Lembrete de senha"));
    // Unlike in the four notices above, the body's first line differs from the subject here.
    EXPECT_EQ(p.text, Corpo(QStringLiteral("Esquecia a senha"), QStringLiteral("Ana"), QStringLiteral("ana"),
                            QStringLiteral("Tmp-4821"), QStringLiteral("ana@loja.com.br"), QString()));

    // Nothing to send: no confirmation.
    dialogs.shownMessages.clear();
    // No answer is queued for these two calls, because neither a blank address nor an empty
    // password may open a dialog.
    EXPECT_FALSE(mail.EnviaEsqueceuSenha(QStringLiteral("Ana"), QStringLiteral("ana"), QStringLiteral("Tmp-1"), QStringLiteral(" "), QString()));
    EXPECT_FALSE(mail.EnviaEsqueceuSenha(QStringLiteral("Ana"), QStringLiteral("ana"), QString(), QStringLiteral("ana@loja.com.br"), QString()));
    EXPECT_TRUE(dialogs.shownMessages.isEmpty());

    // A failure is shown as such.
    mail.Porta = FakeSmtpServer::UnusedPort();
    dialogs.QueueAnswer(mrOk);
    // A failure comes back as false with a warning. The other notices let the exception reach the
    // caller.
    EXPECT_FALSE(mail.EnviaEsqueceuSenha(QStringLiteral("Ana"), QStringLiteral("ana"), QStringLiteral("Tmp-2"),
                                         QStringLiteral("ana@loja.com.br"), QString()));
    ASSERT_EQ(dialogs.shownMessages.size(), 1);
    EXPECT_EQ(dialogs.shownMessages[0].kind, DialogKind::Warning);
    EXPECT_TRUE(dialogs.shownMessages[0].text.startsWith(QStringLiteral("Erro ao Enviar o Email.\r")));
    // Still only the mail of the first part: neither the refused values nor the failed connection
    // added one.
    EXPECT_EQ(server->Mails().size(), 1);
}

TEST_F(MailUserAccessTest, TheTestMailGoesToTheConfiguredAddress)
{
    // With EmailTeste empty the result is false, and no dialog answer is queued for it.
    EXPECT_FALSE(mail.EnviarEmailTeste(QStringLiteral("teste")));  // no address set
    mail.EmailTeste = QStringLiteral("suporte@loja.com.br");
    dialogs.QueueAnswer(mrOk);
    EXPECT_TRUE(mail.EnviarEmailTeste(QStringLiteral("teste de envio")));
    ASSERT_EQ(server->Mails().size(), 1);
    EXPECT_EQ(server->Mails()[0].rcptTo, QStringList{QStringLiteral("suporte@loja.com.br")});
    // The test mail uses the reminder's template with the given text in the name's place. Login
    // and password stay empty, although an empty password makes EnviaEsqueceuSenha send nothing.
    EXPECT_EQ(UnicaMensagem().text, Corpo(QStringLiteral("Esquecia a senha"), QStringLiteral("teste de envio"), QString(),
                                          QString(), QStringLiteral("suporte@loja.com.br"), QString()));
    ASSERT_EQ(dialogs.shownMessages.size(), 1);
    EXPECT_EQ(dialogs.shownMessages[0].text, QStringLiteral("A senha foi enviada para o seu email."));
}

TEST(MailUserAccessSettings, TheEmailGroupFillsTheComponentAndDecidesTheNotices)
{
    SetChaveConfig(GerarChaveConfig(QStringLiteral("NERP")));
    // A complete set of settings under which the notices are active. Each case names only what it
    // changes. The keys ssl, tls and CertificadoEmail are missing here and so take their defaults.
    const QMap<QString, QString> completo = {
        {QStringLiteral("NomeRemetente"), QStringLiteral("Loja")}, {QStringLiteral("EmailRemetente"), QStringLiteral("a@loja.com.br")},
        {QStringLiteral("UsuarioEmail"), QStringLiteral("a@loja.com.br")}, {QStringLiteral("SenhaEmail"), CifrarSenhaEmail(SenhaSmtp)},
        {QStringLiteral("PortaEmail"), QStringLiteral("465")}, {QStringLiteral("ServidorSMTP"), QStringLiteral("smtp.loja.com.br")},
    };
    struct Caso {
        const char *regra;
        QMap<QString, QString> trocas;
        int porta;
        // The expected state of four notices at once: they go on together or not at all.
        bool ativos;
        SmtpSecurity seguranca;
        QString certificado{};  // the file trusted for the server; empty: the system's store
    };
    // An unreadable or absent port becomes 587, but a stored 0 stays 0 and switches the notices
    // off. Without a password there is nothing to protect, so STARTTLS drops from required to used
    // when offered. A certificate's path loses its outer blanks, and one without a leading folder
    // is resolved by AppPath.
    const Caso casos[] = {
        {"all set: STARTTLS required for the password", {}, 465, true, SmtpSecurity::StartTlsRequired},
        {"port that is not a number: 587", {{QStringLiteral("PortaEmail"), QStringLiteral("abc")}}, 587, true, SmtpSecurity::StartTlsRequired},
        {"port absent: 587", {{QStringLiteral("PortaEmail"), QString()}}, 587, true, SmtpSecurity::StartTlsRequired},
        {"port 0: nothing active", {{QStringLiteral("PortaEmail"), QStringLiteral("0")}}, 0, false, SmtpSecurity::StartTlsRequired},
        {"no password: nothing active", {{QStringLiteral("SenhaEmail"), QString()}}, 465, false, SmtpSecurity::StartTlsWhenOffered},
        {"no server: nothing active", {{QStringLiteral("ServidorSMTP"), QString()}}, 465, false, SmtpSecurity::StartTlsRequired},
        {"a server of this machine", {{QStringLiteral("ServidorSMTP"), QStringLiteral("127.0.0.1")}}, 465, true, SmtpSecurity::StartTlsWhenOffered},
        {"ssl: SMTPS", {{QStringLiteral("ssl"), QStringLiteral("True")}}, 465, true, SmtpSecurity::ImplicitTls},
        {"tls: STARTTLS required", {{QStringLiteral("tls"), QStringLiteral("True")}}, 465, true, SmtpSecurity::StartTlsRequired},
        {"the mail server's own certificate", {{QStringLiteral("CertificadoEmail"), QStringLiteral(" /etc/nerp/smtp.pem ")}}, 465, true,
         SmtpSecurity::StartTlsRequired, QStringLiteral("/etc/nerp/smtp.pem")},
        {"a certificate named without its folder: the program's", {{QStringLiteral("CertificadoEmail"), QStringLiteral("certificados/smtp.pem")}},
         465, true, SmtpSecurity::StartTlsRequired, AppPath(QStringLiteral("certificados/smtp.pem"))},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        QMap<QString, QString> valores = completo;
        // Overwrites the complete set key by key. An empty value here counts as absent, since
        // ConfigEmailDe then takes the default.
        for (auto it = c.trocas.begin(); it != c.trocas.end(); ++it) valores[it.key()] = it.value();
        // A new component for each case, so no notice stays active from the case before.
        TMailUserAccess mail;
        ConfigureMainWindowMail(mail);
        AplicarConfiguracoesEmail(mail, ConfigEmailDe(valores));
        EXPECT_EQ(mail.Porta, c.porta);
        EXPECT_EQ(mail.Seguranca, c.seguranca);
        EXPECT_EQ(mail.Certificado, c.certificado);
        EXPECT_EQ(mail.EsqueceuSenha().Ativo, c.ativos);
        EXPECT_EQ(mail.AdicionaUsuario().Ativo, c.ativos);
        EXPECT_EQ(mail.AlteraUsuario().Ativo, c.ativos);
        EXPECT_EQ(mail.SenhaTrocada().Ativo, c.ativos);
        // Checked apart from the others: the settings leave this notice off even when everything
        // is filled in.
        EXPECT_FALSE(mail.SenhaForcada().Ativo);
        // The component holds the text as stored; it is deciphered when a notice is sent.
        EXPECT_EQ(mail.Senha, valores.value(QStringLiteral("SenhaEmail")));  // kept enciphered
    }
}

TEST(MailUserAccessSettings, APasswordGoesToAnotherMachineOnlyOverTls)
{
    const struct {
        const char *servidor;
        bool senha, ssl, tls;
        SmtpSecurity seguranca;
    } casos[] = {
        {"smtp.loja.com.br", true, false, false, SmtpSecurity::StartTlsRequired},
        {"smtp.loja.com.br", false, false, false, SmtpSecurity::StartTlsWhenOffered},
        {"192.168.0.10", true, false, false, SmtpSecurity::StartTlsRequired},
        {"127.0.0.1", true, false, false, SmtpSecurity::StartTlsWhenOffered},
        {"127.0.0.2", true, false, false, SmtpSecurity::StartTlsWhenOffered},
        {"LocalHost", true, false, false, SmtpSecurity::StartTlsWhenOffered},
        {"::1", true, false, false, SmtpSecurity::StartTlsWhenOffered},
        {"localhost.loja.com.br", true, false, false, SmtpSecurity::StartTlsRequired},
        {"smtp.loja.com.br", true, false, true, SmtpSecurity::StartTlsRequired},
        {"127.0.0.1", false, false, true, SmtpSecurity::StartTlsRequired},
        {"smtp.loja.com.br", true, true, false, SmtpSecurity::ImplicitTls},
        {"127.0.0.1", true, true, true, SmtpSecurity::ImplicitTls},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(::testing::Message() << c.servidor << " senha " << c.senha << " ssl " << c.ssl << " tls " << c.tls);
        EXPECT_EQ(SegurancaEmail(QString::fromLatin1(c.servidor), c.senha, c.ssl, c.tls), c.seguranca);
    }
}

TEST(MailUserAccessSettings, DefaultsAndReadingErrors)
{
    TMailUserAccess mail;
    // An untouched record holds the defaults. They give a sender and a port but leave the notice
    // inactive.
    AplicarConfiguracoesEmail(mail, TConfigEmail{});
    EXPECT_EQ(mail.NomeRemetente, QStringLiteral("Digite o Remetente"));
    EXPECT_FALSE(mail.EmailRemetente.isEmpty());
    EXPECT_EQ(mail.Porta, 587);
    EXPECT_FALSE(mail.AdicionaUsuario().Ativo);

    // Never given a database, so reading the group must fail and the error must carry the fixed
    // prefix.
    TFDConnection semBanco;
    try {
        CarregarConfiguracoesEmail(mail, semBanco);
        ADD_FAILURE() << "no error";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("EmailErro GetConfig.\r"))) << e.Message().toStdString();
    }
}

TEST(MailUserAccessSettings, TheSmtpPasswordIsKeptEncipheredAndPlainTextStillWorks)
{
    SetChaveConfig(GerarChaveConfig(QStringLiteral("NERP")));
    // The second password adds a blank and accented letters, which must survive the round trip
    // unchanged.
    for (const QString &senha : {SenhaSmtp, QStringLiteral("P@ss w0rd!çã")}) {
        SCOPED_TRACE(senha.toStdString());
        const QString cifrada = CifrarSenhaEmail(senha);
        EXPECT_FALSE(cifrada.contains(senha));
        EXPECT_TRUE(cifrada.startsWith(QStringLiteral("$nerp$")));
        EXPECT_EQ(DecifrarSenhaEmail(cifrada), senha);
        // Written by others without our cipher's mark: the value is the password.
        EXPECT_EQ(DecifrarSenhaEmail(senha), senha);
    }
    // Once the mark is present, the rest must decipher. A broken text throws instead of passing as
    // a plain password.
    EXPECT_THROW(DecifrarSenhaEmail(QStringLiteral("$nerp$!!")), Exception);
    EXPECT_THROW(DecifrarSenhaEmail(QStringLiteral("$nerp$abc")), Exception);
}

TEST(MailUserAccessSettings, UnderAnOwnKeyTheSmtpPasswordIsSealedAndTheOlderFormStillOpens)
{
    SetChaveConfig(GerarChaveConfig(QStringLiteral("NERP")));
    // Enciphered while no key of the installation's own is set, which gives the older form.
    const QString antiga = CifrarSenhaEmail(SenhaSmtp);
    // The first part of the key is the same as before and only the 32 bytes are new, so the older
    // text can still be opened.
    SetChaveConfig(TChaveInstalacao{GerarChaveConfig(QStringLiteral("NERP")), QByteArray(32, '\x31')});
    EXPECT_EQ(DecifrarSenhaEmail(antiga), SenhaSmtp);
    const QString selada = CifrarSenhaEmail(QStringLiteral("P@ss w0rd!çã"));
    EXPECT_TRUE(selada.startsWith(MarcaSelado));
    EXPECT_EQ(DecifrarSenhaEmail(selada), QStringLiteral("P@ss w0rd!çã"));
    // Only the 32 bytes differ from the key that sealed the value, and that alone must make it
    // unreadable.
    SetChaveConfig(TChaveInstalacao{GerarChaveConfig(QStringLiteral("NERP")), QByteArray(32, '\x32')});
    EXPECT_THROW(DecifrarSenhaEmail(selada), Exception);
    // The key outlives this test, so the form without the extra bytes is put back for the tests
    // that follow.
    SetChaveConfig(GerarChaveConfig(QStringLiteral("NERP")));
}

TEST(MailUserAccessSettings, NoticeTemplatesAndCopies)
{
    TMailUserAccess mail;
    // A component that no settings have reached yet: its port is 0, and 587 comes only with the
    // settings' defaults.
    EXPECT_EQ(mail.AuthType, alsmtpClientAuthPlain);
    EXPECT_EQ(mail.Porta, 0);
    EXPECT_EQ(mail.SenhaTrocada().Mensagem(),
              (QStringList{QStringLiteral("Alteração de senha"), QString(), QStringLiteral("Nome...: :nome"), QStringLiteral("Login..: :login"),
                           QStringLiteral("Senha..: :senha"), QStringLiteral("Email..: :email"), QStringLiteral("Perfil.: :perfil")}));
    EXPECT_FALSE(mail.SenhaTrocada().Ativo);

    // Both values are changed from what a new component has, so the copy below can be told from
    // the defaults.
    mail.AdicionaUsuario().Ativo = true;
    mail.AdicionaUsuario().SetMensagem({QStringLiteral("linha")});
    mail.AlteraUsuario().Assign(mail.AdicionaUsuario());
    EXPECT_TRUE(mail.AlteraUsuario().Ativo);
    // The title is copied too: the target now carries the one of the notice it was assigned from.
    EXPECT_EQ(mail.AlteraUsuario().Titulo, QStringLiteral("Inclusão de usuário"));
    EXPECT_EQ(mail.AlteraUsuario().Mensagem(), QStringList{QStringLiteral("linha")});
}
