/*
 * Starts several station processes and lets them loose at one moment, so that they compete for the
 * same rows. CorrerEstacoes takes a named server lock and starts the programs, which are to call
 * ConectarEstacao and block on that lock; once the process list shows them waiting, it releases
 * the lock and gathers their output. Each station gives the lock up as soon as it has it, so that
 * the next can pass.
 */
#include "finance/tests/Estacoes.h"

#include "platform/db/Connection.h"
#include "platform/values/Exception.h"
#include "test_support/TestDatabase.h"

#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <vector>

std::unique_ptr<TFDConnection> ConectarEstacao(const QString &banco, const QString &trava)
{
    const std::optional<TestDbServer> servidor = TestDbServer::FromEnvironment();
    if (!servidor) throw Exception(QStringLiteral("sem NERP_TEST_DB_*"));
    auto conexao = std::make_unique<TFDConnection>();
    conexao->Params().Add(QStringLiteral("Database=") + banco);
    conexao->Params().Add(QStringLiteral("Server=") + servidor->host);
    conexao->Params().Add(QStringLiteral("Port=") + QString::number(servidor->port));
    conexao->Params().Add(QStringLiteral("User_Name=") + servidor->user);
    conexao->Params().Add(QStringLiteral("Password=") + servidor->password);
    conexao->Open();
    // GET_LOCK gives 1 when the lock is had, 0 after 60 seconds without it and NULL on an error;
    // only 1 goes on.
    if (conexao->ExecSQLScalar(QStringLiteral("SELECT GET_LOCK(:nome, 60)"), {Variant(trava)}).toInt64() != 1)
        throw Exception(QStringLiteral("sem a trava"));
    conexao->ExecSQLScalar(QStringLiteral("SELECT RELEASE_LOCK(:nome)"), {Variant(trava)});
    return conexao;
}

QList<QStringList> CorrerEstacoes(TestDatabase &db, const QString &programa, const QStringList &operadores)
{
    QList<QStringList> saidas;
    const QString trava = db.Name() + QStringLiteral("_estacoes");
    if (db.Value(QStringLiteral("SELECT GET_LOCK('%1', 0)").arg(trava)) != QLatin1String("1")) {
        ADD_FAILURE() << "the lock is taken";
        return saidas;
    }
    std::vector<std::unique_ptr<QProcess>> estacoes;
    for (const QString &operador : operadores) {
        estacoes.push_back(std::make_unique<QProcess>());
        estacoes.back()->start(programa, {db.Name(), trava, operador});
        if (!estacoes.back()->waitForStarted(10000)) ADD_FAILURE() << "a station did not start";
    }
    // This session holds the lock and does not wait for it, so the count is of the stations alone.
    const QString esperando = QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST "
                                             "WHERE DB = '%1' AND STATE = 'User lock'").arg(db.Name());
    // At most 600 looks 50 ms apart, about 30 seconds; after that the lock is released all the
    // same, so that the stations can finish.
    for (int i = 0; i < 600 && db.Value(esperando).toInt() < operadores.size(); ++i) QThread::msleep(50);
    EXPECT_EQ(db.Value(esperando).toInt(), operadores.size()) << "not every station waits on the lock";
    db.Value(QStringLiteral("SELECT RELEASE_LOCK('%1')").arg(trava));
    for (const std::unique_ptr<QProcess> &estacao : estacoes) {
        EXPECT_TRUE(estacao->waitForFinished(60000));
        EXPECT_EQ(estacao->exitCode(), 0) << estacao->readAllStandardError().toStdString();
        QStringList linhas = QString::fromUtf8(estacao->readAllStandardOutput()).split(QLatin1Char('\n'));
        if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();  // the end of the last line
        saidas << linhas;
    }
    return saidas;
}
