// The product search over a catalogue of 100,000 products: from the window's search (offscreen,
// as the timer runs it) until its grid's model holds the first block, against the same statement
// through the client library reading its first 200 rows (all of them when fewer). Texts: empty, a
// common word, two words, digits, no match, in id and in alphabetical order, and a common word
// right after the empty search (whose rest the window abandons). Prints the medians side by side
// (goal: under 3 times for every text).
//
// Server from NERP_BENCH_DB_HOST, _PORT, _USER and _PASSWORD; the catalogue is made in a fresh
// database from db/schema and dropped at the end.

#include "bench/Catalogo.h"
#include "bench/Medicao.h"
#include "platform/db/Connection.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/GridTableView.h"
#include "shell/forms/frmPesquisaProduto.h"
#include "foundation/forms/EditEx.h"
#include "test_support/TestDatabase.h"

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mysql.h>
#include <vector>

namespace {

constexpr int kRodadas = 7;
constexpr int kBloco = 200;

struct TCaso {
    const char *nome;
    const char *texto;
    bool aposVazia;  // right after the empty search; otherwise after one that matched nothing
};

const TCaso kCasos[] = {
    {"empty", "", false},
    {"common word", "Produto", false},
    {"two words", "Produto 12", false},
    {"digits", "4711", false},
    {"no match", "xyzzy", false},
    {"word after empty", "Produto", true},
};

// The statement through the client library: its first 200 rows read, the rest then dropped
// (not timed).
double PeloCliente(st_mysql *h, const QByteArray &sql, int &linhas)
{
    const auto inicio = Relogio::now();
    if (mysql_real_query(h, sql.constData(), static_cast<unsigned long>(sql.size())) != 0) qFatal("%s", mysql_error(h));
    MYSQL_RES *r = mysql_use_result(h);
    linhas = 0;
    while (linhas < kBloco && mysql_fetch_row(r)) ++linhas;
    const double ms = Ms(Relogio::now() - inicio);
    mysql_free_result(r);
    return ms;
}

}  // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const TestDbServer servidor = ServidorBench();

    std::printf("Generating a catalogue of %d products...\n", kProdutosCatalogo);
    TestDatabase db(servidor);
    Catalogo(db);
    db.Exec("INSERT INTO plano_vendas (idPlanoVenda, nome, entradaMin, descontoMax, acrescimoMax, intervalo)"
            " VALUES (1, 'A vista', 100, 10, 5, '')");
    TFDConnection conexao;
    AbrirConexao(conexao, servidor, db.Name());
    st_mysql *h = ConectarCliente(servidor, db.Name());

    std::printf("%-18s %-12s %10s %10s %6s\n", "text", "order", "window ms", "client ms", "ratio");
    bool dentro = true;
    for (const bool alfabetica : {false, true}) {
        db.Exec(QStringLiteral("REPLACE INTO configuracoes (grupo, chave, valor) VALUES ('INFOGERAL', 'CONSULTAORDEMALFABETICA', '%1')")
                    .arg(alfabetica ? QStringLiteral("True") : QStringLiteral("False")));
        TfrmPesquisaProduto janela;
        janela.resize(1366, 700);
        janela.fConector = &conexao;
        janela.Execute();
        const auto buscar = [&janela](const char *texto) {
            janela.edtConsulta->setText(QString::fromUtf8(texto));
            janela.Timer1Timer();
        };
        for (const TCaso &caso : kCasos) {
            std::vector<double> pelaJanela, peloCliente;
            for (int rodada = 0; rodada < kRodadas; ++rodada) {
                buscar(caso.aposVazia ? "" : "xyzzy");
                janela.edtConsulta->setText(QString::fromUtf8(caso.texto));
                const auto inicio = Relogio::now();
                janela.Timer1Timer();
                const int modelo = janela.cxGrid1DBTableView1->Model()->rowCount();
                pelaJanela.push_back(Ms(Relogio::now() - inicio));
                const QByteArray sql = janela.zqPesquisa.SQL.Text().toUtf8();
                int linhas = 0;
                peloCliente.push_back(PeloCliente(h, sql, linhas));
                if (modelo != linhas) qFatal("%s: the grid holds %d rows, the statement gave %d", caso.nome, modelo, linhas);
            }
            const double j = Mediana(pelaJanela), c = Mediana(peloCliente);
            dentro = dentro && j < 3 * c;
            std::printf("%-18s %-12s %10.1f %10.1f %6.2f\n", caso.nome, alfabetica ? "alphabetical" : "id", j, c, j / c);
        }
        janela.zqPesquisa.Abandon();
    }
    mysql_close(h);
    std::printf("Every text under 3 times the client library: %s\n", dentro ? "yes" : "no");
    return 0;
}
