// The product search over catalogues of 100,000 and 1,000,000 products: from the window's search
// (offscreen, as the timer runs it) until its grid's model holds the first screen, against the
// window running the search's statement as written, the client library reading that statement's
// first 200 rows (all of them when fewer), and the client library reading the first 200 rows of
// the statements the window read instead (the statement kept to the ids its texts gave, or in name
// order the parts read through the name index: the indexed read). Texts: empty, a common word, two
// words, digits, a bar code, no match, in id and in alphabetical order. The same rows: every row
// of the window's statements, one after the other, against every row of the statement as written
// (both through the client library), in order. Prints the medians side by side.
//
// Then the item form's product list (the lookup over the stock service's sale view) for the same
// texts in both orders: through the product search's texts (kept by the window above) against the
// list running its statement as written, the client library reading that statement's first 200
// rows and the list's own statements (its indexed read), with the rows compared.
// Goal of every text of both, per order and size (Meta): never slower than the statement as
// written, and within 3 times of the indexed read or, where that read takes about a millisecond,
// under 20 ms.
// Then the item form's product list (the lookup over the stock service's sale view, on a session of
// its own as the item form opens it) after one word that lists every product: the time to leave it
// and to search another word while its rows still stream, against reading the rest of the same
// search, which is what leaving it cost while a close read the rest (goal: at most 50 ms).
// Last, that list with no text read to its end, as an operator scrolling it to the bottom does:
// the memory its rows hold (goal: at 1,000,000 products within 300 MB).
//
// Sizes as arguments (default 100000 1000000); NERP_BENCH_CASOS, where set, names the texts timed
// ("common word,empty"), NERP_BENCH_PARTES the parts ("janela,item,fechamento,memoria"). Server
// from NERP_BENCH_DB_HOST, _PORT, _USER and _PASSWORD; each catalogue is made in a fresh database
// from db/schema and dropped at the end.

#include "bench/Catalogo.h"
#include "bench/Medicao.h"
#include "foundation/BuscaSQL.h"
#include "foundation/Sessao.h"
#include "foundation/forms/DBGridEx.h"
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
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <mysql.h>
#include <string_view>
#include <vector>

namespace {

constexpr int kBloco = 200;

struct TCaso {
    const char *nome;
    const char *texto;
};

const TCaso kCasos[] = {
    {"empty", ""}, {"common word", "Produto"}, {"two words", "Produto 12"}, {"digits", "4711"}, {"bar code", "7890000004711"},
    {"no match", "xyzzy"},
};

// A search's time against the goal, allowing for a run's noise (10 % of the statement's time and
// a millisecond; a millisecond more for the 3 times): never slower than the statement as written,
// and within 3 times of the indexed read, or under 20 ms where that read takes about a
// millisecond (under 2 ms), as the window's own work (its thread, the first screen, the
// simulation) then outweighs it. Empty when met, else what was missed.
QString Meta(double janela, double escrita, double indexada)
{
    QStringList falhas;
    if (janela > escrita * 1.1 + 1) falhas << QStringLiteral("slower than the statement as written");
    if (janela > 3 * indexada + 1 && !(indexada < 2 && janela < 20)) falhas << QStringLiteral("over 3 times the indexed read");
    return falhas.isEmpty() ? QString() : QStringLiteral("  (goal NOT met: ") + falhas.join(QStringLiteral(", ")) + QLatin1Char(')');
}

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

// The statements one after the other through the client library, as the window's list reads
// them: their first 200 rows together (the rest of the part then dropped, not timed).
double PelasPartes(st_mysql *h, const std::vector<QStringList> &partes, int &linhas)
{
    const auto inicio = Relogio::now();
    linhas = 0;
    for (const QStringList &parte : partes) {
        if (linhas >= kBloco) break;
        const QByteArray sql = parte.join(QLatin1Char('\n')).toUtf8();
        if (mysql_real_query(h, sql.constData(), static_cast<unsigned long>(sql.size())) != 0) qFatal("%s", mysql_error(h));
        MYSQL_RES *r = mysql_use_result(h);
        while (linhas < kBloco && mysql_fetch_row(r)) ++linhas;
        if (linhas >= kBloco) {
            const double ms = Ms(Relogio::now() - inicio);
            mysql_free_result(r);
            return ms;
        }
        mysql_free_result(r);
    }
    return Ms(Relogio::now() - inicio);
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

// Every id the statements give, one after the other.
std::vector<qint64> IdsPelasPartes(st_mysql *h, const std::vector<QStringList> &partes)
{
    std::vector<qint64> ids;
    for (const QStringList &parte : partes) {
        const std::vector<qint64> daParte = IdsPeloCliente(h, parte.join(QLatin1Char('\n')).toUtf8());
        ids.insert(ids.end(), daParte.begin(), daParte.end());
    }
    return ids;
}

// The lookup's delayed search (the one the operator's typing runs), run now.
void BuscarNaLista(TlstAuxiliar &lista, const char *texto)
{
    auto *busca = lista.findChild<TEditEx *>(QStringLiteral("edtConsulta"));
    auto *timer = lista.findChild<QTimer *>(QStringLiteral("Timer1"));
    if (!busca || !timer) qFatal("the lookup's search text or timer is missing");
    busca->setText(QString::fromUtf8(texto));
    timer->start(0);
    while (timer->isActive()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The rows the lookup's grid shows.
TDataSet &LinhasDaLista(TlstAuxiliar &lista)
{
    auto *grade = lista.findChild<TDBGridEx *>(QStringLiteral("grdAuxiliar"));
    if (!grade || !grade->DataSet()) qFatal("the lookup's grid shows no rows");
    return *grade->DataSet();
}

std::unique_ptr<TlstAuxiliar> ListaDoItem(TFDConnection &conexao, const TConsultaProduto &consulta)
{
    auto lista = std::make_unique<TlstAuxiliar>(nullptr, &conexao, true);
    lista->SetModelo(consulta.SQL, consulta.Parametros);
    if (consulta.EmBranco) lista->SetEmBranco();
    for (const QString &campo : consulta.CamposID) lista->SetCampoID(campo);
    for (const QString &campo : consulta.CamposNome) lista->SetCampoNome(campo);
    for (const QString &campo : consulta.Ocultar) lista->SetOcultarCampo(campo);
    return lista;
}

std::vector<qint64> IdsDaLista(TlstAuxiliar &lista)
{
    TDataSet &q = LinhasDaLista(lista);
    q.FetchAll();
    std::vector<qint64> ids;
    for (q.First(); !q.Eof(); q.Next()) ids.push_back(q.FieldByName(QStringLiteral("Id. Produto")).AsInt64());
    return ids;
}

// The item form's product list through the kept texts, as written, and by the client library.
// The texts and the parts of the bench to run: those named by the environment, or all.
bool Escolhido(const char *variavel, const char *nome)
{
    const QString lista = qEnvironmentVariable(variavel);
    return lista.isEmpty() || lista.split(QLatin1Char(',')).contains(QLatin1String(nome));
}

bool MedirListaDoItem(TFDConnection &conexao, TestDatabase &db, st_mysql *h, int rodadas)
{
    TCargaIndice carga;
    bool dentro = true;
    std::printf("item form's product list:\n%-14s %-12s %10s %10s %10s %10s  %s\n", "text", "order", "list ms", "as written", "client ms",
                "indexed", "rows");
    for (const bool alfabetica : {false, true}) {
        db.Exec(QStringLiteral("REPLACE INTO configuracoes (grupo, chave, valor) VALUES ('INFOGERAL', 'CONSULTAORDEMALFABETICA', '%1')")
                    .arg(alfabetica ? QStringLiteral("True") : QStringLiteral("False")));
        const TConsultaProduto consulta = TEstoque::GetInstance(nullptr, conexao, SessaoPrograma(), nullptr)->GetSQLSaida(1, 1, QString());
        auto comIndice = ListaDoItem(conexao, consulta), escrita = ListaDoItem(conexao, consulta);
        comIndice->SetRestringir([&](const TPedidoBusca &pedido, const QStringList &linhas) {
            return RestringirListaProdutos(pedido, linhas, conexao, carga);
        });
        for (const TCaso &caso : kCasos) {
            if (!Escolhido("NERP_BENCH_CASOS", caso.nome)) continue;
            std::vector<double> pelaLista, comoEscrita, peloCliente, peloIndice;
            int linhas = 0, linhasPeloIndice = 0;
            const auto medir = [&](TlstAuxiliar &lista, std::vector<double> &tempos) {
                BuscarNaLista(lista, "xyzzy");
                const auto inicio = Relogio::now();
                BuscarNaLista(lista, caso.texto);
                tempos.push_back(Ms(Relogio::now() - inicio));
            };
            for (int rodada = 0; rodada < rodadas; ++rodada) {
                medir(*escrita, comoEscrita);
                medir(*comIndice, pelaLista);
                const QByteArray sql = escrita->Comandos().front().join(QLatin1Char('\n')).toUtf8();
                peloCliente.push_back(PeloCliente(h, sql, linhas));
                peloIndice.push_back(PelasPartes(h, comIndice->Comandos(), linhasPeloIndice));
            }
            const std::vector<QStringList> partes = comIndice->Comandos(), comoFoiEscrita = escrita->Comandos();
            const QByteArray sql = comoFoiEscrita.front().join(QLatin1Char('\n')).toUtf8();
            // The list's own rows, and its statements' through the client, against the statement's.
            const std::vector<qint64> daLista = IdsDaLista(*comIndice), doCliente = IdsPeloCliente(h, sql);
            if (daLista != doCliente || IdsPelasPartes(h, partes) != doCliente)
                qFatal("%s: the list shows %zu products, the statement %zu, or others", caso.nome, daLista.size(), doCliente.size());
            if (linhasPeloIndice != linhas) qFatal("%s: the statement gave %d rows, the list's statements %d", caso.nome, linhas, linhasPeloIndice);
            const QString como = partes == comoFoiEscrita ? QStringLiteral("the statement as written")
                                 : partes.size() == 1     ? QStringLiteral("kept to the texts' ids")
                                                          : QStringLiteral("%1 parts by the name index").arg(partes.size());
            const double l = Mediana(pelaLista), e = Mediana(comoEscrita), c = Mediana(peloCliente), i = Mediana(peloIndice);
            const QString meta = Meta(l, e, i);
            dentro = dentro && meta.isEmpty();
            std::printf("%-14s %-12s %10.1f %10.1f %10.1f %10.1f  %zu rows, same ids; %s%s\n", caso.nome, alfabetica ? "alphabetical" : "id",
                        l, e, c, i, daLista.size(), qPrintable(como), qPrintable(meta));
            std::fflush(stdout);
        }
    }
    return dentro;
}

// The bytes the program's heap holds (mapped blocks included).
std::size_t HeapEmUso()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// The item form's product list with no text, read to its end as an operator scrolling it to the
// bottom does: the memory its rows hold (goal: at 1,000,000 products within 300 MB).
bool MedirMemoriaLista(TFDConnection &conexao, TestDatabase &db, int produtos)
{
    db.Exec("REPLACE INTO configuracoes (grupo, chave, valor) VALUES ('INFOGERAL', 'CONSULTAORDEMALFABETICA', 'False')");
    TEstoque::DeleteInstance();
    const TConsultaProduto consulta = TEstoque::GetInstance(nullptr, conexao, SessaoPrograma()).GetSQLSaida(1, 1, QString());
    malloc_trim(0);
    const std::size_t antes = HeapEmUso();
    const long residenteAntes = ResidenteKb();
    auto lista = ListaDoItem(conexao, consulta);
    BuscarNaLista(*lista, "");
    const auto inicio = Relogio::now();
    LinhasDaLista(*lista).FetchAll();
    const double ms = Ms(Relogio::now() - inicio);
    const int linhas = LinhasDaLista(*lista).RecordCount();
    if (linhas != produtos) qFatal("the list read to its end holds %d rows of %d products", linhas, produtos);
    const double mb = double(HeapEmUso() - antes) / 1e6, porLinha = mb * 1e6 / linhas;
    const bool meta = porLinha * 1e6 <= 300e6;
    std::printf("item form's product list read to its end: %d rows in %.0f ms, %.0f MB held (%.0f bytes a row: %.0f MB at 1,000,000"
                " products), resident %+ld MB  %s\n",
                linhas, ms, mb, porLinha, porLinha, (ResidenteKb() - residenteAntes) / 1024, meta ? "met" : "NOT MET");
    std::fflush(stdout);
    lista.reset();
    TEstoque::DeleteInstance();
    return meta;
}

// The item form's product list after a word every product holds: leaving it, searching another
// word (through the held texts, as the form's list does), against reading the rest of its rows.
bool MedirFechamentoLista(TFDConnection &conexao, int rodadas)
{
    const TConsultaProduto consulta = TEstoque::GetInstance(nullptr, conexao, SessaoPrograma(), nullptr)->GetSQLSaida(1, 1, QString());
    TCargaIndice carga;
    const auto inicioIndice = Relogio::now();
    if (!IndiceGuardadoDe(conexao.Params())) carga.Iniciar(conexao.Params(), QCoreApplication::instance());
    while (!IndiceGuardadoDe(conexao.Params()) && Relogio::now() - inicioIndice < std::chrono::minutes(10))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!IndiceGuardadoDe(conexao.Params())) qFatal("the searched texts were not read");
    std::vector<double> sair, buscar, resto;
    for (int rodada = 0; rodada < rodadas; ++rodada) {
        TFDConnection propria;
        propria.Params() = conexao.Params();
        propria.Open();
        const auto nova = [&] {
            auto lista = ListaDoItem(propria, consulta);
            lista->SetRestringir([&](const TPedidoBusca &pedido, const QStringList &linhas) {
                return RestringirListaProdutos(pedido, linhas, propria, carga);
            });
            BuscarNaLista(*lista, "Produto");
            if (!LinhasDaLista(*lista).CanFetchMore()) qFatal("the product list did not stream");
            return lista;
        };
        auto lista = nova();
        auto inicio = Relogio::now();
        lista.reset();
        sair.push_back(Ms(Relogio::now() - inicio));
        lista = nova();
        inicio = Relogio::now();
        LinhasDaLista(*lista).FetchAll();
        resto.push_back(Ms(Relogio::now() - inicio));
        // The new word's own first rows are timed too.
        BuscarNaLista(*lista, "Produto");
        inicio = Relogio::now();
        BuscarNaLista(*lista, "Produto 1");
        buscar.push_back(Ms(Relogio::now() - inicio));
    }
    const double s = Mediana(sair), b = Mediana(buscar), r = Mediana(resto);
    const bool meta = s <= 50 && b <= 50;
    std::printf("item form's product list after \"Produto\": leaving it %.1f ms, another word %.1f ms (its own first rows"
                " included), reading the rest as a close did %.1f ms  %s\n",
                s, b, r, meta ? "met" : "NOT MET");
    std::fflush(stdout);
    return meta;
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

    std::printf("%-14s %-12s %10s %10s %10s %10s  %s\n", "text", "order", "window ms", "statement", "client ms", "indexed",
                "rows");
    bool dentro = true;
    for (const bool alfabetica : {false, true}) {
        if (!Escolhido("NERP_BENCH_PARTES", "janela")) break;
        db.Exec(QStringLiteral("REPLACE INTO configuracoes (grupo, chave, valor) VALUES ('INFOGERAL', 'CONSULTAORDEMALFABETICA', '%1')")
                    .arg(alfabetica ? QStringLiteral("True") : QStringLiteral("False")));
        TfrmPesquisaProduto janela;
        janela.resize(1366, 700);
        janela.SetConector(&conexao);
        const long antes = ResidenteKb();
        const auto inicioIndice = Relogio::now();
        janela.Execute();
        while (!janela.IndicePronto() && Relogio::now() - inicioIndice < std::chrono::minutes(10))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (!janela.IndicePronto()) qFatal("the searched texts were not read");
        std::printf("(texts held after %.1f s, waiting for the catalogue's last change to settle; %+ld MB)\n",
                    Ms(Relogio::now() - inicioIndice) / 1000, (ResidenteKb() - antes) / 1024);
        QLineEdit *busca = janela.findChild<QLineEdit *>(QStringLiteral("edtConsulta"));
        QTableView *grade = janela.findChild<QTableView *>(QStringLiteral("cxGrid1DBTableView1"));
        if (!busca || !grade) qFatal("the window's search text or grid is missing");
        const auto buscar = [&](const char *texto) {
            busca->setText(QString::fromUtf8(texto));
            janela.Timer1Timer();
            Esperar(janela);
        };
        for (const TCaso &caso : kCasos) {
            if (!Escolhido("NERP_BENCH_CASOS", caso.nome)) continue;
            TPedidoBusca pedido;
            pedido.Modelo = ModeloPesquisaProduto(1, false, alfabetica);
            // As the window's editor holds it.
            busca->setText(QString::fromUtf8(caso.texto));
            pedido.Texto = busca->text().trimmed();
            const QStringList escrita = PreencherBusca(pedido);
            const QByteArray sql = escrita.join(QLatin1Char('\n')).toUtf8();
            std::vector<double> pelaJanela, semIndice, peloCliente, peloIndice;
            int modelo = 0, linhas = 0, linhasPeloIndice = 0;
            const auto medir = [&](std::vector<double> &tempos) {
                buscar("xyzzy");
                busca->setText(QString::fromUtf8(caso.texto));
                const auto inicio = Relogio::now();
                janela.Timer1Timer();
                Esperar(janela);
                modelo = grade->model()->rowCount();
                tempos.push_back(Ms(Relogio::now() - inicio));
            };
            std::vector<QStringList> partes;
            for (int rodada = 0; rodada < rodadas; ++rodada) {
                // The window running the statement as written (as it did before it held the texts
                // and read the name index), in the same round so that both meet the server alike.
                janela.SetUsarIndice(false);
                medir(semIndice);
                janela.SetUsarIndice(true);
                medir(pelaJanela);
                partes = janela.PartesDaLista();
                peloCliente.push_back(PeloCliente(h, sql, linhas));
                peloIndice.push_back(PelasPartes(h, partes, linhasPeloIndice));
            }
            if (modelo != linhas || linhasPeloIndice != linhas)
                qFatal("%s: the grid holds %d rows, the statement gave %d, its parts %d", caso.nome, modelo, linhas, linhasPeloIndice);
            // Every row of the list against every row of the statement, in order (the client's).
            const std::vector<qint64> daJanela = IdsPelasPartes(h, partes), doCliente = IdsPeloCliente(h, sql);
            if (daJanela != doCliente)
                qFatal("%s: the window lists %zu products, the statement %zu, or others", caso.nome, daJanela.size(), doCliente.size());
            // Kept to ids: to some (IN), to none (FALSE).
            const QString unica = partes.size() == 1 ? partes.front().join(QLatin1Char('\n')) : QString();
            const bool comIds = unica.contains(QLatin1String("p.idProduto IN (")) || unica.contains(QLatin1String("  AND FALSE"));
            QString como = partes == std::vector<QStringList>{escrita} ? QStringLiteral("the statement as written")
                           : comIds                                     ? QStringLiteral("kept to the texts' ids")
                           : partes.size() == 1                         ? QStringLiteral("the statement through the key")
                                                                        : QStringLiteral("%1 parts by the name index").arg(partes.size());
            const double j = Mediana(pelaJanela), s = Mediana(semIndice), c = Mediana(peloCliente), i = Mediana(peloIndice);
            const QString meta = Meta(j, s, i);
            dentro = dentro && meta.isEmpty();
            std::printf("%-14s %-12s %10.1f %10.1f %10.1f %10.1f  %zu rows, same ids; %s%s\n", caso.nome, alfabetica ? "alphabetical" : "id",
                        j, s, c, i, daJanela.size(), qPrintable(como), qPrintable(meta));
            std::fflush(stdout);
        }
    }
    if (Escolhido("NERP_BENCH_PARTES", "item")) dentro = MedirListaDoItem(conexao, db, h, rodadas) && dentro;
    if (Escolhido("NERP_BENCH_PARTES", "fechamento")) dentro = MedirFechamentoLista(conexao, rodadas) && dentro;
    if (Escolhido("NERP_BENCH_PARTES", "memoria")) dentro = MedirMemoriaLista(conexao, db, produtos) && dentro;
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
    std::printf("\nEvery text of the window and of the item form's list, in both orders and at every size, never slower than the"
                " statement as written and within 3 times of its indexed read (under 20 ms where that read takes under 2 ms); the list"
                " left or searched again within 50 ms; the list read to its end within 300 MB at 1,000,000 products: %s\n",
                dentro ? "met" : "NOT MET");
    return 0;
}
