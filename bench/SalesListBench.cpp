// The sales list over 1,000,000 orders of five years, with their customers (and cities), sellers
// and plans: the list shown offscreen with every seller freed and the period over all orders;
// from its filter rebuild (the previous result still streaming, as after any earlier filter)
// until the grid's model has given every cell of its first screen, against the same statement
// with LIMIT 200 through the client library reading its 200 rows. Both in turn in one run;
// medians side by side (goal: under 3 times), with the resident memory before the list opened
// and while it holds its first block, and the server's plan (the orders read by their key
// backwards, no sort of the million).
//
// Server from NERP_BENCH_DB_HOST, _PORT, _USER and _PASSWORD; the orders are made in a fresh
// database from db/schema and dropped at the end.

#include "bench/Medicao.h"
#include "foundation/DM1.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/GridTableView.h"
#include "sale_screens/lstVendas.h"
#include "foundation/forms/DateEditEx.h"
#include "test_support/TestDatabase.h"

#include <QApplication>
#include <QHeaderView>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mysql.h>
#include <vector>

namespace {

constexpr int kVendas = 1000000;
constexpr int kClientes = 20000;
constexpr int kVendedores = 50;
constexpr int kRodadas = 21;
constexpr int kBloco = 200;

// Five years of orders, the newest today, each with a customer of a city, a seller and a plan.
void Vendas(TestDatabase &db)
{
    db.Exec("INSERT INTO cidades (codCidade, cidade, uf) SELECT 3500000 + seq, CONCAT('Cidade ', seq), 'SP' FROM seq_1_to_200");
    db.Exec(QStringLiteral("INSERT INTO pessoas (idPessoa, tipo, status, razaoSocial, nomeFantasia, cpfCnpj, rgIe, cep, codCidade,"
                           " bairro, logradouro, numero, complemento, tel, cel, email, tpCliente, tpVendedor)"
                           " SELECT seq, 'F', 'A', CONCAT('Cliente ', seq), CONCAT('Fantasia ', seq), LPAD(seq, 11, '0'), '',"
                           " '01002000', 3500001 + seq MOD 200, 'Centro', 'Rua Direita', seq MOD 1000, '', '1133224455',"
                           " '11955554444', CONCAT('cliente', seq, '@exemplo.com.br'), 'S', 'N' FROM seq_1_to_%1")
                .arg(kClientes));
    db.Exec(QStringLiteral("INSERT INTO pessoas (idPessoa, tipo, status, razaoSocial, tpCliente, tpVendedor)"
                           " SELECT %1 + seq, 'F', 'A', CONCAT('Vendedor ', seq), 'N', 'S' FROM seq_1_to_%2")
                .arg(kClientes)
                .arg(kVendedores));
    db.Exec("INSERT INTO plano_vendas (idPlanoVenda, nome, ativo, codTipoPgEnt, codTipoPgPar) VALUES"
            " (1, 'A vista', 'S', '01', '01'), (2, '30/60/90', 'S', '01', '15'), (3, 'Boleto 30/60', 'S', '15', '15')");
    db.Exec(QStringLiteral("INSERT INTO vendas (idVenda, dtVenda, hrVenda, tipo, status, idCliente, idVendedor, idPlanoVenda,"
                           " razaoSocial, cpfCnpj, qtdeParcelas, subtotal, vDesconto, vEntrada, vParcela, vTotal)"
                           " SELECT seq, CURDATE() - INTERVAL (%1 - seq) * 1826 DIV %1 DAY, SEC_TO_TIME(28800 + seq * 7 MOD 36000),"
                           " IF(seq MOD 3 = 0, 'PRE', 'NOR'), ELT(1 + seq MOD 4, 'A', 'R', 'F', 'C'), 1 + seq MOD %2,"
                           " %2 + 1 + seq MOD %3, 1 + seq MOD 3, CONCAT('Cliente ', 1 + seq MOD %2), LPAD(1 + seq MOD %2, 11, '0'),"
                           " seq MOD 4, 10 + seq MOD 990, seq MOD 7, 0, (10 + seq MOD 990) / 4, 10 + seq MOD 990 - seq MOD 7"
                           " FROM seq_1_to_%1")
                .arg(kVendas)
                .arg(kClientes)
                .arg(kVendedores));
    db.Exec("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('VENDAS', 'LIBERARTODOSVENDEDORES', 'True')");
    // The user component's table, which the grid layouts name (it makes it at a station's start).
    db.Exec("CREATE TABLE acesso_operadores (idOperador INT NOT NULL PRIMARY KEY, nomeExibicao VARCHAR(30) NULL)");
    db.Exec("ANALYZE TABLE vendas, pessoas, cidades, plano_vendas");
}

// The statement through the client library: its 200 rows read, every column.
double PeloCliente(st_mysql *h, const QByteArray &sql)
{
    const auto inicio = Relogio::now();
    if (mysql_real_query(h, sql.constData(), static_cast<unsigned long>(sql.size())) != 0) qFatal("%s", mysql_error(h));
    MYSQL_RES *r = mysql_use_result(h);
    const unsigned colunas = mysql_num_fields(r);
    int linhas = 0;
    qint64 soma = 0;
    while (MYSQL_ROW row = mysql_fetch_row(r)) {
        const unsigned long *tamanhos = mysql_fetch_lengths(r);
        for (unsigned c = 0; c < colunas; ++c) soma += row[c] ? qint64(tamanhos[c]) : 0;
        ++linhas;
    }
    const double ms = Ms(Relogio::now() - inicio);
    mysql_free_result(r);
    if (linhas != kBloco || soma == 0) qFatal("the client read %d rows", linhas);
    return ms;
}

// What the grid shows of its first screen, every cell of it through the model.
int PrimeiraTela(const TGridTableView &grade)
{
    const QAbstractItemModel *m = grade.model();
    const int altura = grade.verticalHeader()->defaultSectionSize();
    const int linhas = std::min(m->rowCount(), grade.viewport()->height() / std::max(altura, 1) + 1);
    int celulas = 0;
    for (int r = 0; r < linhas; ++r)
        for (int c = 0; c < m->columnCount(); ++c)
            if (!grade.isColumnHidden(c) && m->data(m->index(r, c), Qt::DisplayRole).isValid()) ++celulas;
    return celulas;
}

}  // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const TestDbServer servidor = ServidorBench();

    std::printf("Generating %d orders of five years...\n", kVendas);
    TestDatabase db(servidor);
    Vendas(db);

    TDM1 dm;
    AbrirConexao(dm.FDConnection, servidor, db.Name());
    st_mysql *h = ConectarCliente(servidor, db.Name());

    const long antes = ResidenteKb();
    TlstVendas lista;
    lista.resize(1366, 700);
    lista.show();
    QCoreApplication::processEvents();
    if (!lista.bAllVend) qFatal("every seller should be freed");
    lista.dpInicio->SetDateTime(QDateTime(QDate::currentDate().addYears(-6), QTime(0, 0)));
    lista.timeConsultaTimer();
    QCoreApplication::processEvents();

    const QByteArray sql = dm.zqVendas.SQL.Text().toUtf8();
    const QByteArray limitado = sql + "\nLIMIT 200";
    {
        TFDQuery plano(&dm.FDConnectionAux());
        plano.SQL.Add(QStringLiteral("EXPLAIN ") + dm.zqVendas.SQL.Text());
        plano.Open();
        std::printf("Plan of the orders: type %s, key %s, extra \"%s\"\n", qPrintable(plano.FieldByName("type").GetAsString()),
                    qPrintable(plano.FieldByName("key").GetAsString()), qPrintable(plano.FieldByName("Extra").GetAsString()));
        if (plano.FieldByName("Extra").GetAsString().contains(QStringLiteral("filesort"), Qt::CaseInsensitive))
            qFatal("the orders are sorted instead of read by their key");
    }

    std::vector<double> pelaLista, peloCliente;
    int celulas = 0;
    for (int rodada = 0; rodada < kRodadas; ++rodada) {
        const auto inicio = Relogio::now();
        lista.timeConsultaTimer();
        celulas = PrimeiraTela(*lista.cxGrid1DBTableView1);
        pelaLista.push_back(Ms(Relogio::now() - inicio));
        if (dm.zqVendas.RecordCount() != kBloco) qFatal("the list holds %d rows", dm.zqVendas.RecordCount());
        peloCliente.push_back(PeloCliente(h, limitado));
        QCoreApplication::processEvents();
    }
    const long durante = ResidenteKb();
    const double l = Mediana(pelaLista), c = Mediana(peloCliente);
    std::printf("%-26s %10s %10s %6s\n", "", "list ms", "client ms", "ratio");
    std::printf("%-26s %10.2f %10.2f %6.2f\n", "rebuild to first screen", l, c, l / c);
    std::printf("First screen: %d cells of %d rows held; resident memory %ld kB before the list, %ld kB with it open\n", celulas,
                dm.zqVendas.RecordCount(), antes, durante);
    std::printf("Under 3 times the client library: %s\n", l < 3 * c ? "yes" : "no");
    dm.zqVendas.Abandon();
    mysql_close(h);
    return 0;
}
