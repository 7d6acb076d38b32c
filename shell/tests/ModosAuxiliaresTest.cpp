/*
 * Runs the helper modes as plain function calls against a real test database and checks their
 * return codes, printed text and stored rows. Input goes in as key=value lines through a
 * QTextStream, and what a mode prints is collected in a string. Tests that need the database start
 * with Gravar, which writes NERP.cfg from the test database's own parameters, because the modes
 * that follow take no connection argument. The settings singleton is shared state: it is dropped
 * after each mode call, so that the next reader loads the file again.
 */
#include "shell/ModosAuxiliares.h"

#include "foundation/CifraConfig.h"
#include "foundation/CodigoSuporte.h"
#include "foundation/ConfigIni.h"
#include "platform/db/Connection.h"
#include "shell/MenuPrincipal.h"
#include "test_support/TestDatabase.h"
#include "users/MailUserAccess.h"
#include "users/PasswordHash.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// The helper modes on NERP.cfg in a folder of the test's own, pointing at the test database.
class ModosAuxiliaresTest : public DbTest {
protected:
    // The temporary folder is a member, so it exists before SetUp runs, and GoogleTest builds a
    // new fixture, hence a new folder, for each test.
    void SetUp() override
    {
        DbTest::SetUp();
        setenv("NERP_HOME", QFile::encodeName(fHome.path()).constData(), 1);
        // Dropped after NERP_HOME is set: an instance left by an earlier test would still hold the
        // settings of that test's folder.
        TConfigIni::DeleteInstance();
    }
    void TearDown() override
    {
        TConfigIni::DeleteInstance();
        unsetenv("NERP_HOME");
        DbTest::TearDown();
    }
    // Feeds GravarConexao the parameters FillParams gives for the test database and returns its
    // code, 0 when the file was written.
    int Gravar()
    {
        TFDConnection p;
        FillParams(p);
        QString linhas;
        // The first pair is spelled out because it fixes the element type of the list; the braces
        // after it could not be deduced by themselves. Each pass adds one line, the input key on
        // the left and the value of the connection parameter on the right.
        for (const auto &[chave, param] : {std::pair{"host", "Server"}, {"port", "Port"}, {"database", "Database"},
                                          {"user", "User_Name"}, {"password", "Password"}})
            linhas += QString::fromLatin1(chave) + QLatin1Char('=') + p.Params().Value(QString::fromLatin1(param)) + QLatin1Char('\n');
        QTextStream entrada(&linhas);
        const int codigo = GravarConexao(entrada);
        TConfigIni::DeleteInstance();
        return codigo;
    }
    // Runs CriarOperador on the given lines and returns its code. The lines are taken by value
    // because QTextStream needs a modifiable string that outlives it.
    int Criar(QString linhas, QString *saida = nullptr)
    {
        QString texto;
        QTextStream entrada(&linhas), s(&texto);
        const int codigo = CriarOperador(entrada, s);
        s.flush();
        // The caller's string is replaced, not appended to, so a test that runs the mode twice can
        // assert that a text is missing from the second run alone.
        if (saida) *saida = texto;
        TConfigIni::DeleteInstance();
        return codigo;
    }

    // Same arrangement as Criar, for GravarSenhaDeLiberacao.
    int Senha(QString linhas, QString *saida = nullptr)
    {
        QString texto;
        QTextStream entrada(&linhas), s(&texto);
        const int codigo = GravarSenhaDeLiberacao(entrada, s);
        s.flush();
        if (saida) *saida = texto;
        TConfigIni::DeleteInstance();
        return codigo;
    }

    QTemporaryDir fHome;
};

}  // namespace

TEST_F(ModosAuxiliaresTest, TheConnectionIsWrittenScrambledAndReadBack)
{
    ASSERT_EQ(Gravar(), 0);
    QFile cfg(fHome.filePath(QStringLiteral("NERP.cfg")));
    ASSERT_TRUE(cfg.open(QIODevice::ReadOnly));
    TFDConnection p;
    FillParams(p);
    // Searches the raw bytes of the file. This needs a test password that is not empty, since an
    // empty byte array counts as contained in any other.
    EXPECT_FALSE(cfg.readAll().contains(p.Params().Value(QStringLiteral("Password")).toUtf8())) << "senha às claras";
    // Read through a new settings instance, as Gravar dropped the old one, so the value comes from
    // the file and not from memory.
    EXPECT_EQ(TConfigIni::GetInstance().ConectorServidor().Database(), p.Params().Value(QStringLiteral("Database")));
}

// A value outside its alphabet (a blank in the password, here) stops the whole write: the file
// keeps every value it had, or stays absent.
TEST_F(ModosAuxiliaresTest, ABadValueLeavesTheSettingsFileAsItWas)
{
    const QString cfg = fHome.filePath(QStringLiteral("NERP.cfg"));
    // Takes raw lines, unlike Gravar, so that the test can send values the test database would not
    // supply.
    const auto gravar = [](QString linhas) {
        QTextStream entrada(&linhas);
        const int codigo = GravarConexao(entrada);
        TConfigIni::DeleteInstance();
        return codigo;
    };
    // The first input has its bad value on the last line, after four good ones, so a writer that
    // stored each line as it read it would be caught. The second fails on the port, which has a
    // letter among its digits.
    const QString ruins[] = {QStringLiteral("host=outro.host\nport=3307\ndatabase=outra\nuser=u\npassword=com espaço\n"),
                             QStringLiteral("host=outro.host\nport=33x7\ndatabase=outra\nuser=u\npassword=p\n")};
    // First round, with no file yet: a refused write must not create one either.
    for (const QString &linhas : ruins) EXPECT_EQ(gravar(linhas), 1);
    EXPECT_FALSE(QFile::exists(cfg));

    ASSERT_EQ(Gravar(), 0);
    QFile arquivo(cfg);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray antes = arquivo.readAll();
    // Closed and opened again below, so that the second read sees what is on disk after the
    // refused writes, even if the file had been replaced.
    arquivo.close();
    for (const QString &linhas : ruins) EXPECT_EQ(gravar(linhas), 1);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivo.readAll(), antes);
}

TEST_F(ModosAuxiliaresTest, TheOperatorGetsAHashedPasswordAndEveryRight)
{
    ASSERT_EQ(Gravar(), 0);
    QString saida;
    ASSERT_EQ(Criar(QStringLiteral("login=demo\nsenha=nuvora\nnome=Operador Demo\n"), &saida), 0) << saida.toStdString();
    const QString id = Db().Value(QStringLiteral("SELECT idOperador FROM acesso_operadores WHERE login = 'demo'"));
    ASSERT_FALSE(id.isEmpty()) << saida.toStdString();
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT nomeExibicao FROM acesso_operadores WHERE login = 'demo'")), QStringLiteral("Operador Demo"));
    const QString senha = Db().Value(QStringLiteral("SELECT senha FROM acesso_operadores WHERE login = 'demo'"));
    // Three checks belong together: the stored value is not the typed password, it still verifies
    // against it, and the output does not show it.
    EXPECT_NE(senha, QStringLiteral("nuvora"));
    EXPECT_TRUE(PasswordMatches(QStringLiteral("nuvora"), senha));
    EXPECT_FALSE(saida.contains(QStringLiteral("nuvora"))) << "a senha não aparece na saída";

    // The expected number of rights is counted from the menu itself, so a new named item needs no
    // change here. With two named items and one without a name, nomes ends at 2.
    int nomes = 0;
    for (const TItemMenu &item : ItensMenuPrincipal()) {
        // Items without a name have no right of their own to look for.
        if (!item.Nome) continue;
        ++nomes;
        EXPECT_EQ(Db().Value(QStringLiteral("SELECT COUNT(*) FROM acesso_menu WHERE idOperador = %1 AND modulo = 'NERP' AND menu = '%2'")
                                 .arg(id, QString::fromLatin1(item.Nome))),
                  QStringLiteral("1"))
            << item.Nome;
    }
    // The loop proves that each named item has its row; the equal total proves that there are no
    // others, under any module. It also relies on the menu names being distinct.
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT COUNT(*) FROM acesso_menu WHERE idOperador = %1").arg(id)), QString::number(nomes));
    // Of the 13 form rights expected in all, 5 belong to fmdVendas, which leaves 8 for other
    // forms. These totals are fixed numbers and must follow any change in the rights granted.
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT COUNT(*) FROM acesso_menuex WHERE idOperador = %1 AND nomeForm = 'fmdVendas'").arg(id)),
              QStringLiteral("5"));
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT COUNT(*) FROM acesso_menuex WHERE idOperador = %1").arg(id)), QStringLiteral("13"));
    // The initial login exists too, with the rights the main window's items give it, and its
    // first-start notice was shown this once.
    const QString suporte = Db().Value(QStringLiteral("SELECT idOperador FROM acesso_operadores WHERE login = 'Suporte'"));
    ASSERT_FALSE(suporte.isEmpty()) << "o login inicial também existe";
    // GROUP_CONCAT without DISTINCT keeps repeated names, so the three Acesso1 entries stand for
    // three rows and the whole text for six.
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT GROUP_CONCAT(menu ORDER BY menu) FROM acesso_menu WHERE idOperador = %1").arg(suporte)),
              QStringLiteral("Acesso,Acesso1,Acesso1,Acesso1,LoginLogout1,TrocarSenha"));
    EXPECT_EQ(saida.count(QStringLiteral("ATENÇÃO Login Inicial")), 1) << saida.toStdString();

    // A second run leaves the operator as it is and says nothing more of the initial login.
    ASSERT_EQ(Criar(QStringLiteral("login=demo\nsenha=outra\n"), &saida), 0);
    EXPECT_TRUE(saida.contains(QStringLiteral("já existe")));
    EXPECT_FALSE(saida.contains(QStringLiteral("Login Inicial"))) << saida.toStdString();
    // Compares the stored text with the one read before the second run: senha=outra was ignored
    // for a login that exists, although the run returned 0.
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT senha FROM acesso_operadores WHERE login = 'demo'")), senha);
}

// The seller link the sales list needs: made with the operator, or for an operator that exists;
// a seller the list would not take, or a release it does not know, writes nothing at all.
TEST_F(ModosAuxiliaresTest, TheOperatorIsLinkedToTheSellerItSellsAs)
{
    ASSERT_EQ(Gravar(), 0);
    // Only person 10 is both a seller and active; 11 fails on the status and 12 on the seller
    // flag. Code 99, used below, belongs to nobody.
    Db().Exec(QStringLiteral("INSERT INTO pessoas (idPessoa, razaoSocial, tpVendedor, status) VALUES "
                             "(10, 'Carlos Vendedor', 'S', 'A'), (11, 'Vendedor Inativo', 'S', 'I'), (12, 'Cliente', 'N', 'A')"));
    ASSERT_EQ(Criar(QStringLiteral("login=demo\nsenha=nuvora\n")), 0);  // the user tables exist
    // Gives the operator's link as seller, client release and discount release, such as "10 0 0".
    // A second link would add a comma and another group, so comparing the text also proves there
    // is just one.
    const auto setor = [this](const char *login) {
        return Db().Value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(s.idPessoa, ' ', s.liberaCliente, ' ', s.liberaDesconto)) "
                                         "FROM setores_por_operador s JOIN acesso_operadores a ON a.idOperador = s.idOperador "
                                         "WHERE a.login = '%1'").arg(QLatin1String(login)));
    };
    // The rule names the case in a failure, linhas is added to an otherwise valid input, and
    // mensagem is the text the refusal must print.
    struct Recusa {
        const char *regra, *linhas, *mensagem;
    };
    for (const Recusa &r : {Recusa{"an inactive seller", "vendedor=11\n", "A pessoa 11 não é um vendedor ativo."},
                            Recusa{"not a seller", "vendedor=12\n", "A pessoa 12 não é um vendedor ativo."},
                            Recusa{"nobody", "vendedor=99\n", "A pessoa 99 não é um vendedor ativo."},
                            Recusa{"not a code", "vendedor=dez\n", "Código de vendedor inválido: dez"},
                            Recusa{"an unknown release", "vendedor=10\nliberar=cliente,tudo\n",
                                   "Informe em liberar= cliente, desconto ou os dois: tudo"},
                            Recusa{"releases without a seller", "liberar=cliente\n", "liberar= vale só com vendedor=."}}) {
        SCOPED_TRACE(r.regra);
        QString saida;
        // Login and password are good in each case, so the refusal can come only from the added
        // lines. The same login serves all the cases because none of them may leave an operator
        // behind.
        EXPECT_EQ(Criar(QStringLiteral("login=ana\nsenha=ana#2024\n") + QLatin1String(r.linhas), &saida), 1);
        EXPECT_TRUE(saida.contains(QString::fromUtf8(r.mensagem))) << saida.toStdString();
        EXPECT_EQ(Db().Value(QStringLiteral("SELECT COUNT(*) FROM acesso_operadores WHERE login = 'ana'")), QStringLiteral("0"));
    }

    QString saida;
    ASSERT_EQ(Criar(QStringLiteral("login=ana\nsenha=ana#2024\nnome=Ana\nvendedor=10\n"), &saida), 0) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("Operador ana vinculado ao vendedor 10."))) << saida.toStdString();
    // Without a liberar line both releases are 0.
    EXPECT_EQ(setor("ana"), QStringLiteral("10 0 0"));
    // Run again for the operator that exists: its releases are set, its password stays.
    const QString senha = Db().Value(QStringLiteral("SELECT senha FROM acesso_operadores WHERE login = 'ana'"));
    // The releases come in the reverse order of the columns and with a blank after the comma; both
    // must still be recognised. The result "10 1 1" shows that the existing link was changed and
    // no second one added.
    ASSERT_EQ(Criar(QStringLiteral("login=ana\nsenha=outra\nvendedor=10\nliberar=desconto, cliente\n"), &saida), 0) << saida.toStdString();
    EXPECT_EQ(setor("ana"), QStringLiteral("10 1 1"));
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT senha FROM acesso_operadores WHERE login = 'ana'")), senha);
}

TEST_F(ModosAuxiliaresTest, WithoutLoginOrPasswordNothingIsWritten)
{
    ASSERT_EQ(Gravar(), 0);
    EXPECT_EQ(Criar(QStringLiteral("login=demo\n")), 1);
    EXPECT_EQ(Criar(QStringLiteral("senha=x\n")), 1);
    // Stricter than counting operators: the refused input must stop before the user tables are
    // even created. DATABASE() limits the search to the test's own schema.
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = DATABASE() "
                                        "AND table_name = 'acesso_operadores'")),
              QStringLiteral("0"));
}

TEST_F(ModosAuxiliaresTest, TheReleasePasswordIsStoredEncipheredAsTheStationReadsIt)
{
    ASSERT_EQ(Gravar(), 0);
    QString saida;
    // Without a tipo line the password goes to SENHADESCONTO; tipo=cliente, further down, sends it
    // to SENHACLIENTE, and an unknown tipo returns 1.
    ASSERT_EQ(Senha(QStringLiteral("senha=2468\n"), &saida), 0) << saida.toStdString();
    const QString guardada = Db().Value(QStringLiteral("SELECT valor FROM configuracoes WHERE grupo = 'INFOGERAL' AND chave = 'SENHADESCONTO'"));
    // Checked first, because an empty value would also pass the test that it differs from the
    // typed one.
    ASSERT_FALSE(guardada.isEmpty());
    EXPECT_NE(guardada, QStringLiteral("2468"));
    EXPECT_EQ(Descriptografar(guardada, GetChaveConfig(), acGeral), QStringLiteral("2468"));
    EXPECT_FALSE(saida.contains(QStringLiteral("2468")));

    ASSERT_EQ(Senha(QStringLiteral("tipo=cliente\nsenha=1357\n")), 0);
    EXPECT_EQ(Descriptografar(Db().Value(QStringLiteral("SELECT valor FROM configuracoes WHERE chave = 'SENHACLIENTE'")),
                              GetChaveConfig(), acGeral),
              QStringLiteral("1357"));
    EXPECT_EQ(Senha(QStringLiteral("tipo=gerente\nsenha=1\n")), 1);
}

TEST_F(ModosAuxiliaresTest, TheMailPasswordIsStoredEncipheredAndNeverEchoed)
{
    ASSERT_EQ(Gravar(), 0);
    // The value has blanks, which the connection password refuses; here the line must be kept
    // whole up to its end.
    QString linhas = QStringLiteral("senha=s3nh@ de teste\n"), texto;
    QTextStream entrada(&linhas), s(&texto);
    ASSERT_EQ(GravarSenhaEmail(entrada, s), 0) << texto.toStdString();
    s.flush();
    TConfigIni::DeleteInstance();
    const QString guardada = Db().Value(QStringLiteral("SELECT valor FROM configuracoes WHERE grupo = 'Email' AND chave = 'SenhaEmail'"));
    // Looks for a fragment only, so a value left partly readable would fail as well.
    EXPECT_FALSE(guardada.contains(QStringLiteral("s3nh@")));
    EXPECT_EQ(DecifrarSenhaEmail(guardada), QStringLiteral("s3nh@ de teste"));
    EXPECT_FALSE(texto.contains(QStringLiteral("s3nh@")));
}

TEST_F(ModosAuxiliaresTest, TheSupportCodeIsTheDaysCodeOfTheInstallation)
{
    ASSERT_EQ(Gravar(), 0);
    // The base text has to be stored before the call, since the code printed is compared with one
    // generated from it.
    Db().Exec(QStringLiteral("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('INFOGERAL', 'CODIGOSUPORTEBASE', 'Loja-7')"));
    QString texto;
    QTextStream s(&texto);
    ASSERT_EQ(MostrarCodigoSuporte(s), 0) << texto.toStdString();
    s.flush();
    TConfigIni::DeleteInstance();
    const QString hoje = GerarCodigoSuporte(TDateTime(), QStringLiteral("Loja-7"));
    // The output must be the code and a line end, nothing more. The check after it shows that
    // another base text gives another code.
    EXPECT_EQ(texto, hoje + QLatin1Char('\n'));
    EXPECT_NE(hoje, GerarCodigoSuporte(TDateTime(), QStringLiteral("Loja-8")));
}
