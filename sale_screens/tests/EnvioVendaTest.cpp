/*
 * Drives the e-mail and WhatsApp buttons of the sales list and checks what reaches the other side.
 * The shared fixture fills in customer, seller and company data, logs a seller in, and replaces
 * two exits of the list: the PDF writer, so that each file is noted as it is made, and the URL
 * opener, so that no browser starts. A test then writes settings that point at a fake SMTP or HTTP
 * server on this machine, clicks a button on one order's row, and compares the messages shown, the
 * traffic received and the URLs opened. Tests that get as far as a PDF mostly end by checking that
 * the file is gone again.
 */
#include "ListaVendasFixture.h"

#include "data/VendaDto.h"
#include "foundation/ConfigIni.h"
#include "foundation/CifraConfig.h"
#include "foundation/DM1.h"
#include "foundation/Empresa.h"
#include "foundation/Sessao.h"
#include "platform/net/tests/FakeHttpServer.h"
#include "platform/net/tests/FakeSmtpServer.h"
#include "platform/net/tests/ParsedMail.h"
#include "platform/os/AppPaths.h"
#include "platform/ui/QtDialogs.h"
#include "platform/ui/UrlOpener.h"
#include "platform/ui/tests/WhenModal.h"
#include "sale_screens/ImpressaoVenda.h"
#include "sale_screens/lstVendas.h"
#include "sales/Venda.h"
#include "users/MailUserAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

// Holds a blank and an at sign, so the password has to come through enciphering, storage and login
// with its special characters intact.
const QString SenhaSmtp = QStringLiteral("s3nh@ Forte");
const QString Concluido = QStringLiteral("O envio foi concluído.");
const QString FalhaWhatsApp = QStringLiteral("Não foi possivel enviar o arquivo para WhatsApp.");

// What pdftotext reads in the PDF.
QString TextoPdf(const QByteArray &pdf)
{
    // The folder removes itself and the copy of the PDF when the function returns.
    QTemporaryDir pasta;
    QFile f(pasta.filePath(QStringLiteral("a.pdf")));
    // A text that no document contains is returned on a write error, so the caller's contains()
    // checks fail and print the cause.
    if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size()) return QStringLiteral("(not written)");
    // Closing flushes the buffered bytes to disk; pdftotext, a separate process, could otherwise
    // read a truncated file.
    f.close();
    QProcess p;
    // The dash as output name sends the text to standard output. If the program cannot start, the
    // result is an empty string and the checks on the text fail.
    p.start(QStringLiteral("pdftotext"), {f.fileName(), QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The sales list of seller 10 with the orders of the fixture, customer 2 ("Maria Souza") with an
// e-mail address and a mobile, the company's contact, and the order document's PDF recorded as it
// is written.
class EnvioVendaTest : public ListaVendasTest {
protected:
    void SetUp() override
    {
        ListaVendasTest::SetUp();
        // A fatal assertion in the base SetUp() only leaves that function, so its failure has to
        // be looked for here before the database is used.
        if (HasFatalFailure()) return;
        // The key is in place before a test calls ContaEmail(), which enciphers the password.
        SetChaveConfig(GerarChaveConfig(QStringLiteral("NERP")));
        // These two numbers are told apart in the results: the customer's becomes the chat's path,
        // the seller's stands in the mail's signature.
        Db().Exec(QStringLiteral("UPDATE pessoas SET email = 'maria@cliente.example.com', cel = '11987654321' WHERE idPessoa = 2"));
        Db().Exec(QStringLiteral("UPDATE pessoas SET cel = '11912345678' WHERE idPessoa = 10"));
        // The company data belongs to the program's session, which outlives the test. The copy
        // lets TearDown() put it back, so later tests do not see this shop.
        fEmpresaAnterior = SessaoPrograma().Empresa;
        TEmpresa &empresa = SessaoPrograma().Empresa;
        empresa.RazaoSocial = QStringLiteral("Loja Modelo Ltda");
        empresa.Tel = QStringLiteral("(11) 3333-4444");
        empresa.Logradouro = QStringLiteral("Rua das Flores");
        empresa.Numero = QStringLiteral("100");
        empresa.Bairro = QStringLiteral("Centro");
        empresa.Cidade = QStringLiteral("São Paulo");
        empresa.UF = QStringLiteral("SP");
        Identificar(QStringLiteral("10"), QStringLiteral("ana#2024"));
        // A message left over from the login would be counted by the tests, which compare the
        // whole list of messages.
        ASSERT_EQ(Mensagens(), QStringList());
        // The real PDF is still written by SalvarPdfVenda(). Its bytes and its folder's
        // permissions are read at once, because file and folder are expected to be gone by the
        // time the test can look.
        Lista()->UsarSalvarPdf([this](TVenda &venda, const QString &arquivo) {
            fPdfs << arquivo;
            SalvarPdfVenda(venda, arquivo);
            QFile f(arquivo);
            if (f.open(QIODevice::ReadOnly)) fBytesPdf = f.readAll();
            fPermissoes = QFileInfo(QFileInfo(arquivo).path()).permissions();
        });
        // Returning true reports the URL as opened. The tests for a desktop without a browser set
        // their own hook over this one.
        UrlOpener::SetHook([this](const QUrl &url) {
            fAbertos << url;
            return true;
        });
    }
    void TearDown() override
    {
        // The hook holds a pointer to this fixture object, so it must be removed before the object
        // is destroyed.
        UrlOpener::SetHook({});
        SessaoPrograma().Empresa = fEmpresaAnterior;
        ListaVendasTest::TearDown();
    }

    void Config(const QString &grupo, const QString &chave, const QString &valor)
    {
        // The arg() call with three values fills the placeholders in one pass, so a percent sign
        // followed by a digit inside a value is not taken for another placeholder.
        Db().Exec(QStringLiteral("REPLACE INTO configuracoes (grupo, chave, valor) VALUES ('%1', '%2', '%3')").arg(grupo, chave, valor));
    }
    // The account of the settings group "Email" on the server, the password enciphered.
    void ContaEmail(int porta, const QString &senha = SenhaSmtp)
    {
        Config(QStringLiteral("Email"), QStringLiteral("UsuarioEmail"), QStringLiteral("vendas@loja.example.com"));
        Config(QStringLiteral("Email"), QStringLiteral("NomeRemetente"), QStringLiteral("Loja Modelo"));
        Config(QStringLiteral("Email"), QStringLiteral("ServidorSMTP"), QStringLiteral("127.0.0.1"));
        Config(QStringLiteral("Email"), QStringLiteral("PortaEmail"), QString::number(porta));
        Config(QStringLiteral("Email"), QStringLiteral("SenhaEmail"), CifrarSenhaEmail(senha));
    }
    // Server options that demand a login with the same user and password that ContaEmail() stores
    // by default. The two must be changed together.
    static FakeSmtpOptions ComSenha()
    {
        FakeSmtpOptions o;
        o.authMechanisms = {QStringLiteral("PLAIN")};
        o.user = QStringLiteral("vendas@loja.example.com");
        o.password = SenhaSmtp;
        o.requireAuth = true;
        return o;
    }
    // Clicks the button on the row of that order, the message it may show answered.
    void Enviar(QPushButton *botao, qint64 idVenda)
    {
        // The answer is queued before the click, since a message can come up while the click is
        // still being handled.
        fDialogos.QueueAnswer(ScriptedDialogs::PressEnter);
        // The buttons act on the current row, so the order has to be made current first.
        // ASSERT_TRUE only leaves this helper; the test itself goes on and fails at its own
        // checks.
        ASSERT_TRUE(DM().zqVendas.Locate(QStringLiteral("idVenda"), Variant(idVenda)));
        QTest::mouseClick(botao, Qt::LeftButton);
        Assentar();
    }
    void EnviarEmail(qint64 idVenda = 101) { Enviar(Tela().btnEnvioEmail, idVenda); }
    void EnviarWhatsApp(qint64 idVenda = 101) { Enviar(Tela().btnEnvioWhatsapp, idVenda); }
    // Every PDF written is gone, with the mail's own folder.
    void EsperarPdfsApagados()
    {
        // With no PDF recorded the loop checks nothing, so a test that needs one to have been
        // written must check the size of fPdfs itself.
        for (const QString &p : fPdfs) {
            EXPECT_FALSE(QFile::exists(p)) << p.toStdString();
            // Only the mail's file has a folder of its own. The WhatsApp file, such as
            // proposta_101.pdf, lies directly in Temp, which may stay.
            if (QFileInfo(p).fileName() == QLatin1String("Proposta.pdf")) EXPECT_FALSE(QDir(QFileInfo(p).path()).exists());
        }
    }

    QStringList fPdfs;
    // Content of the last PDF written; an earlier one is overwritten.
    QByteArray fBytesPdf;
    // Permissions of the folder that held the last PDF, not of the file.
    QFileDevice::Permissions fPermissoes;
    QList<QUrl> fAbertos;
    TEmpresa fEmpresaAnterior;
};

TEST_F(EnvioVendaTest, MailsTheOrdersPdfInlineToTheRowsAddressFromTheSettingsAccount)
{
    FakeSmtpServer servidor(ComSenha());
    ContaEmail(servidor.Port());
    EnviarEmail(101);

    EXPECT_EQ(Mensagens(), QStringList{Concluido});
    // Fatal, because the next line reads the first element.
    ASSERT_EQ(servidor.Mails().size(), 1);
    const ReceivedMail recebido = servidor.Mails()[0];
    EXPECT_EQ(recebido.mailFrom, QStringLiteral("vendas@loja.example.com"));
    EXPECT_EQ(recebido.rcptTo, QStringList{QStringLiteral("maria@cliente.example.com")});
    EXPECT_EQ(recebido.authPassword, SenhaSmtp) << "deciphered for the session";
    const ParsedMail m = ParseMail(recebido.data);
    EXPECT_EQ(m.Header("from"), QStringLiteral("\"Loja Modelo\" <vendas@loja.example.com>"));
    EXPECT_EQ(m.Header("to"), QStringLiteral("\"Maria Souza\" <maria@cliente.example.com>")) << "named as the customer is";
    EXPECT_EQ(m.Header("subject"), QStringLiteral("Referente a Proposta: 101"));
    // After the thanks come four lines of a single blank, the seller's line with the mobile of
    // person 10, one more such line, and the company. The last line joins the address fields:
    // street, comma, number, dash, district, city, hyphen, state.
    EXPECT_EQ(m.text, QStringLiteral("Obrigado por seu contato!\r\nQualquer dúvida estamos a sua disposição.\r\n \r\n \r\n \r\n \r\n"
                                     "Carlos Vendedor CEL: 11912345678\r\n \r\nLoja Modelo Ltda\r\nTEL: (11) 3333-4444\r\n"
                                     "Rua das Flores, 100 - Centro São Paulo-SP"));
    ASSERT_EQ(m.attachments.size(), 1);
    const MailEntity &anexo = m.attachments[0];
    EXPECT_TRUE(anexo.Header("content-type").startsWith(QStringLiteral("application/pdf"))) << anexo.Header("content-type").toStdString();
    EXPECT_TRUE(anexo.Header("content-disposition").startsWith(QStringLiteral("inline"))) << anexo.Header("content-disposition").toStdString();
    EXPECT_TRUE(anexo.Header("content-disposition").contains(QStringLiteral("Proposta.pdf")));
    EXPECT_EQ(anexo.Header("content-description"), QStringLiteral("Proposta"));
    const QString documento = TextoPdf(anexo.body);
    // The document prints the order number padded to six digits, so 101 reads 000101.
    EXPECT_TRUE(documento.contains(QStringLiteral("Nº: 000101"))) << documento.toStdString();
    EXPECT_TRUE(documento.contains(QStringLiteral("Maria Souza"))) << "the order's own document";

    ASSERT_EQ(fPdfs.size(), 1);
    EXPECT_TRUE(fPdfs[0].startsWith(AppPath(QStringLiteral("Temp/")))) << fPdfs[0].toStdString();
    // The mask keeps only the read and execute bits of group and others. The owner's bits are left
    // out of it, so they may be set without failing the check.
    EXPECT_EQ(fPermissoes & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::ExeGroup | QFileDevice::ExeOther),
              QFileDevice::Permissions()) << "a folder of the owner only";
    EsperarPdfsApagados();
    EXPECT_EQ(Listadas(), (QList<qint64>{104, 103, 102, 101})) << "the list stays as it was";
    EXPECT_EQ(DM().zqVendas.FieldByName(QStringLiteral("idVenda")).GetAsInt64(), 101);
}

TEST_F(EnvioVendaTest, AnOrderWithoutSellerHasNoSellerLine)
{
    FakeSmtpServer servidor(ComSenha());
    ContaEmail(servidor.Port());
    Db().Exec(QStringLiteral("UPDATE vendas SET idVendedor = NULL WHERE idVenda = 101"));
    EnviarEmail(101);
    EXPECT_EQ(Mensagens(), QStringList{Concluido});
    ASSERT_EQ(servidor.Mails().size(), 1);
    // The seller's line goes together with its line break, so the four blank lines are followed
    // directly by the fifth and no empty line is left in its place.
    EXPECT_EQ(ParseMail(servidor.Mails()[0].data).text,
              QStringLiteral("Obrigado por seu contato!\r\nQualquer dúvida estamos a sua disposição.\r\n \r\n \r\n \r\n \r\n"
                             " \r\nLoja Modelo Ltda\r\nTEL: (11) 3333-4444\r\nRua das Flores, 100 - Centro São Paulo-SP"));
}

TEST_F(EnvioVendaTest, AFailedSendingShowsWhyAndNeverThatItWasDone)
{
    const struct {
        const char *caso;
        // Addresses the server refuses at the recipient step; empty means it takes them all.
        QStringList recusados;
        // True stores a port where nothing listens, while the fake server still runs and can show
        // that no mail arrived.
        bool portaSemServidor;
        QString senha;
        // Empty stands for the customer's usual address.
        QString email;
        bool tls;            // the "tls" setting, against a server that offers no STARTTLS
        const char *motivo;  // what the operator reads first
        const char *detalhe; // a part of the library's text after it
    } casos[] = {
        {"recipient refused", {QStringLiteral("maria@cliente.example.com")}, false, SenhaSmtp, {}, false,
         "O email não foi enviado: o servidor de email recusou o endereço do cliente.", "550"},
        {"nothing listens", {}, true, SenhaSmtp, {}, false, "O email não foi enviado: o servidor de email 127.0.0.1:", "onnect"},
        {"wrong password", {}, false, QStringLiteral("outra"), {}, false,
         "O email não foi enviado: o servidor de email recusou o usuário ou a senha.", "535"},
        {"no STARTTLS where the settings ask for it", {}, false, SenhaSmtp, {}, true,
         "O email não foi enviado: não foi possível abrir uma conexão segura (TLS/SSL)", "STARTTLS"},
        {"an address with a blank", {}, false, SenhaSmtp, QStringLiteral("maria souza@cliente.example.com"), false,
         "O email não foi enviado: a conta de email ou o endereço não pode ser usado.", "maria souza@cliente.example.com"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        FakeSmtpOptions o = ComSenha();
        o.rejectRecipients = c.recusados;
        FakeSmtpServer servidor(o);
        ContaEmail(c.portaSemServidor ? FakeSmtpServer::UnusedPort() : servidor.Port(), c.senha);
        // Written on every turn, because settings stay in the database between cases: the True of
        // the fourth case would otherwise still hold in the fifth and fail it for the wrong
        // reason.
        Config(QStringLiteral("Email"), QStringLiteral("tls"), c.tls ? QStringLiteral("True") : QStringLiteral("False"));
        Db().Exec(QStringLiteral("UPDATE pessoas SET email = '%1' WHERE idPessoa = 2")
                      .arg(c.email.isEmpty() ? QStringLiteral("maria@cliente.example.com") : c.email));
        Lista()->Atualizar();  // the list reads the row again
        // Emptied so that the count of one below speaks of this case alone.
        fPdfs.clear();
        EnviarEmail(101);
        ASSERT_EQ(fDialogos.shownMessages.size(), 1);
        EXPECT_EQ(fDialogos.shownMessages[0].kind, DialogKind::Warning);
        const QStringList mensagens = Mensagens();
        EXPECT_TRUE(mensagens[0].startsWith(QString::fromUtf8(c.motivo))) << mensagens[0].toStdString();
        // section() from index 1 gives everything after the first separator. Without a separator
        // it gives an empty string, and the check on the detail fails.
        const QString detalhe = mensagens[0].section(QStringLiteral("\n\nDetalhe: "), 1);
        EXPECT_TRUE(detalhe.contains(QLatin1String(c.detalhe))) << mensagens[0].toStdString();
        EXPECT_TRUE(servidor.Mails().isEmpty());
        // The PDF is written before the sending fails, even for the unusable address, so the
        // clean-up has something to remove in each case.
        EXPECT_EQ(fPdfs.size(), 1);
        EsperarPdfsApagados();
    }
}

TEST_F(EnvioVendaTest, OnAWorkerTheOutcomeShowsWhenTheSessionHasEndedWithTheButtonsLockedMeanwhile)
{
    // The sending that works and the one that fails both have to unlock the buttons and delete the
    // PDF, so the same steps run for each.
    for (const bool falha : {false, true}) {
        SCOPED_TRACE(falha ? "failing" : "sent");
        FakeSmtpServer servidor(ComSenha());
        ContaEmail(falha ? FakeSmtpServer::UnusedPort() : servidor.Port());
        Config(QStringLiteral("Email"), QStringLiteral("UsarThread"), QStringLiteral("True"));
        fPdfs.clear();
        const TPaginaLista l = Tela();
        // The steps of Enviar() are repeated here without its closing Assentar(), so that the
        // state between the click and the worker's end can be checked.
        ASSERT_TRUE(DM().zqVendas.Locate(QStringLiteral("idVenda"), Variant(101)));
        fDialogos.QueueAnswer(ScriptedDialogs::PressEnter);
        QTest::mouseClick(l.btnEnvioEmail, Qt::LeftButton);
        // Nothing is told before the worker's end has come back to the list.
        EXPECT_TRUE(fDialogos.shownMessages.isEmpty());
        EXPECT_FALSE(l.btnEnvioEmail->isEnabled());
        EXPECT_FALSE(l.btnEnvioWhatsapp->isEnabled());
        EXPECT_TRUE(DM().zqVendas.Active()) << "the list goes on";
        // qWaitFor() runs the event loop while it waits, which lets the worker's end be delivered
        // to the list. It returns as soon as a message is shown and gives up after 20 seconds.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !fDialogos.shownMessages.isEmpty(); }, 20000));
        const QStringList mensagens = Mensagens();
        ASSERT_EQ(mensagens.size(), 1);
        if (falha) {
            EXPECT_NE(mensagens[0], Concluido);
        } else {
            EXPECT_EQ(mensagens[0], Concluido);
            EXPECT_EQ(servidor.Mails().size(), 1);
        }
        EXPECT_TRUE(l.btnEnvioEmail->isEnabled());
        EXPECT_TRUE(l.btnEnvioWhatsapp->isEnabled());
        EsperarPdfsApagados();
    }
}

TEST_F(EnvioVendaTest, ACustomerWithoutEmailIsToldSoWithoutPdfOrSession)
{
    FakeSmtpServer servidor(ComSenha());
    ContaEmail(servidor.Port());
    Db().Exec(QStringLiteral("UPDATE pessoas SET email = '' WHERE idPessoa = 2"));
    EnviarEmail(101);
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Cliente não tem email cadastrado.")});
    // The address is checked before any work is done: no PDF was written, and the server did not
    // receive a single command.
    EXPECT_TRUE(fPdfs.isEmpty());
    EXPECT_TRUE(servidor.Commands().isEmpty());
}

FakeHttpResponse Resposta(int status, const QByteArray &corpo)
{
    FakeHttpResponse r;
    r.status = status;
    r.body = corpo;
    return r;
}

TEST_F(EnvioVendaTest, WhatsAppUploadsThePdfAndOpensTheChatWithTheWholeMessageEncoded)
{
    // The slashes are escaped as JSON allows, so the address has to be taken from a parsed answer.
    // Its own question mark, ampersand and hash test the encoding: left bare in the chat's URL,
    // "c=2" would become a further query item and "d" the fragment.
    FakeHttpServer servidor([](const FakeHttpRequest &) { return Resposta(201, R"({"url":"https:\/\/h\/a?b=1&c=2#d"})"); });
    Config(QStringLiteral("InfoGeral"), QStringLiteral("UrlEnvioArquivo"), servidor.Url(QStringLiteral("/upload")));
    EnviarWhatsApp(101);

    EXPECT_EQ(Mensagens(), QStringList());
    ASSERT_EQ(servidor.Requests().size(), 1);
    const FakeHttpRequest q = servidor.Requests()[0];
    EXPECT_EQ(q.method, QByteArray("POST"));
    EXPECT_EQ(q.target, QByteArray("/upload"));
    EXPECT_EQ(q.Header("Accept"), QByteArray("application/json, text/plain; q=0.9, text/html;q=0.8"));
    EXPECT_EQ(q.Header("Accept-Charset"), QByteArray("UTF-8, *;q=0.8"));
    const QList<FakeFormPart> partes = q.FormParts();
    ASSERT_EQ(partes.size(), 1);
    EXPECT_EQ(partes[0].name, QByteArray("file"));
    EXPECT_EQ(partes[0].fileName, QByteArray("proposta_101.pdf"));
    EXPECT_EQ(partes[0].contentType, QByteArray("application/pdf"));
    // Compared with the bytes kept when the PDF was written, since the file itself has been
    // deleted.
    EXPECT_EQ(partes[0].content, fBytesPdf);
    ASSERT_EQ(fPdfs, QStringList{AppPath(QStringLiteral("Temp/proposta_101.pdf"))});
    EsperarPdfsApagados();

    ASSERT_EQ(fAbertos.size(), 1);
    const QUrl chat = fAbertos[0];
    EXPECT_EQ(chat.scheme(), QStringLiteral("https"));
    EXPECT_EQ(chat.host(), QStringLiteral("wa.me"));
    // The stored mobile 11987654321 with 55 put before it.
    EXPECT_EQ(chat.path(), QStringLiteral("/5511987654321"));
    const QUrlQuery consulta(chat);
    EXPECT_EQ(consulta.queryItems(QUrl::FullyDecoded).size(), 2) << "an empty item, then text: nothing of the link outside it";
    EXPECT_EQ(consulta.queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded),
              QStringLiteral("Olá ! Sua proposta de orçamento está disponível para visualização e download, verifique no link: "
                             "https://h/a?b=1&c=2#d"));
    EXPECT_TRUE(chat.fragment().isEmpty());
}

TEST_F(EnvioVendaTest, WhatsAppFailuresOpenNothingAndLeaveNoPdf)
{
    const struct {
        const char *caso;
        // Zero, with an empty body, in the cases where no request is expected and the answer is
        // never used.
        int status;
        QByteArray corpo;
        const char *endereco;  // "server": the test server; "refused": a port where nothing listens
        bool pedido;           // a request reaches the server
        QString mensagem;      // empty: the connection's error, whatever its text
    } casos[] = {
        {"500", 500, "falhou", "server", true, FalhaWhatsApp},
        {"200 without url", 200, R"({"link":"https://h/a"})", "server", true, FalhaWhatsApp},
        {"200 with ftp:x", 200, R"({"url":"ftp:x"})", "server", true, FalhaWhatsApp},
        {"200 not JSON", 200, "https://h/a", "server", true, FalhaWhatsApp},
        {"connection refused", 0, {}, "refused", false, {}},
        {"http to another machine", 0, {}, "http://192.0.2.10/upload", false, FalhaWhatsApp},
        {"no address set", 0, {}, "", false, FalhaWhatsApp},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Started in every case, also where the setting points elsewhere, so that the count of
        // requests can be checked against zero.
        FakeHttpServer servidor([&](const FakeHttpRequest &) { return Resposta(c.status, c.corpo); });
        const QString endereco = QLatin1String(c.endereco);
        // Both ports are known only at run time, so the table holds the words "server" and
        // "refused" and the URL is built here. Other texts, the empty one included, are stored as
        // they stand.
        const QString url = endereco == QLatin1String("server")    ? servidor.Url(QStringLiteral("/upload"))
                            : endereco == QLatin1String("refused") ? QStringLiteral("http://127.0.0.1:%1/upload").arg(FakeSmtpServer::UnusedPort())
                                                                   : endereco;
        Config(QStringLiteral("InfoGeral"), QStringLiteral("UrlEnvioArquivo"), url);
        fPdfs.clear();
        EnviarWhatsApp(101);
        const QStringList mensagens = Mensagens();
        ASSERT_EQ(mensagens.size(), 1);
        if (c.mensagem.isEmpty()) {
            EXPECT_NE(mensagens[0], FalhaWhatsApp);
            EXPECT_FALSE(mensagens[0].isEmpty());
        } else {
            EXPECT_EQ(mensagens[0], c.mensagem);
        }
        EXPECT_EQ(servidor.Requests().size(), c.pedido ? 1 : 0);
        // Not cleared between cases, so one opened chat would fail this and each later turn.
        EXPECT_TRUE(fAbertos.isEmpty());
        EsperarPdfsApagados();
    }
}

TEST_F(EnvioVendaTest, AChatTheDesktopCannotOpenIsShownSoTheOperatorCanCopyIt)
{
    FakeHttpServer servidor([](const FakeHttpRequest &) { return Resposta(201, R"({"url":"https://h/p.pdf"})"); });
    Config(QStringLiteral("InfoGeral"), QStringLiteral("UrlEnvioArquivo"), servidor.Url(QStringLiteral("/upload")));
    // Takes the place of the hook from SetUp(); TearDown() removes whichever is set.
    UrlOpener::SetHook([this](const QUrl &url) {
        fAbertos << url;
        return false;  // no browser on this desktop
    });
    EnviarWhatsApp(101);
    ASSERT_EQ(fAbertos.size(), 1);
    ASSERT_EQ(fDialogos.shownMessages.size(), 1);
    EXPECT_EQ(fDialogos.shownMessages[0].kind, DialogKind::Warning);
    // value(0) gives an empty string when there is no message, where an index would run past the
    // end.
    const QString aviso = Mensagens().value(0);
    EXPECT_TRUE(aviso.startsWith(QStringLiteral("Não foi possível abrir o navegador"))) << aviso.toStdString();
    // The box shows the readable form of the link, so the comparison uses toDisplayString() and
    // not the encoded URL.
    EXPECT_TRUE(aviso.endsWith(QStringLiteral("\r") + fAbertos[0].toDisplayString())) << aviso.toStdString();
    EsperarPdfsApagados();
}

// On the shops' screen the box of a pre-sale's chat that the desktop cannot open fits, with the
// whole link in it (broken at its blanks), and the greeting names a pre-sale.
TEST_F(EnvioVendaTest, TheBoxOfAChatTheDesktopCannotOpenFitsTheScreen)
{
    const QString arquivo = QStringLiteral("https://arquivos.loja.example.com/propostas/2024/03/proposta_102_9f8e7d6c5b4a.pdf");
    FakeHttpServer servidor([&](const FakeHttpRequest &) { return Resposta(201, QStringLiteral(R"({"url":"%1"})").arg(arquivo).toUtf8()); });
    Config(QStringLiteral("InfoGeral"), QStringLiteral("UrlEnvioArquivo"), servidor.Url(QStringLiteral("/upload")));
    UrlOpener::SetHook([this](const QUrl &url) {
        fAbertos << url;
        return false;
    });
    // A real box is needed, because the scripted dialogs of the fixture give no window to measure.
    QtDialogs real;
    SetDialogService(&real);
    QRect caixa, livre;
    QString texto;
    // Set up before the click, which does not return while the box is open. The callback copies
    // geometry and text as long as the widget exists, then presses Return to close it and let the
    // click finish.
    WhenModal([&](QWidget *modal) {
        caixa = modal->frameGeometry();
        livre = modal->screen()->availableGeometry();
        texto = modal->findChild<QLabel *>(QStringLiteral("Message"))->text();
        QTest::keyClick(modal, Qt::Key_Return);
    });
    // Enviar() is not used here: it would queue an answer with the scripted dialogs, which are not
    // in service now.
    ASSERT_TRUE(DM().zqVendas.Locate(QStringLiteral("idVenda"), Variant(102)));
    QTest::mouseClick(Tela().btnEnvioWhatsapp, Qt::LeftButton);
    Assentar();
    // Put back before the checks below, so that one of them failing cannot leave the service
    // pointing at the local object after the test has returned.
    SetDialogService(&fDialogos);
    ASSERT_EQ(fAbertos.size(), 1);
    // The fit only means something on a screen of this size; on a larger one the test stops here
    // instead of passing too easily.
    ASSERT_EQ(livre.size(), QSize(1366, 768));
    // frameGeometry() includes the title bar and borders, so the whole window has to fit in the
    // area the desktop leaves free.
    EXPECT_TRUE(livre.contains(caixa)) << caixa.width() << "x" << caixa.height() << " at " << caixa.x() << "," << caixa.y();
    EXPECT_TRUE(texto.endsWith(fAbertos[0].toDisplayString())) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Sua pré-venda está disponível"))) << texto.toStdString();
    EsperarPdfsApagados();
}

TEST_F(EnvioVendaTest, WithoutAMobileTheNumberTypedServesAndTooShortOrNoneEndsSilently)
{
    FakeHttpServer servidor([](const FakeHttpRequest &) { return Resposta(200, R"({"url":"https://h/p.pdf"})"); });
    Config(QStringLiteral("InfoGeral"), QStringLiteral("UrlEnvioArquivo"), servidor.Url(QStringLiteral("/upload")));
    // Replaces the chat's usual host, which the check on the opened URL's host then confirms.
    Config(QStringLiteral("InfoGeral"), QStringLiteral("UrlWhatsApp"), QStringLiteral("https://chat.example.com/"));
    Db().Exec(QStringLiteral("UPDATE pessoas SET cel = '' WHERE idPessoa = 2"));
    const struct {
        const char *digitado;  // nullptr: the box cancelled
        // Eleven digits are sent with 55 before them. Ten digits, an empty text and a cancelled
        // box send nothing, and neither does 11111111111, although it is long enough.
        const char *caminho;   // nullptr: nothing sent
    } casos[] = {{"11987654321", "/5511987654321"}, {"1198765432", nullptr}, {"", nullptr}, {nullptr, nullptr}, {"11111111111", nullptr}};
    // Running total, because one server serves all the cases: it becomes 1 with the first and has
    // to stay 1 through the other four.
    int pedidos = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado ? c.digitado : "(cancelled)");
        fAbertos.clear();
        // A cancelled box is an absent value, which is distinct from an empty text that was
        // confirmed.
        fDialogos.QueueInput(c.digitado ? std::optional<QString>(QString::fromLatin1(c.digitado)) : std::nullopt);
        EnviarWhatsApp(101);
        ASSERT_FALSE(fDialogos.shownInputs.isEmpty());
        EXPECT_TRUE(fDialogos.shownInputs.last().caption.startsWith(QStringLiteral("Digite o numero do cliente.")));
        EXPECT_EQ(fDialogos.shownInputs.last().prompt, QStringLiteral("Digite apenas o DDD + Número."));
        // Holds for the rejected numbers as well: the operator gets no message about them.
        EXPECT_EQ(Mensagens(), QStringList());
        if (c.caminho) ++pedidos;
        EXPECT_EQ(servidor.Requests().size(), pedidos);
        // Fatal, because the first element is read next when a chat is expected.
        ASSERT_EQ(fAbertos.size(), c.caminho ? 1 : 0);
        if (c.caminho) {
            EXPECT_EQ(fAbertos[0].host(), QStringLiteral("chat.example.com"));
            EXPECT_EQ(fAbertos[0].path(), QLatin1String(c.caminho));
        }
    }
    EXPECT_TRUE(Db().Value(QStringLiteral("SELECT cel FROM pessoas WHERE idPessoa = 2")).isEmpty()) << "the register keeps its value";
}

}  // namespace
