/*
 * Gives the benchmarks one server account, read from the environment, and opens either kind of
 * connection with it, so both sides of a comparison reach the same server. The rest turns clock
 * durations and samples into figures.
 */
#include "bench/Medicao.h"

#include "platform/db/Connection.h"

#include <QFile>
#include <algorithm>
#include <mysql.h>

TestDbServer ServidorBench()
{
    TestDbServer servidor;
    servidor.host = qEnvironmentVariable("NERP_BENCH_DB_HOST");
    servidor.port = qEnvironmentVariable("NERP_BENCH_DB_PORT").toUInt();
    servidor.user = qEnvironmentVariable("NERP_BENCH_DB_USER");
    servidor.password = qEnvironmentVariable("NERP_BENCH_DB_PASSWORD");
    if (servidor.host.isEmpty()) qFatal("NERP_BENCH_DB_HOST is not set");
    return servidor;
}

void AbrirConexao(TFDConnection &conexao, const TestDbServer &servidor, const QString &banco)
{
    TFDConnectionDefParams &p = conexao.Params();
    // FirstBlockBench opens one connection twice, first with no database and then with the one it
    // created, so the earlier values must go.
    p.Clear();
    for (const QString &v : {QStringLiteral("Server=") + servidor.host, QStringLiteral("Port=%1").arg(servidor.port),
                             QStringLiteral("User_Name=") + servidor.user, QStringLiteral("Password=") + servidor.password,
                             QStringLiteral("Database=") + banco})
        p.Add(v);
    conexao.Open();
}

st_mysql *ConectarCliente(const TestDbServer &servidor, const QString &banco)
{
    st_mysql *h = mysql_init(nullptr);
    // Must precede the connect, which is when the option takes effect.
    mysql_options(h, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    // The toUtf8() temporaries live until this whole condition is evaluated, so their pointers
    // hold during the call.
    if (!mysql_real_connect(h, servidor.host.toUtf8().constData(), servidor.user.toUtf8().constData(),
                            servidor.password.toUtf8().constData(), banco.toUtf8().constData(), servidor.port, nullptr, 0))
        qFatal("%s", mysql_error(h));
    // The caller owns the session and ends it with mysql_close.
    return h;
}

double Ms(Relogio::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Micros(Relogio::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// Takes a copy, so sorting leaves the caller's samples in order; v must not be empty.
double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    // With an even count this is the upper of the two middle values: index 1500 of 3000.
    return v[v.size() / 2];
}

long ResidenteKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    // From "VmRSS:   1234 kB", cutting the label and the padding leaves "1234 kB", whose first
    // word is the number.
    for (const QByteArray &linha : f.readAll().split('\n'))
        if (linha.startsWith("VmRSS:")) return linha.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}
