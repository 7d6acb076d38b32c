/*
 * Runs the postal code lookup against an in-process HTTP server, with its settings read from the
 * test database. Each test writes URL and, where needed, USUARIO and SENHA rows under the CEP
 * group, then calls Buscar, which takes them from the connection passed in. The fake server picks
 * its answer by the postal code in the request, so the code a test asks for decides which outcome
 * it sees. The tests then compare the returned addresses or message, and the requests the server
 * recorded.
 */
#include "foundation/tests/QtPrinters.h"
#include "shell/ConsultaCEP.h"

#include "foundation/CifraConfig.h"
#include "foundation/ConfigIni.h"
#include "platform/net/tests/FakeHttpServer.h"
#include "test_support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

class ConsultaCEPTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the fixture would go on with a database that may not be ready.
        if (HasFatalFailure()) return;
        // The key must be in place before a test encrypts SENHA, since both that and the later
        // lookup depend on the same configuration key.
        SetChaveConfig(GerarChaveConfig(QStringLiteral("NERP")));
    }
    void Configurar(const QString &chave, const QString &valor)
    {
        // REPLACE lets a test set a key again, as the second one does with URL. Both values go in
        // one arg call, so a "%1" inside a value is not taken for a placeholder.
        Db().Exec(QStringLiteral("REPLACE INTO configuracoes (grupo, chave, valor) VALUES ('CEP', '%1', '%2')").arg(chave, valor));
    }
    // Built anew with the fixture for each test, so the recorded requests start empty. A code
    // without a branch here, such as 01002000, gets status 500.
    FakeHttpServer fServidor{[](const FakeHttpRequest &q) {
        FakeHttpResponse r;
        if (q.target.startsWith("/cep?cep=13015000"))
            r.body = MontarRespostaCEP({{QStringLiteral("Rua Coronel Quirino"), QStringLiteral("Cambuí"), QStringLiteral("Campinas"),
                                         QStringLiteral("SP"), QStringLiteral("3509502")},
                                        {QString(130, QLatin1Char('r')), QStringLiteral("Centro"), QStringLiteral("Vila Sem Código"),
                                         QStringLiteral("São Paulo"), QString()}});
        else if (q.target.startsWith("/cep?cep=99999999"))
            r.body = "<html>erro</html>";
        else if (q.target.startsWith("/cep?cep=77777777")) {
            // 2,097,152 bytes, twice the 1 MB limit. With no length announced, the client can't
            // refuse by the header and has to notice the excess while reading the body.
            r.body = QByteArray(2 * 1024 * 1024, ' ');
            r.announceLength = false;
        }
        else
            r.status = 500;
        return r;
    }};
};

}  // namespace

TEST_F(ConsultaCEPTest, TheAddressesOfAPostalCodeComeWithTheAccountDecipheredOnlyToBeSent)
{
    Configurar(QStringLiteral("URL"), fServidor.Url(QStringLiteral("/cep")));
    Configurar(QStringLiteral("USUARIO"), QStringLiteral("loja"));
    Configurar(QStringLiteral("SENHA"), Criptografar(QStringLiteral("s3gr3do"), GetChaveConfig(), acGeral));
    TConsultaCEPCurl consulta;
    // Typed with its punctuation; the request must carry only the digits, 13015000.
    const TRetornoConsultaCep r = consulta.Buscar(Conexao(), QStringLiteral("13.015-000"));
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    ASSERT_EQ(fServidor.Requests().size(), 1);
    EXPECT_EQ(fServidor.Requests()[0].target, QByteArray("/cep?cep=13015000"));
    EXPECT_EQ(fServidor.Requests()[0].Header("Authorization"), "Basic " + QByteArray("loja:s3gr3do").toBase64());
    ASSERT_EQ(r.Value.size(), 2);
    EXPECT_EQ(r.Value[0].Logradouro, QStringLiteral("Rua Coronel Quirino"));
    EXPECT_EQ(r.Value[0].Bairro, QStringLiteral("Cambuí"));
    EXPECT_EQ(r.Value[0].Cidade, QStringLiteral("Campinas"));
    EXPECT_EQ(r.Value[0].Uf, QStringLiteral("SP"));
    EXPECT_EQ(r.Value[0].Ibge, QStringLiteral("3509502"));
    EXPECT_EQ(r.Value[1].Ibge, QString()) << "an address without IBGE code";
    // The server sent 130 letters; the first 100 remain.
    EXPECT_EQ(r.Value[1].Logradouro.size(), 100) << "cut to the column";
    EXPECT_EQ(r.Value[1].Uf, QString()) << "only two letters make a state";
}

TEST_F(ConsultaCEPTest, FailuresAreReportedAndTheAccountNeverTravelsInTheClear)
{
    TConsultaCEPCurl consulta;
    // Has to run before URL is written: the missing setting is what this message reports.
    EXPECT_EQ(consulta.Buscar(Conexao(), QStringLiteral("13015000")).Mensage, QStringLiteral("Serviço de consulta de CEP não configurado."));
    Configurar(QStringLiteral("URL"), fServidor.Url(QStringLiteral("/cep")));
    struct Caso {
        const char *regra, *cep;
        QString mensagem;
    };
    for (const Caso &c : {Caso{"not 8 digits", "1301500", QStringLiteral("CEP inválido.")},
                          Caso{"no answer of ours", "99999999", QStringLiteral("Resposta inválida do serviço de CEP.")},
                          Caso{"server error", "01002000", QStringLiteral("HTTP 500")},
                          Caso{"an answer above 1 MB", "77777777",
                               QStringLiteral("Consulta de CEP: A resposta passou do limite de 1 MB e foi recusada.")}}) {
        SCOPED_TRACE(c.regra);
        const TRetornoConsultaCep r = consulta.Buscar(Conexao(), QString::fromLatin1(c.cep));
        EXPECT_TRUE(r.HasError);
        EXPECT_EQ(r.Mensage, c.mensagem);
    }
    const int pedidos = int(fServidor.Requests().size());

    Configurar(QStringLiteral("URL"), QStringLiteral("http://cep.example.com/ws"));
    Configurar(QStringLiteral("USUARIO"), QStringLiteral("loja"));
    const TRetornoConsultaCep r = consulta.Buscar(Conexao(), QStringLiteral("13015000"));
    EXPECT_TRUE(r.HasError);
    EXPECT_EQ(r.Mensage, QStringLiteral("A conta do serviço de CEP só pode ser enviada por https."));
    EXPECT_EQ(fServidor.Requests().size(), pedidos);
}
