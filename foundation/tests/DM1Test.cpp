#include "foundation/DM1.h"

#include "foundation/Atualizador.h"
#include "foundation/CifraConfig.h"
#include "foundation/ConfigIni.h"
#include "foundation/Configuracoes.h"
#include "foundation/Versao.h"
#include "platform/db/DatabaseError.h"
#include "platform/dialogs/DialogService.h"
#include "platform/os/AppPaths.h"
#include "platform/os/ProgramExit.h"
#include "test_support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <gtest/gtest.h>

namespace {

// The data module as the program makes it: its notices and questions shown by the screen side.
struct TDMTela : TDM1 {
    TDMTela() { Inicio.Avisar = PerguntarOpcoes; }
};

// A data module on the test database, with the dialogs answered from a script, the program's
// end observed and the files beside the executable in a folder of the test's own.
class DM1Test : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        setenv("NERP_HOME", QFile::encodeName(fHome.path()).constData(), 1);
        TConfigIni::DeleteInstance();
        ProgramExit::SetHook([this](int code) { fTerminou = code; });
        for (int i = 0; i < 3; ++i) fDialogos.QueueAnswer(mrOk);
    }
    void TearDown() override
    {
        ProgramExit::SetHook({});
        TConfigIni::DeleteInstance();
        unsetenv("NERP_HOME");
        DbTest::TearDown();
    }
    void Conectar(TDM1 &dm) { FillParams(dm.FDConnection); }
    // NERP.cfg pointing at the test database, as scripts/run writes it for the demo.
    void GravarConfig(const QString &host, int porta)
    {
        SetChaveConfig(GerarChaveConfig(GetCodigoSistema(ExecutablePath())));
        TConfigIni::DeleteInstance();
        TFDConnection p;
        FillParams(p);
        TConectorZeos &s = TConfigIni::GetInstance().ConectorServidor();
        s.SetHostName(host);
        s.SetPort(porta);
        s.SetDatabase(p.Params().Value(QStringLiteral("Database")));
        s.SetUser(p.Params().Value(QStringLiteral("User_Name")));
        s.SetPassword(p.Params().Value(QStringLiteral("Password")));
        TConfigIni::DeleteInstance();
    }
    int PortaDoTeste()
    {
        TFDConnection p;
        FillParams(p);
        return p.Params().Value(QStringLiteral("Port")).toInt();
    }

    QTemporaryDir fHome;
    ScopedScriptedDialogs fDialogos;
    std::optional<int> fTerminou;
};

const QString MensagemBloqueio =
    QStringLiteral("O Banco de dados está sendo atualizado por outra máquina por favor tente novamente mais tarde");

}  // namespace

TEST_F(DM1Test, TheUpdateLockAllowsAnEmptyOrMissingTableAndThisMachinesSerial)
{
    TAtualizador a;
    a.Conector = &Conexao();
    EXPECT_TRUE(a.ChecaPermissaoConexao()) << "tabela vazia";
    Db().Exec(QStringLiteral("INSERT INTO block VALUES ('%1')").arg(IdentificadorMaquina()));
    EXPECT_TRUE(a.ChecaPermissaoConexao()) << "serial desta máquina";
    Db().Exec(QStringLiteral("UPDATE block SET serial = 'outra-maquina'"));
    EXPECT_FALSE(a.ChecaPermissaoConexao()) << "serial de outra máquina";
    Db().Exec(QStringLiteral("INSERT INTO block VALUES ('%1')").arg(IdentificadorMaquina()));
    EXPECT_FALSE(a.ChecaPermissaoConexao()) << "só a primeira linha conta";
    Db().Exec(QStringLiteral("DROP TABLE block"));
    EXPECT_TRUE(a.ChecaPermissaoConexao()) << "tabela ausente";
    EXPECT_EQ(IdentificadorMaquina(), IdentificadorMaquina());
    EXPECT_FALSE(IdentificadorMaquina().isEmpty());
}

// Another machine's lock closes the connection and ends the program, with its notice when the
// start-up gave the data module its screen side; the data module opens no box of its own.
TEST_F(DM1Test, AnotherMachinesLockClosesTheConnectionAndEndsTheProgram)
{
    for (bool tela : {true, false}) {
        SCOPED_TRACE(tela ? "with the screen side" : "without it");
        Db().Exec(QStringLiteral("INSERT INTO block VALUES ('outra-maquina')"));
        fDialogos.shownMessages.clear();
        fTerminou.reset();
        TDM1 dm;
        if (tela) dm.Inicio.Avisar = PerguntarOpcoes;
        Conectar(dm);
        dm.FDConnection.Open();
        EXPECT_FALSE(dm.FDConnection.Connected());
        EXPECT_EQ(fTerminou, 1);
        ASSERT_EQ(fDialogos.shownMessages.size(), tela ? 1 : 0);
        if (tela) {
            EXPECT_EQ(fDialogos.shownMessages[0].text, MensagemBloqueio);
            EXPECT_TRUE(fDialogos.shownMessages[0].caption.startsWith(QStringLiteral("Atualização do banco de dados")));
        }

        Db().Exec(QStringLiteral("DELETE FROM block"));
        fTerminou.reset();
        dm.FDConnection.Open();
        EXPECT_TRUE(dm.FDConnection.Connected());
        EXPECT_FALSE(fTerminou.has_value());
    }
}

// Without the screen side a connection lost inside a unit of work ends the program at once, the
// cautious way: nothing is asked and nothing is retried.
TEST_F(DM1Test, WithoutTheScreenSideALostConnectionEndsTheProgramWithoutAsking)
{
    TDM1 dm;
    Conectar(dm);
    dm.FDConnection.Open();
    const qint64 id = dm.FDConnection.ExecSQLScalar(QStringLiteral("SELECT CONNECTION_ID()")).toInt64();
    dm.FDConnection.ExecSQL(QStringLiteral("INSERT INTO diferenca (idDiferenca, historico) VALUES (1, 'pendente')"));
    Db().Exec(QStringLiteral("KILL %1").arg(id));
    EXPECT_THROW(dm.FDConnection.ExecSQL(QStringLiteral("UPDATE diferenca SET historico = 'x'")), Exception);
    EXPECT_EQ(fTerminou, 1);
    EXPECT_TRUE(fDialogos.shownMessages.isEmpty());
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT COUNT(*) FROM diferenca")), QStringLiteral("0"));
}

TEST_F(DM1Test, SystemVersionCheckResults)
{
    const QString exe = GetVersaoArquivo(ExecutablePath());
    struct Caso {
        const char *regra;
        QString versaoAtual;  // empty: no row
        int qtdeServ, idServ, versaoBD, minima;
        int esperado;
    };
    const QList<Caso> casos = {
        {"versão desconhecida", QString(), 1, 1, 0, 0, 1},
        {"mesma versão", exe, 1, 1, 0, 0, 0},
        {"programa mais antigo", QStringLiteral("99.0.0.0"), 1, 1, 0, 0, 2},
        {"programa mais novo", QStringLiteral("0.0.0.1"), 1, 1, 0, 0, 1},
        {"mais novo em servidor secundário abaixo do mínimo", QStringLiteral("0.0.0.1"), 2, 2, 1, 5, 3},
        {"versão desconhecida em secundário abaixo do mínimo", QString(), 2, 2, 0, 1, 3},
        {"secundário com a versão mínima", QStringLiteral("0.0.0.1"), 2, 2, 5, 5, 1},
        {"servidor principal", QStringLiteral("0.0.0.1"), 2, 1, 0, 5, 1},
        {"um único servidor", QStringLiteral("0.0.0.1"), 1, 2, 0, 5, 1},
        {"secundário com a mesma versão", exe, 2, 2, 0, 5, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        Db().Exec(QStringLiteral("DELETE FROM configuracoes"));
        Db().Exec(QStringLiteral("INSERT INTO configuracoes VALUES ('MYSQL', 'QTDESERV', '%1'), ('MYSQL', 'IDSERV', '%2'), "
                                 "('MYSQL', 'VERSAO_BD', '%3')").arg(c.qtdeServ).arg(c.idServ).arg(c.versaoBD));
        if (!c.versaoAtual.isEmpty())
            Db().Exec(QStringLiteral("INSERT INTO configuracoes VALUES ('NERP', 'VERSAOATUAL', '%1')").arg(c.versaoAtual));
        EXPECT_EQ(VerificarVersaoSistema(QStringLiteral("NERP"), Conexao(), c.minima), c.esperado);
        EXPECT_FALSE(Conexao().Connected());
    }
    Db().Exec(QStringLiteral("DROP TABLE configuracoes"));
    EXPECT_EQ(VerificarVersaoSistema(QStringLiteral("NERP"), Conexao(), 0), 1) << "um erro conta como mais novo";
}

TEST_F(DM1Test, TheServerVersionIsReadOnASecondConnection)
{
    Conexao().ExecSQL(QStringLiteral("INSERT INTO block VALUES ('x')"));  // uncommitted work on the main connection
    EXPECT_TRUE(VerificarVersaoMySQL(Conexao(), PerguntarOpcoes));
    EXPECT_TRUE(Conexao().InTransaction());
    EXPECT_TRUE(fDialogos.shownMessages.isEmpty());
}

TEST_F(DM1Test, ChkBancoConnectsWithTheSettingsFile)
{
    GravarConfig(QStringLiteral("127.0.0.1"), PortaDoTeste());
    TDMTela dm;
    TFDConnection *caixa = nullptr;
    int mdi = 0;
    dm.Inicio.CriarControleCaixa = [&](TFDConnection &c) { caixa = &c; };
    dm.Inicio.CriarMDI = [&] { ++mdi; };
    dm.ChkBanco();
    EXPECT_TRUE(dm.ConexaoPronta());
    EXPECT_TRUE(dm.FDConnection.Connected());
    EXPECT_EQ(caixa, &dm.FDConnection);
    EXPECT_EQ(mdi, 1);
    EXPECT_FALSE(fTerminou.has_value());
    EXPECT_TRUE(fDialogos.shownMessages.isEmpty());
    EXPECT_EQ(&TConnectionFactory::GetInstance(), &dm.FDConnection);
}

TEST_F(DM1Test, ChkBancoReportsAFailedConnectionAndEndsTheProgram)
{
    struct Caso { const char *regra; QString host; int porta; QString mensagem; };
    const QList<Caso> casos = {
        {"servidor inalcançável", QStringLiteral("127.0.0.1"), 1, QStringLiteral("Erro na conexão.\rNão foi possivel se conectar ao servidor.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        GravarConfig(c.host, c.porta);
        fDialogos.shownMessages.clear();
        fDialogos.QueueAnswer(mrOk);
        fTerminou.reset();
        TDMTela dm;
        dm.ChkBanco();
        EXPECT_FALSE(dm.ConexaoPronta());
        EXPECT_TRUE(fTerminou.has_value());
        ASSERT_EQ(fDialogos.shownMessages.size(), 1);
        EXPECT_EQ(fDialogos.shownMessages[0].text, c.mensagem);
        EXPECT_TRUE(fDialogos.shownMessages[0].caption.startsWith(QStringLiteral("MySQL")));
        EXPECT_EQ(fDialogos.shownMessages[0].kind, DialogKind::Error);
    }
}

TEST_F(DM1Test, ChkBancoShowsASettingsFileThatCannotBeUnscrambled)
{
    QFile f(AppPath(QStringLiteral("NERP.cfg")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Servidor]\r\nHostName=meu servidor\r\n");
    f.close();
    TDMTela dm;
    dm.ChkBanco();
    EXPECT_FALSE(dm.ConexaoPronta());
    ASSERT_EQ(fDialogos.shownMessages.size(), 1);
    EXPECT_EQ(fDialogos.shownMessages[0].text,
              QStringLiteral("Erro na conexão.\rTConfigIni.GetInstance: Servidor/HostName Contem o caractere inválido ( )"));
}

TEST_F(DM1Test, AFirstRunSeedsTheServerSectionFromTheBuiltInParameters)
{
    TDMTela dm;
    dm.ChkBanco();  // the built-in server is not there: the connection fails, but the file is written
    EXPECT_FALSE(dm.ConexaoPronta());
    TConfigIni::DeleteInstance();
    TConectorZeos &s = TConfigIni::GetInstance().ConectorServidor();
    EXPECT_EQ(s.Port(), 3306);
    EXPECT_FALSE(s.HostName().isEmpty());
    EXPECT_FALSE(s.Database().isEmpty());
    EXPECT_FALSE(TConfigIni::GetInstance().NewConfig());
}

TEST_F(DM1Test, AnotherMachinesLockDuringTheStartUpShowsOnceAndLeavesNoMainWindow)
{
    Db().Exec(QStringLiteral("INSERT INTO block VALUES ('outra-maquina')"));
    GravarConfig(QStringLiteral("127.0.0.1"), PortaDoTeste());
    TDMTela dm;
    bool caixa = false;
    dm.Inicio.CriarControleCaixa = [&](TFDConnection &) { caixa = true; };
    dm.ChkBanco();
    EXPECT_FALSE(dm.ConexaoPronta());
    EXPECT_FALSE(caixa);
    EXPECT_FALSE(dm.FDConnection.Connected());
    ASSERT_EQ(fDialogos.shownMessages.size(), 1);
    EXPECT_EQ(fDialogos.shownMessages[0].text, MensagemBloqueio);
}

// A new row's key comes from getId; a key another workstation took first is retried with a
// fresh one up to four times, the fifth failure reaches the poster, and every failure is logged.
TEST_F(DM1Test, DuplicateKeysOfASharedQueryArePostedAgainWithFreshKeys)
{
    struct Caso { int ocupadas; bool grava; };
    for (const Caso &c : {Caso{4, true}, Caso{5, false}}) {
        SCOPED_TRACE(c.ocupadas);
        Db().Exec(QStringLiteral("DELETE FROM diferenca"));
        Db().Exec(QStringLiteral("DELETE FROM id_contador"));
        QDir(AppPath(QStringLiteral("Log/"))).removeRecursively();
        for (int i = 1; i <= c.ocupadas; ++i)
            Db().Exec(QStringLiteral("INSERT INTO diferenca (idDiferenca, historico) VALUES (%1, 'de outra estação')").arg(i));
        TDMTela dm;
        Conectar(dm);
        dm.FDConnection.Open();
        dm.zqDiferenca.Open();
        dm.zqDiferenca.Append();
        dm.zqDiferenca.FieldByName(QStringLiteral("historico")).AsString = QStringLiteral("nova");
        if (c.grava) {
            dm.zqDiferenca.Post();
            EXPECT_EQ(dm.zqDiferenca.FieldByName(QStringLiteral("idDiferenca")).AsInt64, 5);
            dm.FDConnection.Commit();
            EXPECT_EQ(Db().Value(QStringLiteral("SELECT historico FROM diferenca WHERE idDiferenca = 5")), QStringLiteral("nova"));
        } else {
            try {
                dm.zqDiferenca.Post();
                FAIL() << "the fifth duplicate must reach the poster";
            } catch (const Exception &e) {
                EXPECT_TRUE(e.Message().contains(QStringLiteral("Duplicate entry"))) << e.what();
            }
        }
        EXPECT_EQ(dm.PrimaryViolationCount, 0);
        QDir log(AppPath(QStringLiteral("Log/")));
        const QStringList arquivos = log.entryList({QStringLiteral("PostError *.txt")}, QDir::Files);
        ASSERT_EQ(arquivos.size(), 1);
        QFile f(log.filePath(arquivos[0]));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QStringList linhas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        EXPECT_EQ(linhas.size(), c.grava ? 4 : 5);
        for (const QString &l : linhas) {
            EXPECT_TRUE(l.startsWith(QStringLiteral("diferenca: Duplicate entry"))) << l.toStdString();
            EXPECT_TRUE(l.endsWith(QLatin1Char(','))) << l.toStdString();
        }
    }
}

// A key getId cannot hand out is told through the screen side, under the query's name, and the
// post goes on (here the server refuses the row without its key); without a screen side nothing
// is shown.
TEST_F(DM1Test, AKeyThatCannotBeHadIsToldThroughTheScreenSide)
{
    Db().Exec(QStringLiteral("RENAME TABLE id_contador TO id_contador_fora"));
    for (const bool tela : {true, false}) {
        SCOPED_TRACE(tela);
        fDialogos.shownMessages.clear();
        TDM1 dm;
        if (tela) dm.Inicio.Avisar = PerguntarOpcoes;
        Conectar(dm);
        dm.FDConnection.Open();
        dm.zqDiferenca.Open();
        dm.zqDiferenca.Append();
        dm.zqDiferenca.FieldByName(QStringLiteral("historico")).AsString = QStringLiteral("nova");
        EXPECT_THROW(dm.zqDiferenca.Post(), Exception);
        if (tela) {
            ASSERT_EQ(fDialogos.shownMessages.size(), 1);
            EXPECT_TRUE(fDialogos.shownMessages[0].text.startsWith(QStringLiteral("Provavelmene falta um campo autoInc\r")));
            EXPECT_TRUE(fDialogos.shownMessages[0].caption.startsWith(QStringLiteral("zqDiferenca")));
            EXPECT_EQ(fDialogos.shownMessages[0].kind, DialogKind::Error);
        } else {
            EXPECT_TRUE(fDialogos.shownMessages.isEmpty());
        }
        dm.FDConnection.Rollback();
    }
}

// The update lock is tested again after the connection comes back from a loss.
TEST_F(DM1Test, AReconnectionRunsTheUpdateLockCheckAgain)
{
    TDMTela dm;
    Conectar(dm);
    dm.FDConnection.Open();
    const qint64 id = dm.FDConnection.ExecSQLScalar(QStringLiteral("SELECT CONNECTION_ID()")).toInt64();
    dm.FDConnection.Rollback();
    EXPECT_FALSE(fTerminou.has_value());
    Db().Exec(QStringLiteral("INSERT INTO block VALUES ('outra-maquina')"));
    Db().Exec(QStringLiteral("KILL %1").arg(id));
    try {
        dm.FDConnection.ExecSQLScalar(QStringLiteral("SELECT 1"));
    } catch (const Exception &) {
        // the refused lock closes the connection under the statement
    }
    EXPECT_TRUE(fTerminou.has_value());
    ASSERT_EQ(fDialogos.shownMessages.size(), 1);
    EXPECT_EQ(fDialogos.shownMessages[0].text, MensagemBloqueio);
    EXPECT_FALSE(dm.FDConnection.Connected());
}

namespace {

// The operator at the "CONEXÃO PERDIDA" question: each answer may first change the world.
class Operador : public DialogService {
public:
    std::function<int(int vez)> Responder;
    QStringList Vistas;
    int ShowMessage(const MessageRequest &r) override
    {
        Vistas << r.caption.section(QStringLiteral(" - "), 0, 0);  // the caption carries the title after it
        return Responder(int(Vistas.size()));
    }
    std::optional<QString> Input(const InputRequest &) override { return std::nullopt; }
};

}  // namespace

// While the server is still down "Repetir" asks again; once it answers, the station goes on.
TEST_F(DM1Test, RetryAsksAgainUntilTheServerAnswers)
{
    TDMTela dm;
    Conectar(dm);
    dm.FDConnection.Open();
    const QString porta = dm.FDConnection.Params().Value(QStringLiteral("Port"));
    const qint64 id = dm.FDConnection.ExecSQLScalar(QStringLiteral("SELECT CONNECTION_ID()")).toInt64();
    dm.FDConnection.Rollback();
    dm.FDConnection.Params().SetValue(QStringLiteral("Port"), QStringLiteral("1"));  // the server is out of reach
    Db().Exec(QStringLiteral("KILL %1").arg(id));

    Operador operador;
    operador.Responder = [&](int vez) {
        if (vez == 3) dm.FDConnection.Params().SetValue(QStringLiteral("Port"), porta);  // back
        return mrRetry;
    };
    SetDialogService(&operador);
    // Between units of work nothing was lost: the statement that waited runs once the server is back.
    EXPECT_EQ(dm.FDConnection.ExecSQLScalar(QStringLiteral("SELECT 2")).toInt(), 2);
    SetDialogService(&fDialogos);
    EXPECT_EQ(operador.Vistas, QStringList(3, QStringLiteral("CONEXÃO PERDIDA")));
    EXPECT_TRUE(dm.FDConnection.Connected());
    EXPECT_EQ(dm.FDConnection.ExecSQLScalar(QStringLiteral("SELECT 1")).toInt(), 1);
    EXPECT_FALSE(fTerminou.has_value());

    // Cancel ends the program after its notice, however long the server stays away.
    const qint64 outro = dm.FDConnection.ExecSQLScalar(QStringLiteral("SELECT CONNECTION_ID()")).toInt64();
    dm.FDConnection.Rollback();
    dm.FDConnection.Params().SetValue(QStringLiteral("Port"), QStringLiteral("1"));
    Db().Exec(QStringLiteral("KILL %1").arg(outro));
    Operador desiste;
    desiste.Responder = [](int vez) { return vez == 1 ? mrRetry : vez == 2 ? mrCancel : mrOk; };
    SetDialogService(&desiste);
    EXPECT_THROW(dm.FDConnection.ExecSQLScalar(QStringLiteral("SELECT 1")), Exception);
    SetDialogService(&fDialogos);
    EXPECT_EQ(desiste.Vistas, (QStringList{QStringLiteral("CONEXÃO PERDIDA"), QStringLiteral("CONEXÃO PERDIDA"), QStringLiteral("Finalizando")}));
    EXPECT_EQ(fTerminou, 1);
}

// A session lost inside a unit of work asks the operator; "Repetir" connects again, and the update
// lock is tested on the new session: another machine's lock ends the program. "Cancelar" ends it.
TEST_F(DM1Test, TheLostConnectionQuestionAfterALossInsideAUnitOfWork)
{
    const QString pergunta = QStringLiteral("Não foi possivel conectar com o servidor, verifique a sua conexão e tente novamente.\r\r"
                                            "Repetir:  Reconectar\rCancelar: Finalizar Aplicação");
    struct Caso { const char *regra; int resposta; QString segunda; };
    for (const Caso &c : {Caso{"Repetir", mrRetry, MensagemBloqueio},
                          Caso{"Cancelar", mrCancel, QStringLiteral("Aguarde aplicação ser finalizada")}}) {
        SCOPED_TRACE(c.regra);
        Db().Exec(QStringLiteral("DELETE FROM block"));
        ScopedScriptedDialogs dialogos;  // answers of this case only
        fTerminou.reset();
        TDMTela dm;
        Conectar(dm);
        dm.FDConnection.Open();
        const qint64 id = dm.FDConnection.ExecSQLScalar(QStringLiteral("SELECT CONNECTION_ID()")).toInt64();
        dm.FDConnection.ExecSQL(QStringLiteral("INSERT INTO diferenca (idDiferenca, historico) VALUES (1, 'pendente')"));
        Db().Exec(QStringLiteral("INSERT INTO block VALUES ('outra-maquina')"));
        Db().Exec(QStringLiteral("KILL %1").arg(id));
        dialogos.QueueAnswer(c.resposta);
        dialogos.QueueAnswer(mrOk);
        EXPECT_THROW(dm.FDConnection.ExecSQL(QStringLiteral("UPDATE diferenca SET historico = 'x'")), Exception);
        ASSERT_EQ(dialogos.shownMessages.size(), 2);
        EXPECT_EQ(dialogos.shownMessages[0].text, pergunta);
        EXPECT_TRUE(dialogos.shownMessages[0].caption.startsWith(QStringLiteral("CONEXÃO PERDIDA")));
        EXPECT_EQ(dialogos.shownMessages[1].text, c.segunda);
        EXPECT_TRUE(fTerminou.has_value());
        EXPECT_FALSE(dm.FDConnection.Connected());
        EXPECT_EQ(Db().Value(QStringLiteral("SELECT COUNT(*) FROM diferenca")), QStringLiteral("0"));
    }
}

// A key the poster chose that another station holds is never swapped for a fresh one: the row is
// not stored under another key, and the fifth failure reaches the poster.
TEST_F(DM1Test, APostersOwnKeyIsNeverReplacedAfterACollision)
{
    Db().Exec(QStringLiteral("INSERT INTO diferenca (idDiferenca, historico) VALUES (7, 'de outra estação')"));
    TDMTela dm;
    Conectar(dm);
    dm.FDConnection.Open();
    dm.zqDiferenca.Open();
    dm.zqDiferenca.Append();
    dm.zqDiferenca.FieldByName(QStringLiteral("idDiferenca")).AsInt64 = 7;
    dm.zqDiferenca.FieldByName(QStringLiteral("historico")).AsString = QStringLiteral("minha");
    try {
        dm.zqDiferenca.Post();
        FAIL() << "a taken key of the poster's own must fail";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Duplicate entry"))) << e.what();
    }
    EXPECT_EQ(dm.zqDiferenca.FieldByName(QStringLiteral("idDiferenca")).AsInt64(), 7);
    EXPECT_EQ(dm.PrimaryViolationCount, 0);
    dm.FDConnection.Rollback();
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT COUNT(*) FROM diferenca WHERE historico = 'minha'")), QStringLiteral("0"));
}

// Whatever escapes the start-up steps, of the system's own kind or not, is shown and ends the
// program: ChkBanco itself never raises.
TEST_F(DM1Test, ChkBancoShowsAnyErrorAndNeverRaises)
{
    GravarConfig(QStringLiteral("127.0.0.1"), PortaDoTeste());
    TDMTela dm;
    dm.Inicio.CriarMDI = [] { throw std::runtime_error("falha inesperada"); };
    EXPECT_NO_THROW(dm.ChkBanco());
    EXPECT_FALSE(dm.ConexaoPronta());
    EXPECT_TRUE(fTerminou.has_value());
    ASSERT_EQ(fDialogos.shownMessages.size(), 1);
    EXPECT_EQ(fDialogos.shownMessages[0].text, QStringLiteral("Erro na conexão.\rfalha inesperada"));
}

TEST(DM1, TheLayoutLookAndFeels)
{
    TDMTela dm;
    ASSERT_EQ(dm.llcfMain.size(), 3u);
    struct Caso { const char *nome; int controles, item, horz, vert; };
    const Caso casos[] = {{"dxLayoutCxLookAndFeel1", 0, 3, 3, 0}, {"lfDbeRegistro", 0, 1, 0, 0}, {"lfBotoes", 0, 3, 3, 3}};
    for (size_t i = 0; i < 3; ++i) {
        const TLayoutLookAndFeel &l = *dm.llcfMain[i];
        EXPECT_EQ(l.Name, QString::fromLatin1(casos[i].nome));
        EXPECT_EQ(l.ControlOffsets, casos[i].controles);
        EXPECT_EQ(l.ItemOffset, casos[i].item);
        EXPECT_EQ(l.RootItemOffsetHorz, casos[i].horz);
        EXPECT_EQ(l.RootItemOffsetVert, casos[i].vert);
    }
}
