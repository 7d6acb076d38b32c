// The shop's load (cluster/Carga.h) on one server and on the 3-node Galera cluster: the same
// stations (three per node on the cluster, as many on the one server) for the same time, and for
// each the operations done per second and the refusals because another station's unit wrote the
// same rows (1213: on the cluster, certification failures) per 1,000 operations.
//
//     cluster_bench   (NERP_BENCH_DB_* the single server; NERP_BENCH_CLUSTER_PORTS the nodes;
//                      NERP_BENCH_CARGA_SEGUNDOS the time of each run, 60 s by default)
#include "cluster/Carga.h"
#include "platform/db/Connection.h"
#include "test_support/TestDatabase.h"

#include <QProcess>
#include <QString>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int EstacoesPorNo = 3;

struct TResultado {
    double PorSegundo = 0, ConflitosPorMil = 0;
    int Falhas = 0;
};

TResultado Rodar(const TestDbServer &servidor, const QList<unsigned> &portas, int estacoesPorPorta, int segundos)
{
    TestDbServer no1 = servidor;
    no1.port = portas.first();
    TestDatabase db(no1);
    carga::Preparar(*carga::Conectar(servidor, portas.first(), db.Name()), QStringLiteral(NERP_DEMO_DIR));
    std::vector<std::unique_ptr<QProcess>> estacoes;
    int numero = 0;
    for (int no = 1; no <= portas.size(); ++no)
        for (int e = 0; e < estacoesPorPorta; ++e, ++numero) {
            estacoes.push_back(std::make_unique<QProcess>());
            estacoes.back()->start(QStringLiteral(NERP_CLUSTER_ESTACAO),
                                   {QString::number(portas[no - 1]), db.Name(), QString::number(no), QString::number(numero),
                                    QString::number(segundos), QString::number(1000 + numero)});
            estacoes.back()->waitForStarted(10000);
        }
    QList<carga::TOperacao> operacoes;
    for (const auto &estacao : estacoes) {
        estacao->waitForFinished(segundos * 1000 + 120000);
        for (const QString &linha : QString::fromUtf8(estacao->readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            operacoes << carga::TOperacao::DaLinha(linha);
    }
    int feitas = 0;
    for (const carga::TOperacao &o : operacoes) feitas += o.Fim == QLatin1String("ok");
    std::vector<std::unique_ptr<TFDConnection>> conexoes;
    QList<TFDConnection *> nos;
    for (const unsigned porta : portas) {
        conexoes.push_back(carga::Conectar(servidor, porta, db.Name()));
        nos << conexoes.back().get();
    }
    const carga::TVerificacao v = carga::Verificar(nos, operacoes);
    for (const QString &f : v.Falhas) std::printf("  falha: %s\n", qPrintable(f));
    TResultado r;
    r.PorSegundo = double(feitas) / segundos;
    r.ConflitosPorMil = operacoes.isEmpty() ? 0 : 1000.0 * v.Conflitos / operacoes.size();
    r.Falhas = int(v.Falhas.size());
    return r;
}

}  // namespace

int main()
{
    const auto variavel = [](const char *nome) { return qEnvironmentVariable(nome); };
    TestDbServer servidor{variavel("NERP_BENCH_DB_HOST"), variavel("NERP_BENCH_DB_PORT").toUInt(), variavel("NERP_BENCH_DB_USER"),
                          variavel("NERP_BENCH_DB_PASSWORD")};
    QList<unsigned> nos;
    for (const QString &p : variavel("NERP_BENCH_CLUSTER_PORTS").split(QLatin1Char(' '), Qt::SkipEmptyParts)) nos << p.toUInt();
    if (servidor.port == 0 || nos.size() < 2) {
        std::fprintf(stderr, "cluster_bench: NERP_BENCH_DB_* and NERP_BENCH_CLUSTER_PORTS are needed (./scripts/bench sets them)\n");
        return 2;
    }
    // The stations read their account from the tests' variables.
    qputenv("NERP_TEST_DB_HOST", servidor.host.toUtf8());
    qputenv("NERP_TEST_DB_PORT", QByteArray::number(servidor.port));
    qputenv("NERP_TEST_DB_USER", servidor.user.toUtf8());
    qputenv("NERP_TEST_DB_PASSWORD", servidor.password.toUtf8());
    qputenv("NERP_SCHEMA_DIR", NERP_SCHEMA_DIR);
    const int segundos = variavel("NERP_BENCH_CARGA_SEGUNDOS").isEmpty() ? 60 : variavel("NERP_BENCH_CARGA_SEGUNDOS").toInt();
    const int estacoes = EstacoesPorNo * int(nos.size());
    std::printf("cluster_bench: %d stations, %d s each run\n", estacoes, segundos);
    const TResultado um = Rodar(servidor, {servidor.port}, estacoes, segundos);
    std::printf("one server:     %8.1f operations/s, %6.1f refusals (1213) per 1,000 operations, %d faults\n", um.PorSegundo,
                um.ConflitosPorMil, um.Falhas);
    const TResultado cluster = Rodar(servidor, nos, EstacoesPorNo, segundos);
    std::printf("3-node cluster: %8.1f operations/s, %6.1f certification failures (1213) per 1,000 operations, %d faults\n",
                cluster.PorSegundo, cluster.ConflitosPorMil, cluster.Falhas);
    return 0;
}
