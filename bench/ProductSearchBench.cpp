// The product search over catalogues of 100,000 and 1,000,000 products: from the window's search
// (offscreen, as the timer runs it) until its grid's model holds the first screen, against the
// search's statement as written through the client library reading its first 200 rows (all of
// them when fewer). Texts: empty, a common word, two words, digits, a bar code, no match, in id
// and in alphabetical order. The same rows: where the window kept the statement to the ids its
// texts gave, every row of both is read (not timed) and the counts and ids compared; otherwise it
// ran the statement as written. Prints the medians side by side and the ratios (goal: digits, the
// bar code and no match at least 10 times faster than the statement; the words never slower than
// the window running the statement as written, as it did before it held the texts).
//
// Then the item form's product list (the lookup over the stock service's sale view) for the same
// texts in both orders: through the product search's texts (kept by the window above) against the
// list running its statement as written, and the client library reading that statement's first
// 200 rows, with the rows compared (goal: within 3 times the client's read and never slower than
// the statement as written).
// Then the item form's product list (the lookup over the stock service's sale view, on a session of
// its own as the item form opens it) after one word that lists every product: the time to leave it
// and to search another word while its rows still stream, against reading the rest of the same
// search, which is what leaving it cost while a close read the rest (goal: at most 50 ms).
//
// Sizes as arguments (default 100000 1000000). Server from NERP_BENCH_DB_HOST, _PORT, _USER and _PASSWORD; each catalogue is made in a fresh
// database from db/schema and dropped at the end.

#include "bench/Catalogo.h"
#include "bench/Medicao.h"
#include "foundation/BuscaSQL.h"
#include "foundation/forms/EditEx.h"
#include "foundation/forms/lstAuxiliar.h"
#include "platform/db/Connection.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/GridTableView.h"
#include "shell/IndiceGuardado.h"
#include "shell/PesquisaProduto.h"
#include "sales/Estoque.h"
#include "shell/forms/frmPesquisaProduto.h"
#include "test_support/TestDatabase.h"

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mysql.h>
#include <vector>

namespace {

constexpr int kBloco = 200;

struct TCaso {
    const char *nome;
    const char *texto;
    bool esparso;  // few products match: the goal is 10 times
};

const TCaso kCasos[] = {
    {"empty", "", false},
    {"common word", "Produto", false},
    {"two words", "Produto 12", false},
    {"digits", "4711", true},
    {"bar code", "7890000004711", true},
    {"no match", "xyzzy", true},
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

// Every id the statement gives, in its order.
std::vector<qint64> IdsPeloCliente(st_mysql *h, const QByteArray &sql)
{
    if (mysql_real_query(h, sql.constData(), static_cast<unsigned long>(sql.size())) != 0) qFatal("%s", mysql_error(h));
    MYSQL_RES *r = mysql_use_result(h);
    std::vector<qint64> ids;
    while (MYSQL_ROW linha = mysql_fetch_row(r)) ids.push_back(QByteArray(linha[0]).toLongLong());
    mysql_free_result(r);
    return ids;
}

// The search runs on a thread of its own: its rows are the grid's once it has ended.
void Esperar(TfrmPesquisaProduto &janela)
{
    while (janela.Pesquisando()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

std::vector<qint64> IdsDaJanela(TfrmPesquisaProduto &janela)
{
    TFDQuery &q = *janela.zqPesquisa;
    q.FetchAll();
    std::vector<qint64> ids;
    for (q.First(); !q.Eof(); q.Next()) ids.push_back(q.FieldByName(QStringLiteral("idProduto")).AsInt64());
    return ids;
}

// The lookup's delayed search (the one the operator's typing runs), run now.
void BuscarNaLista(TlstAuxiliar &lista, const char *texto)
{
    lista.edtConsulta->setText(QString::fromUtf8(texto));
    lista.Timer1->start(0);
    while (lista.Timer1->isActive()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

std::unique_ptr<TlstAuxiliar> ListaDoItem(TFDConnection &conexao, const TConsultaProduto &consulta)
{
    auto lista = std::make_unique<TlstAuxiliar>(nullptr, &conexao, true);
    lista->zrqAuxiliar.SQL.Assign(consulta.SQL);
    if (consulta.EmBranco) lista->SetEmBranco();
    for (const QString &campo : consulta.CamposID) lista->SetCampoID(campo);
    for (const QString &campo : consulta.CamposNome) lista->SetCampoNome(campo);
    for (const QString &campo : consulta.Ocultar) lista->SetOcultarCampo(campo);
    return lista;
}

std::vector<qint64> IdsDaLista(TlstAuxiliar &lista)
{
    TFDQuery &q = lista.zrqAuxiliar;
    q.FetchAll();
    std::vector<qint64> ids;
    for (q.First(); !q.Eof(); q.Next()) ids.push_back(q.FieldByName(QStringLiteral("Id. Produto")).AsInt64());
    return ids;
}

// The item form's product list through the kept texts, as written, and by the client library.
bool MedirListaDoItem(TFDConnection &conexao, TestDatabase &db, st_mysql *h, int rodadas)
{
    TCargaIndice carga;
    bool dentro = true;
    std::printf("item form's product list:\n%-14s %-12s %10s %10s %10s  %s\n", "text", "order", "list ms", "as written", "client ms", "rows");
    for (const bool alfabetica : {false, true}) {
        db.Exec(QStringLiteral("REPLACE INTO configuracoes (grupo, chave, valor) VALUES ('INFOGERAL', 'CONSULTAORDEMALFABETICA', '%1')")
                    .arg(alfabetica ? QStringLiteral("True") : QStringLiteral("False")));
        TEstoque::DeleteInstance();
        const TConsultaProduto consulta = TEstoque::GetInstance(nullptr, conexao).GetSQLSaida(1, 1, QString());
        auto comIndice = ListaDoItem(conexao, consulta), escrita = ListaDoItem(conexao, consulta);
        comIndice->Restringir = [&](const TPedidoBusca &pedido, const QStringList &linhas) {
            return RestringirListaProdutos(pedido, linhas, conexao, carga);
        };
        for (const TCaso &caso : kCasos) {
            std::vector<double> pelaLista, comoEscrita, peloCliente;
            int linhas = 0;
            const auto medir = [&](TlstAuxiliar &lista, std::vector<double> &tempos) {
                BuscarNaLista(lista, "xyzzy");
                const auto inicio = Relogio::now();
                BuscarNaLista(lista, caso.texto);
                tempos.push_back(Ms(Relogio::now() - inicio));
            };
            for (int rodada = 0; rodada < rodadas; ++rodada) {
                medir(*escrita, comoEscrita);
                medir(*comIndice, pelaLista);
                const QByteArray sql = escrita->zrqAuxiliar.SQL.Text().toUtf8();
                peloCliente.push_back(PeloCliente(h, sql, linhas));
            }
            const QByteArray sql = escrita->zrqAuxiliar.SQL.Text().toUtf8();
            const std::vector<qint64> daLista = IdsDaLista(*comIndice), doCliente = IdsPeloCliente(h, sql);
            if (daLista != doCliente)
                qFatal("%s: the list shows %zu products, the statement %zu, or others", caso.nome, daLista.size(), doCliente.size());
            const bool restrita = comIndice->zrqAuxiliar.SQL.Text() != escrita->zrqAuxiliar.SQL.Text();
            const double l = Mediana(pelaLista), e = Mediana(comoEscrita), c = Mediana(peloCliente);
            dentro = dentro && l <= e * 1.1 + 1 && (!restrita || l <= 3 * c + 1);
            std::printf("%-14s %-12s %10.1f %10.1f %10.1f  %zu rows, same ids%s\n", caso.nome, alfabetica ? "alphabetical" : "id", l, e, c,
                        daLista.size(), restrita ? ", kept to the texts' ids" : ", the statement as written");
            std::fflush(stdout);
        }
    }
    TEstoque::DeleteInstance();
    return dentro;
}

// The item form's product list after a word every product holds: leaving it, searching again,
// against reading the rest of its rows.
bool MedirFechamentoLista(TFDConnection &conexao, int rodadas)
{
    const TConsultaProduto consulta = TEstoque::GetInstance(nullptr, conexao).GetSQLSaida(1, 1, QString());
    std::vector<double> sair, buscar, resto;
    for (int rodada = 0; rodada < rodadas; ++rodada) {
        TFDConnection propria;
        propria.Params() = conexao.Params();
        propria.Open();
        const auto nova = [&] {
            auto lista = std::make_unique<TlstAuxiliar>(nullptr, &propria, true);
            lista->zrqAuxiliar.SQL.Assign(consulta.SQL);
            for (const auto &[nome, valor] : consulta.Parametros) lista->zrqAuxiliar.ParamByName(nome).Value = valor;
            for (const QString &campo : consulta.Ocultar) lista->SetOcultarCampo(campo);
            BuscarNaLista(*lista, "Produto");
            if (!lista->zrqAuxiliar.CanFetchMore()) qFatal("the product list did not stream");
            return lista;
        };
        auto lista = nova();
        auto inicio = Relogio::now();
        lista.reset();
        sair.push_back(Ms(Relogio::now() - inicio));
        lista = nova();
        inicio = Relogio::now();
        lista->zrqAuxiliar.FetchAll();
        resto.push_back(Ms(Relogio::now() - inicio));
        // The new word's own statement is timed too: what it adds to the wait is the close.
        BuscarNaLista(*lista, "Produto");
        inicio = Relogio::now();
        BuscarNaLista(*lista, "Produto 1");
        buscar.push_back(Ms(Relogio::now() - inicio));
    }
    TEstoque::DeleteInstance();
    const double s = Mediana(sair), b = Mediana(buscar), r = Mediana(resto);
    std::printf("item form's product list after \"Produto\": leaving it %.1f ms, another word %.1f ms (its own statement"
                " included), reading the rest as a close did %.1f ms  %s\n",
                s, b, r, s <= 50 ? "met" : "NOT MET");
    std::fflush(stdout);
    return s <= 50;
}

bool MedirCatalogo(const TestDbServer &servidor, int produtos, int rodadas)
{
    std::printf("\nGenerating a catalogue of %d products...\n", produtos);
    std::fflush(stdout);
    TestDatabase db(servidor);
    Catalogo(db, produtos);
    db.Exec("INSERT INTO plano_vendas (idPlanoVenda, nome, entradaMin, descontoMax, acrescimoMax, intervalo)"
            " VALUES (1, 'A vista', 100, 10, 5, '')");
    TFDConnection conexao;
    AbrirConexao(conexao, servidor, db.Name());
    st_mysql *h = ConectarCliente(servidor, db.Name());

    std::printf("%-14s %-12s %10s %10s %10s %8s  %s\n", "text", "order", "window ms", "as before", "client ms", "speed-up",
                "rows");
    bool dentro = true;
    for (const bool alfabetica : {false, true}) {
        db.Exec(QStringLiteral("REPLACE INTO configuracoes (grupo, chave, valor) VALUES ('INFOGERAL', 'CONSULTAORDEMALFABETICA', '%1')")
                    .arg(alfabetica ? QStringLiteral("True") : QStringLiteral("False")));
        TfrmPesquisaProduto janela;
        janela.resize(1366, 700);
        janela.fConector = &conexao;
        const long antes = ResidenteKb();
        const auto inicioIndice = Relogio::now();
        janela.Execute();
        while (!janela.IndicePronto() && Relogio::now() - inicioIndice < std::chrono::minutes(10))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (!janela.IndicePronto()) qFatal("the searched texts were not read");
        std::printf("(texts held after %.1f s, waiting for the catalogue's last change to settle; %+ld MB)\n",
                    Ms(Relogio::now() - inicioIndice) / 1000, (ResidenteKb() - antes) / 1024);
        const auto buscar = [&janela](const char *texto) {
            janela.edtConsulta->setText(QString::fromUtf8(texto));
            janela.Timer1Timer();
            Esperar(janela);
        };
        for (const TCaso &caso : kCasos) {
            TPedidoBusca pedido;
            pedido.Modelo = ModeloPesquisaProduto(1, false, alfabetica);
            // As the window's editor holds it.
            janela.edtConsulta->setText(QString::fromUtf8(caso.texto));
            pedido.Texto = janela.edtConsulta->text().trimmed();
            const QStringList escrita = PreencherBusca(pedido);
            const QByteArray sql = escrita.join(QLatin1Char('\n')).toUtf8();
            std::vector<double> pelaJanela, semIndice, peloCliente;
            int modelo = 0, linhas = 0;
            const auto medir = [&](std::vector<double> &tempos) {
                buscar("xyzzy");
                janela.edtConsulta->setText(QString::fromUtf8(caso.texto));
                const auto inicio = Relogio::now();
                janela.Timer1Timer();
                Esperar(janela);
                modelo = janela.cxGrid1DBTableView1->Model()->rowCount();
                tempos.push_back(Ms(Relogio::now() - inicio));
            };
            for (int rodada = 0; rodada < rodadas; ++rodada) {
                // The words also against the window as it was (every search the statement as
                // written), in the same round so that both meet the server alike.
                if (!caso.esparso) {
                    janela.UsarIndice = false;
                    medir(semIndice);
                    janela.UsarIndice = true;
                }
                medir(pelaJanela);
                peloCliente.push_back(PeloCliente(h, sql, linhas));
            }
            if (modelo != linhas) qFatal("%s: the grid holds %d rows, the statement gave %d", caso.nome, modelo, linhas);
            QString mesmas;
            if (janela.zqPesquisa->SQL.Lines() == escrita) {
                mesmas = QStringLiteral("the statement as written");
            } else {
                const std::vector<qint64> daJanela = IdsDaJanela(janela), doCliente = IdsPeloCliente(h, sql);
                if (daJanela != doCliente)
                    qFatal("%s: the window lists %zu products, the statement %zu, or others", caso.nome, daJanela.size(), doCliente.size());
                mesmas = QStringLiteral("%1 rows, same ids").arg(daJanela.size());
            }
            const double j = Mediana(pelaJanela), c = Mediana(peloCliente);
            QString antes = QStringLiteral("-");
            if (caso.esparso) {
                dentro = dentro && c >= 10 * j;
            } else {
                // Within the noise of a millisecond.
                const double s = Mediana(semIndice);
                dentro = dentro && j <= s * 1.1 + 1;
                antes = QString::number(s, 'f', 1);
            }
            std::printf("%-14s %-12s %10.1f %10s %10.1f %8.1f  %s\n", caso.nome, alfabetica ? "alphabetical" : "id", j,
                        qPrintable(antes), c, c / j, qPrintable(mesmas));
            std::fflush(stdout);
        }
        janela.zqPesquisa->Close();
    }
    dentro = MedirListaDoItem(conexao, db, h, rodadas) && dentro;
    dentro = MedirFechamentoLista(conexao, rodadas) && dentro;
    mysql_close(h);
    return dentro;
}

}  // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const TestDbServer servidor = ServidorBench();
    // The catalogues' sizes may be given (product_search_bench 1000000); by default both.
    std::vector<int> tamanhos;
    for (int i = 1; i < argc; ++i) tamanhos.push_back(QByteArray(argv[i]).toInt());
    if (tamanhos.empty()) tamanhos = {100000, 1000000};
    bool dentro = true;
    for (int produtos : tamanhos) dentro = MedirCatalogo(servidor, produtos, produtos > 100000 ? 3 : 5) && dentro;
    std::printf("\nDigits, bar code and no match 10 times faster, words never slower, the item form's list within 3 times its read and never slower, the list left within 50 ms: %s\n",
                dentro ? "yes" : "no");
    return 0;
}
