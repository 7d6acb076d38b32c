// Stations on every node of the 3-node Galera cluster that the test command starts
// (NERP_TEST_CLUSTER_PORTS, the nodes' client ports; NERP_TEST_CLUSTER_DIR, its folder), under the
// shop's load (cluster/Carga.h); the rows must show every operation reported done, whole, on every
// node alike, and nothing else. The second part ends a node's server with kill -9 during the load
// and starts it again.
#include "cluster/Carga.h"
#include "platform/db/Connection.h"
#include "platform/values/Exception.h"
#include "test_support/TestDatabase.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// With the three-node cluster this gives nine station processes, numbered 0 to 8 across the nodes.
constexpr int EstacoesPorNo = 3;

// Each test gets a database of its own, prepared through the first node. The calls build on one
// another: Iniciar starts the station processes, Esperar waits for them and turns their output
// into operations, and Verificar compares those operations with the rows on every node.
class ClusterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::optional<TestDbServer> servidor = TestDbServer::FromEnvironment();
        const QStringList portas = qEnvironmentVariable("NERP_TEST_CLUSTER_PORTS").split(QLatin1Char(' '), Qt::SkipEmptyParts);
        fPasta = qEnvironmentVariable("NERP_TEST_CLUSTER_DIR");
        // FAIL leaves SetUp at once, and the framework then skips the test body but still runs
        // TearDown, which is why TearDown must cope with an fDb that was never created.
        if (!servidor || portas.size() < 2 || fPasta.isEmpty())
            FAIL() << "no cluster: run ./scripts/test, which starts one and sets NERP_TEST_CLUSTER_PORTS and NERP_TEST_CLUSTER_DIR "
                      "(and NERP_TEST_DB_USER/PASSWORD, an account of every node)";
        fServidor = *servidor;
        for (const QString &p : portas) fPortas << p.toUInt();
        // The database is created through the first node alone; the cluster's replication carries
        // it to the others.
        TestDbServer no1 = fServidor;
        no1.port = fPortas.first();
        fDb = std::make_unique<TestDatabase>(no1);
        auto conexao = carga::Conectar(fServidor, fPortas.first(), fDb->Name());
        carga::Preparar(*conexao, QStringLiteral(NERP_DEMO_DIR));
    }
    void TearDown() override
    {
        // Kept for a look at a failure's rows.
        if (fDb && qEnvironmentVariableIsSet("NERP_CLUSTER_MANTER")) std::cout << "kept " << fDb.release()->Name().toStdString() << "\n";
        fDb.reset();
    }

    // Starts EstacoesPorNo stations on every node for the given seconds.
    void Iniciar(int segundos)
    {
        // The station number runs on across the nodes while the node number starts at 1, hence
        // fPortas[no - 1]. With three ports, node 2 gets stations 3, 4 and 5, with seeds 1003,
        // 1004 and 1005, so no two stations share a seed.
        int numero = 0;
        for (int no = 1; no <= fPortas.size(); ++no)
            for (int e = 0; e < EstacoesPorNo; ++e, ++numero) {
                fEstacoes.push_back(std::make_unique<QProcess>());
                fEstacoes.back()->start(QStringLiteral(NERP_CLUSTER_ESTACAO),
                                        {QString::number(fPortas[no - 1]), fDb->Name(), QString::number(no), QString::number(numero),
                                         QString::number(segundos), QString::number(1000 + numero)});
                // A fatal assertion returns only from this method, so the tests check
                // HasFatalFailure before going on.
                ASSERT_TRUE(fEstacoes.back()->waitForStarted(10000));
            }
    }

    // Operations come back grouped by station, in the order the processes were started, not in the
    // order of time across the cluster.
    QList<carga::TOperacao> Esperar()
    {
        QList<carga::TOperacao> operacoes;
        for (const std::unique_ptr<QProcess> &estacao : fEstacoes) {
            // A station that hangs or ends with an error is recorded as a failure, yet the loop
            // goes on, so the lines of the other stations are still gathered.
            EXPECT_TRUE(estacao->waitForFinished(120000));
            EXPECT_EQ(estacao->exitCode(), 0) << estacao->readAllStandardError().toStdString();
            for (const QString &linha : QString::fromUtf8(estacao->readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                operacoes << carga::TOperacao::DaLinha(linha);
        }
        fEstacoes.clear();
        // The stations' lines, for a look at a failure's story.
        if (const QString diario = qEnvironmentVariable("NERP_CLUSTER_DIARIO"); !diario.isEmpty()) {
            // Written before the callers run Verificar, so the lines are on disk even when the
            // verification fails.
            QFile f(diario);
            if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                for (const carga::TOperacao &o : operacoes) f.write((o.Linha() + QLatin1Char('\n')).toUtf8());
        }
        return operacoes;
    }

    carga::TVerificacao Verificar(const QList<carga::TOperacao> &operacoes)
    {
        // conexoes owns the connections and nos only borrows them in the order of the ports, so
        // conexoes has to live until the verification returns.
        std::vector<std::unique_ptr<TFDConnection>> conexoes;
        QList<TFDConnection *> nos;
        for (const unsigned porta : fPortas) {
            conexoes.push_back(carga::Conectar(fServidor, porta, fDb->Name()));
            nos << conexoes.back().get();
        }
        const carga::TVerificacao v = carga::Verificar(nos, operacoes);
        std::cout << v.Operacoes << " operations: " << v.Novos << " new orders, " << v.Regravados << " re-saves, " << v.Finalizadas
                  << " finalisations, " << v.Reabertas << " reopenings, " << v.Canceladas << " cancels, " << v.Turnos
                  << " shifts; " << v.Conflitos << " refused by another station's write (1213)\n";
        // Non-fatal, so one run reports all the failures found and not just the first.
        for (const QString &f : v.Falhas) ADD_FAILURE() << f.toStdString();
        return v;
    }

    // Runs a function of scripts/lib/galera.sh on the test's cluster.
    void Galera(const QString &comando)
    {
        QProcess bash;
        // The shell loads both libraries and then calls the function with the cluster's folder and
        // node number 3, as in galera_node_kill '<folder>' 3. The single quotes keep a folder with
        // spaces in one argument.
        bash.start(QStringLiteral("bash"), {QStringLiteral("-c"), QStringLiteral(". '%1/mariadb.sh' && . '%1/galera.sh' && %2 '%3' 3")
                                                                       .arg(QStringLiteral(NERP_SCRIPTS_LIB), comando, fPasta)});
        ASSERT_TRUE(bash.waitForFinished(180000));
        ASSERT_EQ(bash.exitCode(), 0) << bash.readAllStandardError().toStdString();
    }

    TestDbServer fServidor;
    QList<unsigned> fPortas;
    QString fPasta;
    std::unique_ptr<TestDatabase> fDb;
    std::vector<std::unique_ptr<QProcess>> fEstacoes;
};

TEST_F(ClusterTest, StationsOnEveryNodeKeepEveryOperationWholeAndEveryNodeAlike)
{
    Iniciar(25);
    if (HasFatalFailure()) return;
    Verificar(Esperar());
}

TEST_F(ClusterTest, ANodeKilledDuringTheLoadRejoinsAndItsStationsComeBackLosingNothing)
{
    // The load has to outlast the outage: the kill comes about 8 seconds in and the restart 3
    // seconds after it, which leaves the rest of the 40 seconds for the node to return and its
    // stations to work again.
    Iniciar(40);
    if (HasFatalFailure()) return;
    QThread::sleep(8);
    Galera(QStringLiteral("galera_node_kill"));
    QThread::sleep(3);
    Galera(QStringLiteral("galera_node_start"));
    // Taken only after the start function has returned, so an operation counted below ended up
    // later than the restart and cannot be one from before the kill.
    const qint64 devolta = QDateTime::currentMSecsSinceEpoch();
    const QList<carga::TOperacao> operacoes = Esperar();
    int depois = 0;
    // Only operations of node 3 that finished with ok count. Without this check the test could
    // pass with that node's stations idle from the kill to the end.
    for (const carga::TOperacao &o : operacoes)
        if (o.No == 3 && o.Quando > devolta && o.Fim == QLatin1String("ok")) ++depois;
    EXPECT_GT(depois, 0) << "node 3's stations did nothing once it was back";
    std::cout << depois << " operations done on node 3 after it rejoined\n";
    Verificar(operacoes);
}

}  // namespace

namespace {

// A unit the cluster aborts while its station is between two statements (another node committed
// a write of the same row): whatever the next statement is, nothing of the unit is committed.
TEST_F(ClusterTest, AUnitAbortedByAnotherNodesWriteCommitsNothingAfterwards)
{
    // Two connections to different nodes, because the conflict under test arises between nodes: a
    // row lock held on one node does not make a writer on another wait.
    auto no1 = carga::Conectar(fServidor, fPortas[0], fDb->Name());
    auto no2 = carga::Conectar(fServidor, fPortas[1], fDb->Name());
    no1->ExecSQL(QStringLiteral("CREATE TABLE disputa (id INT NOT NULL PRIMARY KEY, v INT NOT NULL) ENGINE=InnoDB"));
    no1->ExecSQL(QStringLiteral("CREATE TABLE depois (id INT NOT NULL PRIMARY KEY) ENGINE=InnoDB"));
    no1->ExecSQL(QStringLiteral("INSERT INTO disputa VALUES (1, 0)"));
    // Committed so that node 2 can see and update the row the two sides will compete for.
    no1->Commit();
    // Makes reads on node 2 wait until it has applied the writes already committed in the cluster,
    // so the count below cannot miss a row merely because it arrived late.
    no2->ExecSQL(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
    // The statement that first meets the abort may travel as plain text or with parameters, and
    // may read or write; each case is tried in its own round.
    const std::vector<std::pair<const char *, std::function<void(TFDConnection &)>>> seguintes = {
        {"text read", [](TFDConnection &c) { c.ExecSQL(QStringLiteral("SELECT COUNT(*) FROM depois")); }},
        {"parameter read", [](TFDConnection &c) { c.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM depois WHERE id > :id"), {Variant(0)}); }},
        {"parameter write", [](TFDConnection &c) { c.ExecSQL(QStringLiteral("INSERT INTO depois VALUES (:id)"), {Variant(99)}); }},
    };
    int n = 0;
    for (const auto &[nome, seguinte] : seguintes) {
        SCOPED_TRACE(nome);
        ++n;
        no1->StartTransaction();
        // Node 1 asks for 10, 20 and 30 while node 2's commits leave the row at 1, 2 and 3, so the
        // update changes the row in every round.
        no1->ExecSQL(QStringLiteral("UPDATE disputa SET v = %1 WHERE id = 1").arg(n * 10));
        no2->ExecSQL(QStringLiteral("UPDATE disputa SET v = v + 1 WHERE id = 1"));
        no2->Commit();
        QThread::msleep(300);  // applied on node 1 meanwhile, aborting its unit
        bool recusado = false;
        // The refusal may surface at the next statement, at the insert or at the commit; the test
        // accepts any of them, as long as the unit does not end as if it had been committed.
        try {
            seguinte(*no1);
            no1->ExecSQL(QStringLiteral("INSERT INTO depois VALUES (%1)").arg(n));
            no1->Commit();
        } catch (const Exception &) {
            recusado = true;
            no1->Rollback();
        }
        EXPECT_TRUE(recusado);
        // The whole table is counted, so neither the parameter write's 99 nor the round's own
        // number may have got through.
        EXPECT_EQ(no2->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM depois")).toInt(), 0);
        // Ends the read on node 2, so the next round does not start from an old snapshot.
        no2->Rollback();
    }
}

}  // namespace
