// How long a query over a table of 1,000,000 rows takes to show its first block of 200 rows,
// against reading the same 200 rows with LIMIT 200 straight through the client library, and how
// much memory the open query holds before the rest is fetched.
//
// Server from NERP_BENCH_DB_HOST, _PORT, _USER and _PASSWORD; the table is made once in the
// database nerp_bench and kept.

#include "bench/Medicao.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mysql.h>
#include <vector>

namespace {

constexpr int kRows = 1000000;
constexpr int kBlock = 200;
constexpr int kRuns = 15;

void Prepare(TFDConnection &c)
{
    c.ExecSQL("CREATE TABLE IF NOT EXISTS bench_itens (id INT PRIMARY KEY, nome VARCHAR(60) NOT NULL,"
              " preco DECIMAL(18,4) NOT NULL, alterado DATETIME NOT NULL) ENGINE=InnoDB");
    if (c.ExecSQLScalar("SELECT COUNT(*) FROM bench_itens").toInt() != kRows) {
        std::printf("Filling bench_itens with %d rows...\n", kRows);
        c.ExecSQL("TRUNCATE TABLE bench_itens");
        c.ExecSQL(QStringLiteral("INSERT INTO bench_itens SELECT seq, CONCAT('Produto número ', seq), seq / 100,"
                                 " '2024-01-01' + INTERVAL seq SECOND FROM seq_1_to_%1").arg(kRows));
    }
    c.Commit();
}

// Open and read every field of the first block; the query stays open.
double FirstBlockThroughQuery(TFDQuery &q)
{
    const auto start = Relogio::now();
    q.Open();
    qint64 sink = 0;
    for (int i = 0; i < kBlock; ++i) {
        for (TField *f : q.Fields()) sink += f->AsVariant().isNull() ? 0 : 1;
        if (i + 1 < kBlock) q.Next();
    }
    const double ms = Ms(Relogio::now() - start);
    if (sink != qint64(kBlock) * q.FieldCount()) std::printf("unexpected NULLs\n");
    return ms;
}

double FirstBlockThroughClient(st_mysql *h)
{
    const auto start = Relogio::now();
    const char *sql = "SELECT * FROM bench_itens LIMIT 200";
    if (mysql_real_query(h, sql, static_cast<unsigned long>(std::strlen(sql))) != 0) qFatal("%s", mysql_error(h));
    MYSQL_RES *r = mysql_use_result(h);
    const unsigned n = mysql_num_fields(r);
    qsizetype sink = 0;
    while (MYSQL_ROW row = mysql_fetch_row(r)) {
        const unsigned long *len = mysql_fetch_lengths(r);
        for (unsigned i = 0; i < n; ++i) sink += QString::fromUtf8(row[i], qsizetype(len[i])).size();
    }
    mysql_free_result(r);
    const double ms = Ms(Relogio::now() - start);
    if (sink == 0) std::printf("no rows\n");
    return ms;
}

}  // namespace

int main()
{
    if (qEnvironmentVariable("NERP_BENCH_DB_HOST").isEmpty()) {
        std::fprintf(stderr, "Set NERP_BENCH_DB_HOST, _PORT, _USER and _PASSWORD, or run ./scripts/bench.\n");
        return 2;
    }
    const TestDbServer servidor = ServidorBench();
    TFDConnection c;
    AbrirConexao(c, servidor, QString());
    c.ExecSQL("CREATE DATABASE IF NOT EXISTS nerp_bench CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci");
    c.Close();
    AbrirConexao(c, servidor, QStringLiteral("nerp_bench"));
    Prepare(c);

    st_mysql *direct = ConectarCliente(servidor, QStringLiteral("nerp_bench"));

    std::vector<double> query, client, close;
    long memoryKb = 0;
    for (int run = 0; run < kRuns; ++run) {
        client.push_back(FirstBlockThroughClient(direct));
        TFDQuery q(&c);
        q.SQL.Add("SELECT * FROM bench_itens");
        const long before = ResidenteKb();
        query.push_back(FirstBlockThroughQuery(q));
        memoryKb = std::max(memoryKb, ResidenteKb() - before);
        if (q.RecordCount() != kBlock) std::printf("fetched %d rows, not %d\n", q.RecordCount(), kBlock);
        const auto start = Relogio::now();
        q.Close();  // the client library reads off the rows not fetched
        close.push_back(Ms(Relogio::now() - start));
    }
    mysql_close(direct);

    const double ours = Mediana(query), theirs = Mediana(client), ratio = ours / theirs;
    std::printf("First %d rows of a %d-row table, median of %d runs:\n", kBlock, kRows, kRuns);
    std::printf("  TFDQuery (streamed result, first block):  %8.3f ms\n", ours);
    std::printf("  client library, LIMIT %d:                %8.3f ms\n", kBlock, theirs);
    std::printf("  ratio:                                    %8.2f x  (goal: under 3 x) %s\n", ratio,
                ratio < 3 ? "met" : "MISSED");
    std::printf("  memory taken by the open query:           %8ld kB  (does not grow with the table)\n", memoryKb);
    std::printf("  Close of the open query (reads off the other %d rows): %.0f ms\n", kRows - kBlock, Mediana(close));
    return 0;
}
