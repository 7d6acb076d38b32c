#include "foundation/tests/QtPrinters.h"
#include "CaptchaFalso.h"
#include "platform/ui/tests/Disposicao.h"

#include "foundation/forms/EditEx.h"
#include "platform/dialogs/DialogService.h"
#include "platform/net/tests/FakeHttpServer.h"
#include "platform/net/tests/FakeSmtpServer.h"
#include "platform/ui/tests/OrdemTab.h"
#include "platform/ui/tests/Typing.h"
#include "platform/ui/tests/WhenModal.h"
#include "shell/ConsultaCNPJ.h"
#include "shell/ConsultaWeb.h"
#include "shell/forms/frmConsultaCnpj.h"
#include "test_support/TestDatabase.h"

#include <QDate>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

namespace {

// The web client against the test server's certificate; offline when told so.
class TWebTeste : public TConsultaWebCurl {
public:
    // The client verifies the server against this certificate file; without it the look-ups would
    // end in a TLS error instead of the prepared answers.
    TWebTeste() { CaFile = FakeSmtpServer::CertificateFile(); }
    // Replaces the real connectivity check, so the result depends on the flag and not on the
    // network of the machine running the tests.
    bool InternetDisponivel() override { return fOnline; }
    bool fOnline = true;
};

FakeHttpResponse Resposta(int status, const QByteArray &corpo)
{
    FakeHttpResponse r;
    r.status = status;
    r.body = corpo;
    return r;
}

// A company as the service answers it; the fields given after it replace the standard ones (a
// repeated key's last value counts).
QByteArray Empresa(const QString &extra = QString())
{
    // The extra text goes in just before the closing brace, so it must begin with a comma, as in
    // ,"uf":"PI". The accents need the conversion to UTF-8, the encoding JSON travels in.
    return (QStringLiteral("{\"status\":\"OK\",\"situacao\":\"ativa\",\"data_situacao\":\"03/11/2005\",\"tipo\":\"MATRIZ\","
                           "\"porte\":\"DEMAIS\",\"capital_social\":\"150000.50\",\"nome\":\"Construtora Exemplo Ltda\","
                           "\"fantasia\":\"Exemplo Obras\",\"uf\":\"SP\",\"bairro\":\"Centro\",\"logradouro\":\"Rua Direita\","
                           "\"numero\":\"120\",\"complemento\":\"Sala 3\",\"cep\":\"01.002-000\","
                           "\"telefone\":\"(11) 3322-4455 / (11) 98765-4321\",\"email\":\"contato@exemplo.com.br\","
                           "\"abertura\":\"01/02/2000\",\"natureza_juridica\":\"206-2 - Sociedade Empresária Limitada\","
                           "\"municipio\":\"São Paulo\"")
            + extra + QStringLiteral("}"))
        .toUtf8();
}

class ConsultaCNPJTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A failed ASSERT in the base only leaves the base's SetUp; without this return the
        // inserts below would run on a database that was not made.
        if (HasFatalFailure()) return;
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));  // the decimal comma
        // The two Bom Jesus rows share a name and a state on purpose, so a search by both finds
        // two codes. The doubled quote in d''Oeste is SQL's way of writing a single one.
        Db().Exec(QStringLiteral("INSERT INTO cidades (codCidade, cidade, uf) VALUES ('3550308', 'São Paulo', 'SP'),"
                                 " ('3548500', 'Santa Bárbara d''Oeste', 'SP'), ('2201903', 'Bom Jesus', 'PI'),"
                                 " ('2201904', 'Bom Jesus', 'PI')"));
        Configurar(fServidor.Url(QString()));
    }
    void TearDown() override
    {
        // The default locale belongs to the whole process; left in Portuguese, it would change how
        // later tests read and write numbers.
        QLocale::setDefault(QLocale::c());
        DbTest::TearDown();
    }
    void Configurar(const QString &url)
    {
        // REPLACE lets a test call this again midway: the new address takes the place of the one
        // SetUp stored.
        Db().Exec(QStringLiteral("REPLACE INTO configuracoes (grupo, chave, valor) VALUES ('CONSULTACNPJ', 'URL', '%1')").arg(url));
    }
    // Short, so the slow-server case ends quickly; a case that sends megabytes over TLS sets more.
    int fTempoLimiteMs = 1000;
    // Each call makes its own look-up object, so a setting changed between two calls is met
    // afresh. Without a captcha argument ConsultaCaptcha stays unset and the web service's own
    // failure is the result. The return value starts as a failure, so a look-up that never filled
    // it could not pass for a success.
    TRetornoConsultaCnpj Consultar(const QString &cnpj, TServicoCaptcha *captcha = nullptr)
    {
        TConsultaCNPJ consulta(Conexao());
        consulta.SetConsultaWeb(&fWeb);
        consulta.TempoLimiteMs = fTempoLimiteMs;
        if (captcha)
            consulta.ConsultaCaptcha = [captcha, this](const QString &c) {
                // Counted before the dialog opens, so a cancelled dialog counts as much as an
                // answered one.
                ++fDialogos;
                return TfrmConsultaCnpj::Executar(nullptr, *captcha, c);
            };
        consulta.SetCNPJ(cnpj);
        auto r = TRetornoConsultaCnpj::Falha(QString());
        consulta.GetDados(r);
        // Copied to the fixture because the look-up object ends with this function, while the test
        // asks about the timeout afterwards.
        fTempoEsgotado = consulta.TempoEsgotado();
        return r;
    }
    // The paths the server was asked for.
    QStringList Pedidos() const
    {
        QStringList alvos;
        for (const FakeHttpRequest &q : fServidor.Requests()) alvos << QString::fromLatin1(q.target);
        return alvos;
    }

    // Declared before the server, whose handler reads it: members are destroyed in reverse order,
    // so the map is still there until the server has gone.
    std::map<QByteArray, FakeHttpResponse> fRespostas;
    FakeHttpServer fServidor{[this](const FakeHttpRequest &q) {
                                 // This one path answers after 1800 ms, beyond the 1000 ms limit
                                 // of fTempoLimiteMs, so the client gives up about 800 ms before
                                 // the answer. A path with no stored answer gets a 404.
                                 if (q.target == "/v1/cnpj/11111111000191") std::this_thread::sleep_for(std::chrono::milliseconds(1800));
                                 const auto r = fRespostas.find(q.target);
                                 return r == fRespostas.end() ? Resposta(404, "{}") : r->second;
                             },
                             true};
    TWebTeste fWeb;
    int fDialogos = 0;
    bool fTempoEsgotado = false;
};

}  // namespace

TEST_F(ConsultaCNPJTest, AMaskedCnpjIsAskedAs14DigitsWithTheServicesHeadersAndTheAnswerFillsTheRecord)
{
    // The key holds the bare digits; a request that still carried the mask would miss it and get
    // the 404.
    fRespostas["/v1/cnpj/04252011000110"] = Resposta(200, Empresa());
    const TRetornoConsultaCnpj r = Consultar(QStringLiteral("04.252.011/0001-10"));
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    EXPECT_EQ(r.Status, TStatusConsulta::OK);
    ASSERT_EQ(Pedidos(), QStringList{"/v1/cnpj/04252011000110"});
    const FakeHttpRequest q = fServidor.Requests()[0];
    EXPECT_EQ(q.method, QByteArray("GET"));
    EXPECT_EQ(q.Header("Accept"), QByteArray("application/json, text/plain; q=0.9, text/html;q=0.8,"));
    EXPECT_EQ(q.Header("Accept-Charset"), QByteArray("UTF-8, *;q=0.8"));
    EXPECT_EQ(q.Header("Content-Type"), QByteArray("application/json"));
    EXPECT_EQ(q.Header("Cache-Control"), QByteArray("no-cache"));
    EXPECT_EQ(q.Header("Pragma"), QByteArray("no-cache"));
    const TDadosCnpj &d = r.Value;
    EXPECT_EQ(d.Cnpj, QStringLiteral("04252011000110"));
    EXPECT_EQ(d.RazaoSocial, QStringLiteral("CONSTRUTORA EXEMPLO LTDA"));
    EXPECT_EQ(d.NomeFantasia, QStringLiteral("EXEMPLO OBRAS"));
    EXPECT_EQ(d.Situacao, QStringLiteral("ATIVA"));
    EXPECT_EQ(d.NaturezaJuridica, QStringLiteral("206-2 - SOCIEDADE EMPRESÁRIA LIMITADA")) << "upper case keeps the accents";
    EXPECT_EQ(d.Municipio, QStringLiteral("SÃO PAULO"));
    EXPECT_EQ(d.CodCidade, QStringLiteral("3550308")) << "\"SÃO PAULO\" finds São Paulo";
    EXPECT_EQ(d.CodPais, QStringLiteral("1058"));
    EXPECT_EQ(d.Pais, QStringLiteral("Brasil"));
    EXPECT_EQ(d.Cep, QStringLiteral("01002000"));
    EXPECT_EQ(d.Telefone, QStringLiteral("1133224455")) << "the first of the two numbers";
    EXPECT_EQ(d.Numero, QStringLiteral("120"));
    // Currency keeps four decimal places in an integer: 150000.50 times 10000 is 1500005000.
    // Taking the point for a thousands separator would give a far larger amount.
    EXPECT_EQ(d.CapitalSocial, Currency::fromRaw(1500005000)) << "the decimal point read as such under the decimal comma";
    // The service writes the day first, so 03/11/2005 is 3 November and not 11 March.
    EXPECT_EQ(d.DataSituacao.toDate(), QDate(2005, 11, 3));
    EXPECT_EQ(d.Abertura.toDate(), QDate(2000, 2, 1));
    EXPECT_TRUE(d.DataSituacaoEspecial.IsZero()) << "a date not sent is 0";
}

TEST_F(ConsultaCNPJTest, AnswersThatGiveNoDataEndInTheirMessageOrTheCaptchaStep)
{
    // Scripts the ordinary message boxes. The fixture's fDialogos is something else: the count of
    // captcha dialogs opened.
    ScopedScriptedDialogs dialogos;
    TCaptchaFalso captcha;
    captcha.DadosCnpj.RazaoSocial = QStringLiteral("Empresa  Da   Receita");
    captcha.DadosCnpj.Municipio = QStringLiteral("SANTA BÁRBARA D'OESTE");
    captcha.DadosCnpj.Uf = QStringLiteral("SP");
    fRespostas["/v1/cnpj/00000000000191"] = Resposta(200, R"({"status":"ERROR","message":"CNPJ rejeitado pela Receita Federal"})");
    fRespostas["/v1/cnpj/00000000000272"] = Resposta(429, "{}");
    fRespostas["/v1/cnpj/00000000000353"] = Resposta(429, "{}");
    fRespostas["/v1/cnpj/00000000000434"] = Resposta(200, "<html></html>");
    fRespostas["/v1/cnpj/00000000000787"] = Resposta(200, Empresa(QStringLiteral(",\"municipio\":\"Cidade Inexistente\"")));
    // Matches both Bom Jesus rows, 2201903 and 2201904; with two candidates the look-up must
    // report the city instead of picking one.
    fRespostas["/v1/cnpj/00000000000868"] = Resposta(200, Empresa(QStringLiteral(",\"uf\":\"PI\",\"municipio\":\"Bom Jesus\"")));

    // What the test does with the captcha dialog in a case: expects none, leaves it by btnSair, or
    // types answers into it.
    enum class Dialogo { Nenhum, Sair, Responder };
    struct Caso {
        const char *regra, *cnpj;
        Dialogo dialogo;
        bool erro;
        TStatusConsulta status;
        QString mensagem;
    };
    const QString cidadeFalta = QStringLiteral("Não foi possivel obter o código da cidade ");
    // Keeps the answered case's result beyond the loop, where its data are checked.
    auto respondido = TRetornoConsultaCnpj::Falha(QString());
    for (const Caso &c : {
             Caso{"status ERROR: its message, no captcha", "00000000000191", Dialogo::Nenhum, true, TStatusConsulta::SemDados,
                  QStringLiteral("CNPJ rejeitado pela Receita Federal")},
             Caso{"429: the captcha dialog, cancelled", "00000000000272", Dialogo::Sair, true, TStatusConsulta::SemDados,
                  QStringLiteral("Consulta cancelada")},
             Caso{"429: the captcha dialog, answered", "00000000000353", Dialogo::Responder, false, TStatusConsulta::OK, QString()},
             Caso{"200 without JSON: the captcha dialog too", "00000000000434", Dialogo::Sair, true, TStatusConsulta::SemDados,
                  QStringLiteral("Consulta cancelada")},
             Caso{"municipality not in cidades", "00000000000787", Dialogo::Nenhum, true, TStatusConsulta::SemDados,
                  cidadeFalta + QStringLiteral("CIDADE INEXISTENTE - SP")},
             Caso{"municipality twice in the state", "00000000000868", Dialogo::Nenhum, true, TStatusConsulta::SemDados,
                  cidadeFalta + QStringLiteral("BOM JESUS - PI")},
         }) {
        SCOPED_TRACE(c.regra);
        // The counter runs on through the whole table, so each case compares its growth and not
        // its value.
        const int antes = fDialogos;
        // Armed before Consultar, because the dialog blocks inside that call and nothing after it
        // could press the button.
        if (c.dialogo == Dialogo::Sair)
            WhenModal([](QWidget *m) { QTest::mouseClick(m->findChild<QPushButton *>(QStringLiteral("btnSair")), Qt::LeftButton); });
        if (c.dialogo == Dialogo::Responder)
            WhenModal([&captcha, &dialogos](QWidget *m) {
                EXPECT_TRUE(QTest::qWaitFor([&] { return captcha.Captchas > 0; }));
                auto *editor = m->findChild<TEditEx *>(QStringLiteral("edtCaptcha"));
                QTest::keyClick(editor, Qt::Key_Return);  // blank: nothing
                Digitar(editor, QStringLiteral("errado"));
                // Queued before the Enter that needs it: the wrong text brings up a message box,
                // and this answers it.
                dialogos.QueueAnswer(ScriptedDialogs::PressEnter);
                QTest::keyClick(editor, Qt::Key_Return);  // refused: the dialog stays
                // The refused text is cleared first, or the right answer would be added to
                // "errado".
                editor->clear();
                Digitar(editor, captcha.CaptchaCerto);
                QTest::keyClick(editor, Qt::Key_Return);
            });
        const TRetornoConsultaCnpj r = Consultar(QString::fromLatin1(c.cnpj), &captcha);
        if (c.dialogo == Dialogo::Responder) respondido = r;
        EXPECT_EQ(fDialogos - antes, c.dialogo == Dialogo::Nenhum ? 0 : 1);
        EXPECT_EQ(r.HasError, c.erro);
        EXPECT_EQ(r.Status, c.status);
        // The answered case carries a null text, so its message is not compared.
        if (!c.mensagem.isNull()) EXPECT_EQ(r.Mensage, c.mensagem);
    }
    EXPECT_EQ(captcha.Consultas, (QStringList{"00000000000353 errado", "00000000000353 xK7p2"}));
    ASSERT_EQ(dialogos.shownMessages.size(), 1);
    EXPECT_EQ(dialogos.shownMessages[0].text, QStringLiteral("É necessário digitar o captcha."));
    // The answered dialog: the stand-in's data, blanks tidied, and the city with a quote found.
    EXPECT_EQ(respondido.Value.RazaoSocial, QStringLiteral("Empresa Da Receita"));
    EXPECT_EQ(respondido.Value.CodCidade, QStringLiteral("3548500"));
}

TEST_F(ConsultaCNPJTest, WithoutACaptchaQueryTheWebServicesMessageStands)
{
    // The opening tags take 12 characters, so a cut to 500 leaves 488 of the 900 x and drops the
    // closing tags, as the last case expects.
    fRespostas["/v1/cnpj/00000000000434"] = Resposta(200, "<html><body>" + QByteArray(900, 'x') + "</body></html>");
    fRespostas["/v1/cnpj/00000000000272"] = Resposta(429, "{}");
    fRespostas["/v1/cnpj/00000000000515"] = Resposta(503, "fora do ar");
    fRespostas["/v1/cnpj/00000000000604"] = Resposta(418, "bule");
    struct Caso {
        const char *regra, *cnpj;
        QString mensagem;
    };
    for (const Caso &c : {Caso{"429 told by its code", "00000000000272",
                               QStringLiteral("Muitos pedidos simultaneos. Por favor tente novamente em um minuto.")},
                          Caso{"the reason phrase", "00000000000515", QStringLiteral("Service Unavailable")},
                          Caso{"no reason phrase", "00000000000604", QStringLiteral("HTTP 418")},
                          Caso{"HTML: the content cut to 500", "00000000000434",
                               QString::fromLatin1("<html><body>" + QByteArray(488, 'x'))}}) {
        SCOPED_TRACE(c.regra);
        const TRetornoConsultaCnpj r = Consultar(QString::fromLatin1(c.cnpj));
        EXPECT_TRUE(r.HasError);
        // With no captcha step to go on to, the status stays at ConsultaAcbr; the same 429 with a
        // cancelled dialog ends as SemDados.
        EXPECT_EQ(r.Status, TStatusConsulta::ConsultaAcbr);
        EXPECT_EQ(r.Mensage, c.mensagem);
    }
}

TEST_F(ConsultaCNPJTest, NothingIsAskedOfflineUnconfiguredInTheClearOrForAnInvalidDocument)
{
    // A good answer is waiting for this number, so a request that slipped through would show up
    // both as a success and in Pedidos.
    fRespostas["/v1/cnpj/04252011000110"] = Resposta(200, Empresa());
    TCaptchaFalso captcha;
    fWeb.fOnline = false;
    TRetornoConsultaCnpj r = Consultar(QStringLiteral("04252011000110"), &captcha);
    EXPECT_EQ(r.Mensage, QStringLiteral("Sem internet"));
    EXPECT_EQ(r.Status, TStatusConsulta::SemDados);
    // Back online, so the refusals that follow come from the document itself.
    fWeb.fOnline = true;

    // In turn: 13 digits, 15 digits, a blank and a letter, a stray sign, and nothing. The third
    // and fourth are 14 characters long, so checking the length alone would let them through.
    for (const char *cnpj : {"0425201100011", "042520110001100", "04252011000 1x", "04252011#00110", ""}) {
        SCOPED_TRACE(cnpj);
        r = Consultar(QString::fromLatin1(cnpj), &captcha);
        EXPECT_EQ(r.Mensage, QStringLiteral("CPF/CNPJ inválido."));
    }

    Configurar(QString());
    r = Consultar(QStringLiteral("04252011000110"));
    EXPECT_EQ(r.Mensage, QStringLiteral("Serviço de consulta de CNPJ não configurado."));
    EXPECT_EQ(r.Status, TStatusConsulta::ConsultaAcbr);
    // An address without TLS ends as a failure of the web service step, with the same status as
    // the missing setting.
    Configurar(QStringLiteral("http://cnpj.example.com"));
    r = Consultar(QStringLiteral("04252011000110"));
    EXPECT_EQ(r.Status, TStatusConsulta::ConsultaAcbr);
    EXPECT_TRUE(r.HasError);
    // These totals cover the whole test, including the offline and invalid-document calls that
    // were given a captcha to fall back on.
    EXPECT_EQ(fDialogos, 0);
    EXPECT_TRUE(Pedidos().isEmpty());
    EXPECT_EQ(captcha.Captchas, 0);
}

// The server sleeps 1800 ms against a limit of 1000. A timeout has a flag of its own and the
// status SemDados; its wording is left open, and the test asks just that there be some.
TEST_F(ConsultaCNPJTest, ASilentServiceEndsTheLookUpAsTimedOut)
{
    const TRetornoConsultaCnpj r = Consultar(QStringLiteral("11111111000191"));
    EXPECT_TRUE(r.HasError);
    EXPECT_TRUE(fTempoEsgotado);
    EXPECT_EQ(r.Status, TStatusConsulta::SemDados);
    EXPECT_FALSE(r.Mensage.isEmpty());
}

TEST_F(ConsultaCNPJTest, OverLongValuesAreCutToTheirColumns)
{
    const QString longo = QString(150, QLatin1Char('a'));
    // The five texts have 150 letters and keep 100. The 14-digit number keeps 10, and the address,
    // 160 letters plus the 12 of @exemplo.com, keeps 150. The telephone has the digits
    // 011332244556677 and keeps the first 11, 01133224455.
    fRespostas["/v1/cnpj/04252011000110"] = Resposta(
        200, Empresa(QStringLiteral(",\"nome\":\"%1\",\"fantasia\":\"%1\",\"logradouro\":\"%1\",\"bairro\":\"%1\",\"complemento\":\"%1\","
                                    "\"numero\":\"12345678901234\",\"email\":\"%2@exemplo.com\",\"cep\":\"123\","
                                    "\"telefone\":\"(011) 3322-44556677\"")
                         .arg(longo, QString(160, QLatin1Char('e')))));
    const TRetornoConsultaCnpj r = Consultar(QStringLiteral("04252011000110"));
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    for (const QString *t : {&r.Value.RazaoSocial, &r.Value.NomeFantasia, &r.Value.Logradouro, &r.Value.Bairro, &r.Value.Complemento})
        EXPECT_EQ(*t, longo.left(100).toUpper());
    EXPECT_EQ(r.Value.Numero, QStringLiteral("1234567890"));
    EXPECT_EQ(r.Value.Email.size(), 150);
    EXPECT_EQ(r.Value.Cep, QString()) << "only 8 digits make a postal code";
    EXPECT_EQ(r.Value.Telefone, QStringLiteral("01133224455"));

    // A state that is not two letters finds no city.
    fRespostas["/v1/cnpj/04252011000110"] = Resposta(200, Empresa(QStringLiteral(",\"uf\":\"São Paulo\"")));
    // The refused state is left out of the message too, which therefore ends at the dash.
    EXPECT_EQ(Consultar(QStringLiteral("04252011000110")).Mensage,
              QStringLiteral("Não foi possivel obter o código da cidade SÃO PAULO - "));
}

TEST_F(ConsultaCNPJTest, AnAnswerAboveOneMegabyteIsRefusedWithoutTheCaptchaAnnouncedOrNot)
{
    TCaptchaFalso captcha;
    // Two megabytes over TLS may need more than a second; with the short limit the look-up could
    // end as a timeout instead of as too large.
    fTempoLimiteMs = 20000;
    // A company padded past the limit: valid JSON, so only its size refuses it.
    const QByteArray grande = Empresa(QStringLiteral(",\"complemento\":\"%1\"").arg(QString(2 * 1024 * 1024, QLatin1Char('x'))));
    // With a Content-Length the size is known from the headers; without one it shows only while
    // the body arrives. Both ways must end in the same refusal.
    for (bool anunciada : {true, false}) {
        SCOPED_TRACE(anunciada ? "Content-Length given" : "no Content-Length");
        FakeHttpResponse resposta = Resposta(200, grande);
        resposta.announceLength = anunciada;
        fRespostas["/v1/cnpj/04252011000110"] = resposta;
        const TRetornoConsultaCnpj r = Consultar(QStringLiteral("04252011000110"), &captcha);
        EXPECT_TRUE(r.HasError);
        EXPECT_EQ(r.Status, TStatusConsulta::SemDados);
        EXPECT_EQ(r.Mensage, QStringLiteral("Consulta de CNPJ: A resposta passou do limite de 1 MB e foi recusada."));
        // An oversized answer is final, unlike a 200 without JSON, which goes on to the captcha
        // dialog.
        EXPECT_EQ(fDialogos, 0);
    }
}

TEST_F(ConsultaCNPJTest, ANumericNumberIsTakenAsText)
{
    // Sent without quotes, so JSON gives numbers: 1500 must not gain decimals, and 12.5 must keep
    // its point although the locale writes a comma.
    for (const char *numero : {"1500", "12.5"}) {
        SCOPED_TRACE(numero);
        fRespostas["/v1/cnpj/04252011000110"] = Resposta(200, Empresa(QStringLiteral(",\"numero\":%1").arg(QLatin1String(numero))));
        const TRetornoConsultaCnpj r = Consultar(QStringLiteral("04252011000110"));
        ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
        EXPECT_EQ(r.Value.Numero, QLatin1String(numero));
    }
}

TEST(frmConsultaCnpj, TheDialogKeepsItsTabOrderAndWhereItsControlsStand)
{
    TCaptchaFalso captcha;
    QSize tamanho;
    std::vector<std::string> ordem;
    QStringList lugares;
    // The measures are taken while the dialog is open, since Executar returns only after it has
    // closed. Pressing btnSair ends it, which is why Executar is expected to return false.
    WhenModal([&](QWidget *m) {
        tamanho = m->size();
        ordem = OrdemDoTab(m);
        lugares = Geometria(m, {"imgCaptcha", "lblAtualizarCaptcha", "edtCaptcha", "btnSalvar", "btnSair"});
        QTest::mouseClick(m->findChild<QPushButton *>(QStringLiteral("btnSair")), Qt::LeftButton);
    });
    EXPECT_FALSE(TfrmConsultaCnpj::Executar(nullptr, captcha, QStringLiteral("11222333000181")));
    EXPECT_EQ(tamanho, QSize(302, 178));
    EXPECT_EQ(ordem, (std::vector<std::string>{"edtCaptcha", "btnSalvar", "btnSair"}));
    EXPECT_EQ(lugares, (QStringList{"imgCaptcha 11,11 280x80", "lblAtualizarCaptcha 184,97 107x14",
                                   "edtCaptcha 118,117 173x22", "btnSalvar 125,145 80x22", "btnSair 211,145 80x22"}));
}
