#include "foundation/Atualizador.h"

#include "foundation/CifraConfig.h"
#include "foundation/ConfigIni.h"
#include "foundation/MD5Arquivo.h"
#include "foundation/SegredoConfig.h"
#include "foundation/Versao.h"
#include "foundation/tests/PacoteTeste.h"
#include "foundation/tests/TestHelpers.h"
#include "platform/db/Connection.h"
#include "platform/dialogs/DialogService.h"
#include "platform/net/tests/FakeHttpServer.h"
#include "platform/os/AppPaths.h"
#include "platform/os/Clock.h"
#include "platform/os/ProgramExit.h"
#include "platform/values/Exception.h"
#include "test_support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QUrl>

#include <chrono>
#include <cstdlib>
#include <latch>
#include <mutex>
#include <optional>
#include <sodium.h>
#include <thread>
#include <gtest/gtest.h>

namespace {

// At most 16 hex digits, without leading zeros. Only 0-9 and a-f can occur, so the text can be put
// into SQL between quotes without escaping.
QString Aleatorio() { return QString::number(QRandomGenerator::system()->generate64(), 16); }

QByteArray LerArquivo(const QString &caminho)
{
    QFile f(caminho);
    // A file that cannot be opened gives a text of its own instead of an empty array, so a
    // comparison tells a missing file from an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ausente)");
}

// Mask of the permission bits of group and others. A file's permissions ANDed with it give zero
// exactly when nobody but the owner has a right.
constexpr QFileDevice::Permissions OutrosUsuarios = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                                    QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

// Each workstation is a connection of its own on the test database, under a user made for the
// test: that user sees and can end only its own sessions, so ending "the other connections" never
// reaches another test's session on the shared server.
class AtualizadorTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Eight random digits after the prefix make 17 characters, within the 32 that MySQL allows
        // in a user name, and keep runs on the same server apart.
        fUsuario = QStringLiteral("nerp_upd_") + Aleatorio().left(8);
        // Up to 32 random digits: long enough that finding them on the updater's command line
        // could not be chance.
        fSenha = Aleatorio() + Aleatorio();
        // QString::arg leaves a percent sign without a digit alone, so '%' reaches the server as
        // the host wildcard and the user can log in from anywhere.
        Db().Exec(QStringLiteral("CREATE USER '%1'@'%' IDENTIFIED BY '%2'").arg(fUsuario, fSenha));
        Permitir(Db().Name());
    }
    void TearDown() override
    {
        // The user goes while Db() can still be used, so this must stay ahead of the base
        // tear-down.
        Db().Exec(QStringLiteral("DROP USER IF EXISTS '%1'@'%'").arg(fUsuario));
        DbTest::TearDown();
    }
    // The test user starts without rights; every database it is to open has to be granted here
    // first.
    void Permitir(const QString &banco)
    {
        Db().Exec(QStringLiteral("GRANT ALL ON `%1`.* TO '%2'@'%'").arg(banco, fUsuario));
    }
    // Logs in as the test user, not as the user behind Db(). An empty banco opens a session with
    // no default database, which the session-ending test needs.
    std::unique_ptr<TFDConnection> NovaConexao(const QString &banco)
    {
        auto c = std::make_unique<TFDConnection>();
        // Fills in the common settings first; user, password and database are then set over them,
        // so the order matters.
        FillParams(*c);
        c->Params().SetValue(QStringLiteral("User_Name"), fUsuario);
        c->Params().SetValue(QStringLiteral("Password"), fSenha);
        c->Params().SetValue(QStringLiteral("Database"), banco);
        c->Open();
        return c;
    }
    // The server's number for this session, the same one that PROCESSLIST shows as ID, so it can
    // be looked for in Sessoes.
    static qint64 Id(TFDConnection &c) { return c.ExecSQLScalar(QStringLiteral("SELECT CONNECTION_ID()")).toInt64(); }
    // The test user's sessions as the server lists them, once the ended ones are gone (a KILL
    // marks the session at once; it leaves the list shortly after).
    QSet<qint64> Sessoes(const QSet<qint64> &esperadas)
    {
        QSet<qint64> vivas;
        // Asks up to 100 times, 50 ms apart, so about five seconds at worst. After that the last
        // list is returned as it is, and the caller's comparison shows which sessions differ.
        for (int i = 0; i < 100; ++i) {
            vivas.clear();
            // Asked through Db(), which belongs to another user, so the query's own session is not
            // in the list.
            const QString ids = Db().Value(QStringLiteral("SELECT GROUP_CONCAT(ID) FROM information_schema.PROCESSLIST WHERE USER = '%1'").arg(fUsuario));
            // With no sessions left the text is empty; without SkipEmptyParts the split would give
            // one empty part, which would be counted as session 0.
            for (const QString &id : ids.split(QLatin1Char(','), Qt::SkipEmptyParts)) vivas << id.toLongLong();
            if (vivas == esperadas) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return vivas;
    }
    // Read through Db(), a different session from any workstation's, so a row shows up only once
    // it is committed. Two holders would read as "maquina-a,maquina-b", and an empty table as an
    // empty text.
    QString Bloqueio() { return Db().Value(QStringLiteral("SELECT GROUP_CONCAT(serial ORDER BY serial) FROM block")); }

    // A workstation: its serial and a connection of its own.
    struct Estacao {
        // Owns the connection that the updater only points to. Declared first, it is destroyed
        // last, so the pointer holds for the updater's whole life.
        std::unique_ptr<TFDConnection> conexao;
        TAtualizador atualizador;
    };
    std::unique_ptr<Estacao> NovaEstacao(const QString &serial)
    {
        auto e = std::make_unique<Estacao>();
        e->conexao = NovaConexao(Db().Name());
        e->atualizador.Conector = e->conexao.get();
        e->atualizador.Maquina = serial;
        return e;
    }

    // Set in SetUp before anything else uses them: grants, connections, the session list and the
    // search for the password all refer to this one user.
    QString fUsuario, fSenha;
};

}  // namespace

// The holder is the workstation whose serial is in block. Asking again as the holder succeeds
// without adding a row, and a refused request leaves the row as it was.
TEST_F(AtualizadorTest, TheLockIsTakenOnlyWhenFreeAndKeepsTheOtherWorkstationsOut)
{
    const auto ea = NovaEstacao(QStringLiteral("maquina-a")), eb = NovaEstacao(QStringLiteral("maquina-b"));
    TAtualizador &a = ea->atualizador, &b = eb->atualizador;

    EXPECT_TRUE(a.BloquearConexoes());
    EXPECT_EQ(Bloqueio(), QStringLiteral("maquina-a")) << "committed: the other sessions see it";
    EXPECT_TRUE(a.BloquearConexoes()) << "the holder asking again";
    EXPECT_FALSE(b.BloquearConexoes());
    EXPECT_EQ(Bloqueio(), QStringLiteral("maquina-a"));
    EXPECT_TRUE(a.ChecaPermissaoConexao());
    EXPECT_FALSE(b.ChecaPermissaoConexao());
}

TEST_F(AtualizadorTest, TwoWorkstationsTakingTheLockAtOnceNeverBothHoldIt)
{
    const auto ea = NovaEstacao(QStringLiteral("maquina-a")), eb = NovaEstacao(QStringLiteral("maquina-b"));
    TAtualizador &a = ea->atualizador, &b = eb->atualizador;
    // One round could pass by luck of timing, so the race is run twenty times, each from an empty
    // table.
    for (int rodada = 0; rodada < 20; ++rodada) {
        SCOPED_TRACE(rodada);
        Db().Exec(QStringLiteral("DELETE FROM block"));
        // Both threads must arrive before either goes on, so the two requests start as close
        // together as possible instead of one after the other's thread start.
        std::latch largada(2);
        bool comA = false, comB = false;
        QString erro;
        std::mutex m;
        // An exception leaving a thread would end the whole test program, so it is caught and its
        // text kept. Both threads may write erro, hence the mutex; each has its own result flag,
        // read only after the joins.
        const auto tomar = [&](TAtualizador &t, bool &com) {
            largada.arrive_and_wait();
            try {
                com = t.BloquearConexoes();
            } catch (const Exception &e) {
                std::lock_guard g(m);
                erro = e.Message();
            }
        };
        std::thread ta(tomar, std::ref(a), std::ref(comA)), tb(tomar, std::ref(b), std::ref(comB));
        ta.join();
        tb.join();
        // Comes before the comparison because a thread that failed leaves its flag false, which
        // would look like an ordinary refusal.
        ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
        // Different flags mean exactly one winner: this rejects both holding the lock and neither
        // getting it.
        EXPECT_NE(comA, comB);
        EXPECT_EQ(Bloqueio(), comA ? QStringLiteral("maquina-a") : QStringLiteral("maquina-b"));
    }
}

TEST_F(AtualizadorTest, OnlyTheHolderReleasesTheLockAndTheConnectionIsLeftClosed)
{
    const auto ea = NovaEstacao(QStringLiteral("maquina-a")), eb = NovaEstacao(QStringLiteral("maquina-b"));
    TAtualizador &a = ea->atualizador, &b = eb->atualizador;
    // The row is put in directly, without BloquearConexoes, so the release has to go by the serial
    // in the table and not by something the object remembers.
    Db().Exec(QStringLiteral("INSERT INTO block VALUES ('maquina-a')"));

    // Not the holder: the row stays, yet its connection is closed all the same.
    b.LiberaConexoes();
    EXPECT_EQ(Bloqueio(), QStringLiteral("maquina-a"));
    EXPECT_FALSE(eb->conexao->Connected());
    a.LiberaConexoes();
    EXPECT_EQ(Bloqueio(), QString());
    EXPECT_FALSE(ea->conexao->Connected());
    // Here the row is gone and the connection is already closed; the call must cope with both.
    a.LiberaConexoes();  // nothing to release
    EXPECT_FALSE(ea->conexao->Connected());
}

// Four sessions of the same user differ only in their database: the updater's own, one on the same
// database, one on none and one on another database. The last must survive both calls.
TEST_F(AtualizadorTest, EndsTheSessionsOnThisDatabaseAndThoseWithoutOneAndItsOwnLast)
{
    const QString outroBanco = Db().Name() + QStringLiteral("_outro");
    Db().Exec(QStringLiteral("CREATE DATABASE `%1`").arg(outroBanco));
    Permitir(outroBanco);
    // Drops the second database even when an ASSERT leaves the test early. The connections are
    // declared after it, so they are closed before the drop.
    struct Apagar {
        TestDatabase &db;
        QString nome;
        ~Apagar() { db.Exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(nome)); }
    } apagar{Db(), outroBanco};

    auto propria = NovaConexao(Db().Name()), mesmoBanco = NovaConexao(Db().Name()), semBanco = NovaConexao(QString()),
         outro = NovaConexao(outroBanco);
    const qint64 idPropria = Id(*propria), idMesmo = Id(*mesmoBanco), idSem = Id(*semBanco), idOutro = Id(*outro);
    // Waits until the server lists all four, so that a session missing later was ended and not
    // merely late to appear.
    ASSERT_EQ(Sessoes({idPropria, idMesmo, idSem, idOutro}), (QSet<qint64>{idPropria, idMesmo, idSem, idOutro}));

    TAtualizador a;
    a.Conector = propria.get();
    // With true its own session is spared: the one on the same database and the one without a
    // database go.
    a.MatarConexoes(true);
    EXPECT_EQ(Sessoes({idPropria, idOutro}), (QSet<qint64>{idPropria, idOutro}));

    // A new session on the same database, since the earlier one is gone and the next call needs
    // another one to end besides its own.
    auto outraMesmo = NovaConexao(Db().Name());
    const qint64 idOutraMesmo = Id(*outraMesmo);
    ASSERT_EQ(Sessoes({idPropria, idOutro, idOutraMesmo}), (QSet<qint64>{idPropria, idOutro, idOutraMesmo}));
    // With false its own session goes too. It has to be the last, because once it is ended the
    // updater has no connection left to end the others with.
    a.MatarConexoes(false);
    EXPECT_EQ(Sessoes({idOutro}), (QSet<qint64>{idOutro})) << "the other one is ended before its own";
    EXPECT_FALSE(propria->Connected());
}

// The colon becomes ^, the backslash ~ and each blank |, so the folder travels as one word on the
// updater's command line. "C:\Program Files\App\" gives "C^~Program|Files~App~"; forward slashes
// stay, and two blanks in a row give two bars, not one.
TEST(PastaParaAtualizador, BlanksColonsAndBackslashesBecomeSafeCharacters)
{
    struct Caso {
        const char *regra;
        QString pasta, esperado;
    };
    for (const Caso &c : {Caso{"pasta do Windows", QStringLiteral("C:\\Program Files\\App\\"), QStringLiteral("C^~Program|Files~App~")},
                          Caso{"pasta do Linux", QStringLiteral("/opt/nerp/"), QStringLiteral("/opt/nerp/")},
                          Caso{"blanks em sequência", QStringLiteral("/home/ana  maria/"), QStringLiteral("/home/ana||maria/")}}) {
        SCOPED_TRACE(c.regra);
        EXPECT_EQ(PastaParaAtualizador(c.pasta), c.esperado);
    }
}

namespace {

// The wait window as the updater drives it.
struct AguardeGravado : TAguardeDownload {
    // Counters rather than flags, so that a window shown or closed twice is noticed as well.
    int mostrado = 0, fechado = 0;
    qint64 recebidos = 0, total = 0;
    void Mostrar() override { ++mostrado; }
    // Keeps only the latest call, so after a whole download recebidos holds the size of the
    // package.
    void Progresso(qint64 r, qint64 t) override
    {
        recebidos = r;
        total = t;
    }
    void Fechar() override { ++fechado; }
};

// The update web service: the first question ("serv" only) is answered with the address of the
// second, whose answer carries the digest and the package's address scrambled; then the package.
struct Servico {
    // Held while a reply is chosen and by the tests that swap a reply between two runs.
    std::mutex m;
    // Left unset, segunda has an empty body, which the updater takes as no update on offer; only
    // OferecerPacote fills it in.
    FakeHttpResponse primeira, segunda, pacote;
    QString linha;  // the identification line of the second question, as it arrived

    FakeHttpResponse Responder(const FakeHttpRequest &q)
    {
        std::lock_guard g(m);
        if (q.target == "/servico") return primeira;
        // The path itself contains ".com" because the updater goes on only with an address that
        // does, and the fake server's own address has none.
        if (q.target == "/atualiza.com/linha") {
            linha = QString::fromUtf8(q.FormField("line"));
            return segunda;
        }
        if (q.target == "/pacote.zlib") return pacote;
        FakeHttpResponse r;
        r.status = 404;
        return r;
    }
};

// A reply with this body and the default status.
FakeHttpResponse Corpo(const QByteArray &corpo)
{
    FakeHttpResponse r;
    r.body = corpo;
    return r;
}

// As the service scrambles its answer: alphabet 8 and key 5, named by their characters in alphabet 5.
QByteArray Cifrar(const QString &texto)
{
    const QString &a5 = AlfabetoConfig(acAtualizador);
    // Positions count from 1 and the string from 0, hence the -1. The alphabet's character goes
    // first and the key's second, while Criptografar takes the key before the alphabet.
    return (QString(a5[8 - 1]) + a5[5 - 1] + Criptografar(texto, 5, 8)).toUtf8();
}

// The reverse of Cifrar for any alphabet and key, since both are read from the line: a first
// character found at index 7 means alphabet 8, a second at index 4 means key 5. The text proper
// starts at the third character.
QString Decifrar(const QString &linha)
{
    const QString &a5 = AlfabetoConfig(acAtualizador);
    return Descriptografar(linha.mid(2), int(a5.indexOf(linha[1])) + 1, int(a5.indexOf(linha[0])) + 1);
}

class AtualizadorExecuteTest : public AtualizadorTest {
protected:
    void SetUp() override
    {
        // First, because NovaConexao below needs the user and its grant.
        AtualizadorTest::SetUp();
        setenv("NERP_HOME", QFile::encodeName(fHome.path()).constData(), 1);
        // The updater makes its working folder under TEMP, so its leftovers can be looked for in a
        // folder that only this test uses.
        setenv("TEMP", QFile::encodeName(fTemp.path()).constData(), 1);
        // Not read by the updater class here but inherited by the program it starts, which writes
        // its record to this path.
        setenv("NERP_STUB_REGISTRO", QFile::encodeName(Registro()).constData(), 1);
        SetChaveConfig(GerarChaveConfig(QStringLiteral("NERP")));
        // The day after UltimaChecagem below and the same day as fHoje, so an automatic check is
        // due in every test unless the test changes one of them.
        Clock::SetFixed(QDateTime(QDate(2024, 5, 10), QTime(9, 30)));
        // The code is noted instead of ending the test program. The hook holds this fixture's
        // address, so TearDown has to remove it.
        ProgramExit::SetHook([this](int code) { fTerminou = code; });
        // Answers set in advance for the message boxes that Execute shows, so none waits for an
        // operator.
        for (int i = 0; i < 10; ++i) fDialogos.QueueAnswer(mrOk);

        // A new publisher for each test: the updater gets the public half, and Assinar signs with
        // the private half.
        crypto_sign_keypair(fChavePublica, fChavePrivada);
        fConector = NovaConexao(Db().Name());
        fAtualizador.Conector = fConector.get();
        fAtualizador.Maquina = QStringLiteral("maquina-a");
        fAtualizador.CnpjEmpresa = QStringLiteral("12345678000199");
        // The size is given because the key is raw binary and may contain zero bytes.
        fAtualizador.ChaveEditor = QByteArray(reinterpret_cast<const char *>(fChavePublica), sizeof fChavePublica);
        // Makes the outcome independent of whether the machine running the tests has a network.
        fAtualizador.InternetDisponivel = [] { return true; };
        fAtualizador.Aguarde = &fAguarde;
        fAtualizador.ProgressoDescompactar = [this](const QString &texto) { fDescompactando << texto; };
        fAtualizador.UltimaChecagem = TDateTime::fromDate(QDate(2024, 5, 9));
        fAtualizador.GravarChecagem = [this](TDateTime dia) { fChecagensGravadas << dia; };
        // The updater reads the service's address from this row; a test that clears the table has
        // to leave it in place.
        Db().Exec(QStringLiteral("INSERT INTO configuracoes VALUES ('INFOGERAL', 'URL', '%1')").arg(fServidor.Url(QStringLiteral("/servico"))));
        fServico.primeira = Corpo(fServidor.Url(QStringLiteral("/atualiza.com/linha")).toUtf8());
    }
    void TearDown() override
    {
        // Hook, clock and environment belong to the whole process and would otherwise carry over
        // into the next test.
        ProgramExit::SetHook({});
        Clock::Reset();
        unsetenv("NERP_STUB_REGISTRO");
        unsetenv("TEMP");
        unsetenv("NERP_HOME");
        // Closes the session before the base drops the user it is logged in as.
        fConector.reset();
        AtualizadorTest::TearDown();
    }

    QString Registro() const { return fHome.filePath(QStringLiteral("registro.txt")); }
    // A detached Ed25519 signature in base64, as the package carries it in Atualizador.sig. The
    // private key is a parameter so that a test can also sign as some other publisher.
    QByteArray Assinar(const QByteArray &conteudo, const unsigned char *chavePrivada) const
    {
        unsigned char assinatura[crypto_sign_BYTES];
        crypto_sign_detached(assinatura, nullptr, reinterpret_cast<const unsigned char *>(conteudo.constData()),
                             static_cast<unsigned long long>(conteudo.size()), chavePrivada);
        return QByteArray(reinterpret_cast<const char *>(assinatura), sizeof assinatura).toBase64();
    }
    // The package: the stand-in updater signed by the publisher, and a program file.
    QList<Entrada> Entradas() const
    {
        // The real executable, since the updater starts what it unpacks.
        const QByteArray programa = LerArquivo(QStringLiteral(NERP_ATUALIZADOR_STUB));
        return {{"Atualizador", programa}, {"Atualizador.sig", Assinar(programa, fChavePrivada)}, {"NERP", "novo programa"}};
    }
    // The service offers the package; its answer states the digest of `resumoDe`.
    void OferecerPacote(const QByteArray &pacote, const QByteArray &resumoDe)
    {
        // MD5Arquivo works on a path, so the bytes go through a temporary file, closed first so
        // that they are all on disk.
        QTemporaryDir d;
        QFile f(d.filePath(QStringLiteral("p")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(resumoDe);
        f.close();
        std::lock_guard g(fServico.m);
        // Digest in lower case and address follow each other without a separator, then the whole
        // is scrambled. Passing a resumoDe other than pacote makes the two disagree on purpose.
        fServico.segunda = Corpo(Cifrar(MD5Arquivo(f.fileName()).toLower() + fServidor.Url(QStringLiteral("/pacote.zlib"))));
        fServico.pacote = Corpo(pacote);
    }
    // What the stand-in updater wrote: its working folder, the key in its environment, then its
    // command line as every local user sees it.
    QStringList EsperarRegistro()
    {
        // The updater runs as a separate process, so its record is awaited for up to 200 times 50
        // ms, about ten seconds. If it never comes, the result is the one line "(ausente)", and
        // the callers' size checks fail.
        for (int i = 0; i < 200 && !QFile::exists(Registro()); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return QString::fromUtf8(LerArquivo(Registro())).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QStringList PastasDeAtualizacao() const
    {
        // Working folders still present under TEMP; an empty list means the updater has cleaned up
        // after itself.
        return QDir(fTemp.path()).entryList({QStringLiteral("AtualizadorNERP-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    }
    // The last day the updater handed its caller to keep (0: none).
    TDateTime UltimaChecagem() const { return fChecagensGravadas.isEmpty() ? TDateTime() : fChecagensGravadas.last(); }
    // Counts requests whose target is exactly alvo; each match adds 1.
    int Pedidos(const QByteArray &alvo) const
    {
        int n = 0;
        for (const FakeHttpRequest &q : fServidor.Requests()) n += q.target == alvo;
        return n;
    }

    QTemporaryDir fHome, fTemp;
    ScopedScriptedDialogs fDialogos;
    // Empty means the program was not asked to end, which a plain int could not tell from ending
    // with code 0.
    std::optional<int> fTerminou;
    unsigned char fChavePublica[crypto_sign_PUBLICKEYBYTES], fChavePrivada[crypto_sign_SECRETKEYBYTES];
    Servico fServico;
    // Declared after fServico, so the server is gone before the replies it hands out are
    // destroyed.
    FakeHttpServer fServidor{[this](const FakeHttpRequest &q) { return fServico.Responder(q); }};
    std::unique_ptr<TFDConnection> fConector;
    AguardeGravado fAguarde;
    QStringList fDescompactando;
    QList<TDateTime> fChecagensGravadas;
    // Declared after the window and the lists that its callbacks write to, so it is destroyed
    // before them.
    TAtualizador fAtualizador;
    const TDateTime fHoje = TDateTime::fromDate(QDate(2024, 5, 10));
};

}  // namespace

// No package is offered, so the second question gets an empty answer. That counts as a successful
// check: the day is handed to the caller and the next automatic run stays silent.
TEST_F(AtualizadorExecuteTest, WithoutAnUpdateTheDayIsRecordedAndTheAutomaticCheckWaitsForTomorrow)
{
    const TRetornoAtualizacao r = fAtualizador.Execute(TTipoAtualizador::Automatica);
    EXPECT_EQ(r.Situacao, saSemAtualizacao);
    EXPECT_EQ(r.Mensagem, QStringLiteral("Esta versão do sistema não possui atualizações disponíveis."));
    ASSERT_EQ(fDialogos.shownMessages.size(), 1);
    EXPECT_EQ(fDialogos.shownMessages[0].text, r.Mensagem);
    EXPECT_TRUE(fDialogos.shownMessages[0].caption.startsWith(QStringLiteral("Atualização")));
    EXPECT_EQ(UltimaChecagem(), fHoje);
    EXPECT_EQ(Pedidos("/servico"), 1);
    EXPECT_EQ(Pedidos("/atualiza.com/linha"), 3) << "an empty answer is asked again, three times in all";
    EXPECT_EQ(Pedidos("/pacote.zlib"), 0);
    EXPECT_FALSE(fTerminou.has_value());

    // The identification line: CNPJ, module code and version, scrambled and percent-encoded.
    const FakeHttpRequest primeira = fServidor.Requests()[0];
    EXPECT_EQ(primeira.FormField("serv"), QByteArray("atualizar"));
    EXPECT_TRUE(primeira.FormField("line").isEmpty());
    EXPECT_EQ(primeira.Header("Accept"), QByteArray("text/html, */*"));
    EXPECT_TRUE(primeira.Header("User-Agent").startsWith("Mozilla/5.0"));
    // Percent-encoding is the outer layer and is undone first; the three fields inside are joined
    // by exclamation marks.
    EXPECT_EQ(Decifrar(QUrl::fromPercentEncoding(fServico.linha.toUtf8())),
              QStringLiteral("12345678000199!NERP!") + GetVersaoArquivo(ExecutablePath()));

    const qsizetype antes = fServidor.Requests().size();
    // An empty message means the check was skipped, not that it found nothing, so the number of
    // requests must stay the same too.
    EXPECT_EQ(fAtualizador.Execute(TTipoAtualizador::Automatica).Mensagem, QString()) << "already checked today";
    EXPECT_EQ(fServidor.Requests().size(), antes);
    fAtualizador.Execute(TTipoAtualizador::Manual);
    EXPECT_GT(fServidor.Requests().size(), antes) << "the operator's check runs any day";

    // On the next day a check is due again, so only the missing network can be what stops it.
    Clock::SetFixed(QDateTime(QDate(2024, 5, 11), QTime(8, 0)));
    fAtualizador.InternetDisponivel = [] { return false; };
    const qsizetype semRede = fServidor.Requests().size();
    EXPECT_EQ(fAtualizador.Execute(TTipoAtualizador::Automatica).Situacao, saSemAtualizacao);
    EXPECT_EQ(fServidor.Requests().size(), semRede) << "no network: nothing is asked";
}

// The updater keeps no date of its own between runs: UltimaChecagem comes from the caller and
// GravarChecagem gives the new day back.
TEST_F(AtualizadorExecuteTest, TheAutomaticCheckFollowsTheDayTheCallerHandsIn)
{
    fAtualizador.UltimaChecagem = fHoje;
    EXPECT_EQ(fAtualizador.Execute(TTipoAtualizador::Automatica).Situacao, saSemAtualizacao);
    EXPECT_TRUE(fServidor.Requests().isEmpty());
    EXPECT_TRUE(fChecagensGravadas.isEmpty());

    // Without a keeper the check still runs and its day holds for this object.
    fAtualizador.UltimaChecagem = TDateTime();
    // An empty callback must be tolerated; the day is then kept only in UltimaChecagem, which is
    // enough to silence the second run below.
    fAtualizador.GravarChecagem = {};
    EXPECT_EQ(fAtualizador.Execute(TTipoAtualizador::Automatica).Mensagem,
              QStringLiteral("Esta versão do sistema não possui atualizações disponíveis."));
    EXPECT_EQ(fAtualizador.UltimaChecagem, fHoje);
    const qsizetype pedidos = fServidor.Requests().size();
    EXPECT_GT(pedidos, 0);
    fAtualizador.Execute(TTipoAtualizador::Automatica);
    EXPECT_EQ(fServidor.Requests().size(), pedidos);
}

// Both runs are automatic and on the same day. The second one asks the service at all only because
// the first, having failed, did not record the day.
TEST_F(AtualizadorExecuteTest, AServiceThatCannotBeReachedIsReportedAndTheDayIsNotRecorded)
{
    struct Caso {
        const char *regra;
        FakeHttpResponse primeira;
        int pedidos;
    };
    FakeHttpResponse erro;
    erro.status = 500;
    // The body would be an acceptable address, so only the status can be the reason for turning
    // this reply down.
    erro.body = "https://atualiza.com/linha";
    // An answer that arrives but has no ".com" is final after one request; an error status is
    // tried three times.
    for (const Caso &c : {Caso{"endereço sem .com", Corpo(fServidor.Url(QStringLiteral("/outro")).toUtf8()), 1},
                          Caso{"serviço com erro, três tentativas", erro, 3}}) {
        SCOPED_TRACE(c.regra);
        const qsizetype antes = fServidor.Requests().size();
        fDialogos.shownMessages.clear();
        {
            // The block gives the mutex back before Execute runs; still held, it would keep
            // Responder from ever answering.
            std::lock_guard g(fServico.m);
            fServico.primeira = c.primeira;
        }
        const TRetornoAtualizacao r = fAtualizador.Execute(TTipoAtualizador::Automatica);
        EXPECT_EQ(r.Situacao, saSemAtualizacao);
        EXPECT_EQ(r.Mensagem, QStringLiteral("Não foi possível verificar se o sistema tem atualizações disponíveis."));
        ASSERT_EQ(fDialogos.shownMessages.size(), 1);
        EXPECT_TRUE(fDialogos.shownMessages[0].caption.startsWith(QStringLiteral("Atualização")));
        EXPECT_EQ(fServidor.Requests().size() - antes, c.pedidos);
        EXPECT_EQ(UltimaChecagem(), TDateTime());
    }
}

// The whole path with a valid package, then a look at what the started program received: arguments
// that any local user can read must hold neither the password nor the key.
TEST_F(AtualizadorExecuteTest, AnUpdateIsDownloadedVerifiedAndHandedToTheUpdaterProgram)
{
    QByteArray propria(32, Qt::Uninitialized);
    randombytes_buf(propria.data(), size_t(propria.size()));
    // An installation key with a recognisable number and known bytes, so that both can be searched
    // for on the command line further down.
    SetChaveConfig(TChaveInstalacao{4711, propria});
    const QByteArray pacote = comprimir(conteudoPacote(Entradas()));
    OferecerPacote(pacote, pacote);

    const TRetornoAtualizacao r = fAtualizador.Execute(TTipoAtualizador::Automatica);
    EXPECT_EQ(r.Situacao, saAtualizando);
    EXPECT_EQ(r.Mensagem, QStringLiteral("Fazendo download."));
    // Holds only if the exit was requested and its code was 0; an empty fTerminou does not equal
    // 0.
    EXPECT_EQ(fTerminou, 0) << "this program ends for the updater";
    EXPECT_TRUE(fDialogos.shownMessages.isEmpty());
    EXPECT_EQ(fAguarde.mostrado, 1);
    EXPECT_EQ(fAguarde.fechado, 1);
    EXPECT_EQ(fAguarde.recebidos, pacote.size());
    // One text for each of the three entries, then an empty one once unpacking is over.
    EXPECT_EQ(fDescompactando, (QStringList{QStringLiteral("Descompactando: 1 de 3"), QStringLiteral("Descompactando: 2 de 3"),
                                            QStringLiteral("Descompactando: 3 de 3"), QString()}));

    const QStringList registro = EsperarRegistro();
    // The working folder, the key line and nine command-line items make eleven.
    ASSERT_EQ(registro.size(), 11) << registro.join(QLatin1Char('\n')).toStdString();
    const QString pasta = registro[0];
    EXPECT_EQ(QFileInfo(pasta).absolutePath(), QFileInfo(fTemp.path()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(pasta).fileName().startsWith(QStringLiteral("AtualizadorNERP-")));
    EXPECT_EQ(QFile::permissions(pasta) & OutrosUsuarios, QFileDevice::Permissions()) << "only this user opens the folder";
    EXPECT_EQ(LerArquivo(pasta + QStringLiteral("/NERP")), QByteArray("novo programa"));
    EXPECT_EQ(LerArquivo(pasta + QStringLiteral("/AtualizadorNERP.zlib")), pacote);

    const TFDConnectionDefParams &p = fConector->Params();
    // The command line names this file where the password would otherwise stand.
    const QString arquivoSenha = pasta + QStringLiteral("/conexao");
    // The first item is the program itself, as argv[0]. The key is represented only by the name of
    // the environment variable that carries it.
    const QStringList esperados = {
        pasta + QStringLiteral("/Atualizador"), p.Value(QStringLiteral("Server")), p.Value(QStringLiteral("Port")), Db().Name(),
        fUsuario, arquivoSenha, Db().Name(), QStringLiteral("NERP_CHAVE_CONFIG"),
        PastaParaAtualizador(QDir::toNativeSeparators(QFileInfo(ExecutablePath()).absolutePath() + QLatin1Char('/')))};
    EXPECT_EQ(registro.mid(2), esperados);
    // Leaves out the first two lines: the second is the environment, where the key is supposed to
    // be.
    const QString linhaDeComando = registro.mid(2).join(QLatin1Char('\n'));
    EXPECT_FALSE(linhaDeComando.contains(fSenha)) << "the password never on the command line";
    EXPECT_FALSE(linhaDeComando.contains(QString::fromLatin1(propria.toHex()))) << "nor the key";
    EXPECT_FALSE(linhaDeComando.contains(QStringLiteral("4711")));
    EXPECT_EQ(registro[1], QStringLiteral("NERP_CHAVE_CONFIG=") + ChaveConfig().Texto()) << "the key in its environment";
    EXPECT_EQ(QFile::permissions(arquivoSenha) & OutrosUsuarios, QFileDevice::Permissions());
    // The password lies sealed in the file. It opens only with the installation key and the same
    // context text, which the updater program therefore has to use as well.
    const QString senhaGuardada = QString::fromUtf8(LerArquivo(arquivoSenha));
    EXPECT_TRUE(senhaGuardada.startsWith(MarcaSelado));
    EXPECT_EQ(DecifrarSegredo(senhaGuardada, ChaveConfig(), acGeral, QStringLiteral("Servidor/Password")), fSenha);

    EXPECT_EQ(Bloqueio(), QStringLiteral("maquina-a")) << "the main server is upgraded under this workstation's lock";
    EXPECT_EQ(UltimaChecagem(), fHoje);
}

// Two conditions must both hold: this is the only server or number 1, and neither version of the
// database is ahead of the program's. Without the lock the update goes ahead all the same.
TEST_F(AtualizadorExecuteTest, TheLockIsTakenOnlyOnTheMainServerWithADatabaseNotNewerThanTheProgram)
{
    const QByteArray pacote = comprimir(conteudoPacote(Entradas()));
    OferecerPacote(pacote, pacote);
    const QString exe = GetVersaoArquivo(ExecutablePath());
    struct Caso {
        const char *regra;
        // The first three are written to the MYSQL rows of configuracoes; versaoBDPrograma goes
        // into the updater object, to be compared with versaoBDGravada.
        int qtdeServ, idServ, versaoBDGravada, versaoBDPrograma;
        QString versaoAtual;
        bool bloqueia;
    };
    // Number 2 of 2 takes no lock, but number 2 of 1 does, as a single server is the main one
    // whatever its number. Equal versions still lock: 5 against 5 does, 4 against a stored 5 does
    // not.
    for (const Caso &c : {Caso{"servidor principal, banco mais antigo", 1, 1, 0, 0, QStringLiteral("0.0.0.1"), true},
                          Caso{"banco na versão do programa", 1, 1, 0, 0, exe, true},
                          Caso{"banco mais novo que o programa", 1, 1, 0, 0, QStringLiteral("99.0.0.0"), false},
                          Caso{"servidor secundário", 2, 2, 0, 0, QStringLiteral("0.0.0.1"), false},
                          Caso{"número 2 de um único servidor", 1, 2, 0, 0, QStringLiteral("0.0.0.1"), true},
                          Caso{"programa com versão de banco abaixo da gravada", 1, 1, 5, 4, QStringLiteral("0.0.0.1"), false},
                          Caso{"programa com a versão de banco gravada", 1, 1, 5, 5, QStringLiteral("0.0.0.1"), true}}) {
        SCOPED_TRACE(c.regra);
        // Otherwise EsperarRegistro would find the previous case's record and return at once.
        QFile::remove(Registro());
        Db().Exec(QStringLiteral("DELETE FROM block"));
        // Spares INFOGERAL, which holds the service's address.
        Db().Exec(QStringLiteral("DELETE FROM configuracoes WHERE grupo <> 'INFOGERAL'"));
        Db().Exec(QStringLiteral("INSERT INTO configuracoes VALUES ('MYSQL', 'QTDESERV', '%1'), ('MYSQL', 'IDSERV', '%2'), "
                                 "('MYSQL', 'VERSAO_BD', '%3'), ('NERP', 'VERSAOATUAL', '%4')")
                      .arg(c.qtdeServ).arg(c.idServ).arg(c.versaoBDGravada).arg(c.versaoAtual));
        fAtualizador.VersaoBD = c.versaoBDPrograma;
        fConector->Open();  // closed by the last case, where its session was ended with the others
        // Manual, because the first case records today and an automatic run would then ask
        // nothing.
        EXPECT_EQ(fAtualizador.Execute(TTipoAtualizador::Manual).Situacao, saAtualizando);
        EXPECT_EQ(EsperarRegistro().size(), 11) << "the updater starts in every case";
        EXPECT_EQ(Bloqueio(), c.bloqueia ? QStringLiteral("maquina-a") : QString());
    }
}

// A package passes two checks: its digest must match the service's answer, and the updater program
// in it must carry the publisher's signature. Each case breaks just one of them, and all end with
// the same message.
TEST_F(AtualizadorExecuteTest, ACorruptOrUnsignedPackageIsThrownAwayUnrun)
{
    unsigned char outraPublica[crypto_sign_PUBLICKEYBYTES], outraPrivada[crypto_sign_SECRETKEYBYTES];
    crypto_sign_keypair(outraPublica, outraPrivada);
    const QByteArray programa = LerArquivo(QStringLiteral(NERP_ATUALIZADOR_STUB));
    const QByteArray valido = comprimir(conteudoPacote(Entradas()));
    QByteArray alterado = valido;
    // Flips bits of one byte in the middle and keeps the size, so the length gives nothing away.
    alterado[alterado.size() / 2] = char(alterado[alterado.size() / 2] ^ 0x55);
    // A correct signature made with a key other than the one in ChaveEditor.
    const QByteArray outroEditor = comprimir(conteudoPacote({{"Atualizador", programa}, {"Atualizador.sig", Assinar(programa, outraPrivada)}}));
    const QByteArray semAssinatura = comprimir(conteudoPacote({{"Atualizador", programa}}));
    QByteArray programaAlterado = programa;
    // One byte more than what was signed, so the publisher's genuine signature no longer fits.
    programaAlterado.append('x');
    const QByteArray assinaturaDeOutro = comprimir(conteudoPacote({{"Atualizador", programaAlterado}, {"Atualizador.sig", Assinar(programa, fChavePrivada)}}));

    struct Caso {
        const char *regra;
        QByteArray servido, resumoDe;
    };
    // The first two serve a package that differs from the stated digest. In the other three the
    // digest is right, so only the signature can stop them.
    for (const Caso &c : {Caso{"pacote diferente do resumo", alterado, valido},
                          Caso{"resumo de outro pacote", valido, semAssinatura},
                          Caso{"programa assinado por outro editor", outroEditor, outroEditor},
                          Caso{"programa sem assinatura", semAssinatura, semAssinatura},
                          Caso{"assinatura de outro programa", assinaturaDeOutro, assinaturaDeOutro}}) {
        SCOPED_TRACE(c.regra);
        fDialogos.shownMessages.clear();
        OferecerPacote(c.servido, c.resumoDe);
        // Still due in every round, because a refused package does not record the day.
        const TRetornoAtualizacao r = fAtualizador.Execute(TTipoAtualizador::Automatica);
        EXPECT_EQ(r.Situacao, saAtualizacaoPendente);
        EXPECT_EQ(r.Mensagem, QStringLiteral("O arquivo de atualização está corrompido."));
        ASSERT_EQ(fDialogos.shownMessages.size(), 1);
        EXPECT_TRUE(fDialogos.shownMessages[0].caption.startsWith(QStringLiteral("Atualização")));
        EXPECT_FALSE(fTerminou.has_value());
        EXPECT_TRUE(PastasDeAtualizacao().isEmpty()) << "nothing of the package stays";
        EXPECT_EQ(Bloqueio(), QString()) << "no lock taken";
        EXPECT_EQ(UltimaChecagem(), TDateTime());
    }
    EXPECT_FALSE(QFile::exists(Registro())) << "the updater program never ran";

    // A download that fails is reported alike.
    {
        std::lock_guard g(fServico.m);
        // The answer still offers the package with its digest; only fetching it fails.
        fServico.pacote.status = 404;
    }
    EXPECT_EQ(fAtualizador.Execute(TTipoAtualizador::Automatica).Mensagem, QStringLiteral("O arquivo de atualização está corrompido."));
    EXPECT_TRUE(PastasDeAtualizacao().isEmpty());
    EXPECT_FALSE(QFile::exists(Registro()));
}

TEST_F(AtualizadorExecuteTest, AnErrorReleasesThisWorkstationsLockAndIsRaisedWithThePrefix)
{
    // Compressed properly and with a matching digest, but not laid out as a package, so the
    // failure comes while it is being unpacked and is raised as an exception instead of being
    // reported in a message box.
    const QByteArray quebrado = comprimir("não é um pacote");
    OferecerPacote(quebrado, quebrado);
    // The lock is already this workstation's before the run, so its disappearance shows that the
    // error path released it.
    Db().Exec(QStringLiteral("INSERT INTO block VALUES ('maquina-a')"));
    const QString mensagem = MensagemDe<Exception>([&] { fAtualizador.Execute(TTipoAtualizador::Automatica); });
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("TAtualizador.Execute: \r"))) << mensagem.toStdString();
    EXPECT_EQ(Bloqueio(), QString());
    // Closed as after any LiberaConexoes, so the caller must open the connection again before
    // using it.
    EXPECT_FALSE(fConector->Connected());
    EXPECT_TRUE(PastasDeAtualizacao().isEmpty());
    EXPECT_FALSE(fTerminou.has_value());
}
