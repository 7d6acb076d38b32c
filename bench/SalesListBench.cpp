// The sales list over 1,000,000 orders of five years (NERP_BENCH_VENDAS orders when set), with
// their customers (and cities), sellers and plans, shown offscreen as an operator works it:
//
// - the identified seller with the default period, an old month of his, one of his customers
//   (the pick widens the period to five years) and an old month of every seller: from the filter
//   change until the grid's model has given every cell of its first screen, the totals included,
//   against the same statement with LIMIT 200 and the totals' statement read directly through the
//   index that serves them (client library), after the customer's look-up where the list makes
//   one; then the totals alone the same way;
// - every order listed (a six-year period), which streams, and the product search opened beside
//   it, against the same window opened with no list open; the list's rows and the memory checked;
// - "Buscar" by a customer's name, a name most customers hold, a document (formatted and as
//   digits), an order number and a text found nowhere over the default period, a year and five
//   years: from the typed text until the lookup shows its first rows (those the indexes find at
//   once, while the period's own columns are read, or all of them) and until it holds the whole
//   (its searches run on a thread of their own), the longest the window's events waited
//   meanwhile, against the client library reading the same ids through the indexes and the first
//   200 rows of the statement kept to them (or of the period's parts through the primary key, for
//   a name many hold), and the statement as written (its first 200 rows, once), the rows compared
//   (the first ones some of the whole's); then leaving the lookup while every order of the period
//   streams (goals: the window never held over 100 ms, the first screen of a name, a document or
//   an order number within 1 s);
// - a stored order of 50 and one of 500 lines (a discount of the whole order beyond its plan,
//   surcharges of some lines, some cancelled, some at a promotion's price) opened from the list
//   ("Editar" on its row) until the order form shows it, its items' first screen read through the
//   grid's model, against the client library reading the same rows by key (the order, its lines,
//   its customer and seller, its plan), the lines shown compared with those read (goal: the
//   slowest opening under 100 ms).
//
// Each case runs both sides in turn in one run; medians side by side (goal: under 3 times), each
// checked for the same rows (count and ids; the four sums), with the server's plan of the list.
//
// Server from NERP_BENCH_DB_HOST, _PORT, _USER and _PASSWORD; the orders are made in a fresh
// database from db/schema and dropped at the end.

#include "bench/Medicao.h"
#include "data/ItemVendaDto.h"
#include "data/VendaDto.h"
#include "foundation/BuscaSQL.h"
#include "foundation/DM1.h"
#include "foundation/Sessao.h"
#include "foundation/forms/MDI.h"
#include "foundation/forms/lstAuxiliar.h"
#include "foundation/forms/DBGridEx.h"
#include "foundation/forms/DateEditEx.h"
#include "foundation/forms/EditEx.h"
#include "foundation/forms/EditNumericEx.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/dialogs/DialogService.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/GridTableView.h"
#include "platform/ui/MdiParentForm.h"
#include "sale_screens/ImpressaoVenda.h"
#include "sale_screens/TelasVendas.h"
#include "sale_screens/fmdVendas.h"
#include "sale_screens/lstVendas.h"
#include "sales/BuscaVendas.h"
#include "sales/FiltroVendas.h"
#include "sales/PlanoVendasBlo.h"
#include "sales/Venda.h"
#include "sales/tests/VendaTestes.h"
#include "shell/forms/frmPesquisaProduto.h"
#include "test_support/TestDatabase.h"
#include "users/FireDACConn.h"
#include "users/MainWindowValues.h"
#include "users/UserAccess.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include "platform/ui/tests/WhenModal.h"
#include <algorithm>
#include <cstring>
#include <chrono>
#include <cstdio>
#include <mysql.h>
#include <vector>

namespace {

constexpr int kClientes = 20000;
constexpr int kVendedores = 50;
constexpr int kRodadas = 21;
constexpr int kBloco = 200;

int Vendas()
{
    const int n = qEnvironmentVariableIntValue("NERP_BENCH_VENDAS");
    return n > 0 ? n : 1000000;
}

// Five years of orders, the newest today, each with a customer of a city, a seller and a plan.
void GerarVendas(TestDatabase &db, int vendas)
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
                .arg(vendas)
                .arg(kClientes)
                .arg(kVendedores));
    db.Exec("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('VENDAS', 'LIBERARTODOSVENDEDORES', 'True')");
    db.Exec("ANALYZE TABLE vendas, pessoas, cidades, plano_vendas");
}

const QString kSenhaVendedor = QStringLiteral("vend#2024");

// The seller identified as at the station: his code typed into the seller box, Enter, and the
// password of an operator linked to him; without one, "Sair" (every seller freed: all orders).
// The box's text afterwards: the seller the list filters by.
QString Identificar(TlstVendas &lista, ScriptedDialogs &dialogos, int vendedor)
{
    if (!vendedor) {
        lista.findChild<QPushButton *>(QStringLiteral("BtnOk"))->click();
        return QString();
    }
    lista.activateWindow();
    if (!QTest::qWaitForWindowActive(&lista)) qFatal("the list should be the active window");
    auto *caixa = lista.findChild<TEditEx *>(QStringLiteral("edtCodigo"));
    caixa->setFocus();
    caixa->setText(QString::number(vendedor));
    dialogos.QueueInput(kSenhaVendedor);
    QTest::keyClick(caixa, Qt::Key_Return);
    if (!dialogos.shownMessages.isEmpty()) qFatal("the seller should be identified");
    return caixa->text();
}

void Executar(st_mysql *h, const QByteArray &sql)
{
    if (mysql_real_query(h, sql.constData(), static_cast<unsigned long>(sql.size())) != 0) qFatal("%s", mysql_error(h));
}

// Every row of the statement through the client library, every column read; the first column's
// values.
std::vector<QByteArray> Linhas(st_mysql *h, const QByteArray &sql)
{
    Executar(h, sql);
    MYSQL_RES *r = mysql_use_result(h);
    const unsigned colunas = mysql_num_fields(r);
    std::vector<QByteArray> primeiras;
    qint64 soma = 0;
    while (MYSQL_ROW row = mysql_fetch_row(r)) {
        const unsigned long *tamanhos = mysql_fetch_lengths(r);
        for (unsigned c = 0; c < colunas; ++c) soma += row[c] ? qint64(tamanhos[c]) : 0;
        primeiras.emplace_back(row[0] ? row[0] : "NULL");
    }
    mysql_free_result(r);
    if (soma < 0) qFatal("unreachable");
    return primeiras;
}

// The first block of rows of the statements, read one after the other (each only as far as the
// block still needs), through the client library; the first column's values.
std::vector<QByteArray> PrimeirasDasPartes(st_mysql *h, const std::vector<QStringList> &partes)
{
    std::vector<QByteArray> ids;
    for (const QStringList &parte : partes) {
        if (ids.size() >= std::size_t(kBloco)) break;
        const std::vector<QByteArray> lidas =
            Linhas(h, (parte.join(QLatin1Char('\n')) + QStringLiteral("\nLIMIT %1").arg(kBloco - int(ids.size()))).toUtf8());
        ids.insert(ids.end(), lidas.begin(), lidas.end());
    }
    return ids;
}

// The statement's text with the index named after the orders' table (nothing when the table has
// no such index: the figures before it was added).
QString PeloIndice(QString sql, const QString &indice, bool existe)
{
    if (existe) sql.replace(QStringLiteral("FROM vendas AS v"), QStringLiteral("FROM vendas AS v FORCE INDEX (") + indice + QLatin1Char(')'));
    return sql;
}

// The totals' statement, as the list's totals run it.
QString SqlTotais(const QStringList &condicoes)
{
    return QStringLiteral("SELECT SUM(IF(v.status IN ('A', 'R'), COALESCE(v.vTotal, 0), 0)),"
                          " SUM(IF(v.status = 'F', COALESCE(v.vTotal, 0), 0)), SUM(IF(v.status IN ('A', 'R', 'F'), COALESCE(v.vTotal, 0), 0)),"
                          " SUM(IF(v.status = 'C', COALESCE(v.vTotal, 0), 0)) FROM vendas AS v WHERE ") +
           condicoes.join(QLatin1Char('\n'));
}

// The four sums read directly, as text of currency raw values.
QString TotaisDiretos(st_mysql *h, const QByteArray &sql)
{
    Executar(h, sql);
    MYSQL_RES *r = mysql_store_result(h);
    MYSQL_ROW row = mysql_fetch_row(r);
    QStringList somas;
    for (int c = 0; c < 4; ++c) {
        const QString t = row[c] ? QString::fromLatin1(row[c]) : QStringLiteral("0");
        somas << QString::number(Currency::parse(t, QLatin1Char('.'))->raw());
    }
    mysql_free_result(r);
    return somas.join(QLatin1Char(' '));
}

QString Texto(const TTotaisVendas &t)
{
    return QStringList{QString::number(t.Aberto.raw()), QString::number(t.Concluidas.raw()), QString::number(t.Total.raw()),
                       QString::number(t.Canceladas.raw())}
        .join(QLatin1Char(' '));
}

// What the grid shows of its first screen, every cell of it through the model.
int PrimeiraTela(const QTableView &grade)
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

// The ids of the rows the list holds, in their order.
std::vector<QByteArray> Listadas(TFDQuery &q)
{
    std::vector<QByteArray> ids;
    const int id = q.FieldByName(QStringLiteral("idVenda")).Index();
    for (int r = 0; r < q.RecordCount(); ++r) ids.push_back(QByteArray::number(q.RowValue(r, id).toInt64()));
    return ids;
}

QString Plano(TDM1 &dm)
{
    TFDQuery plano(&dm.FDConnectionAux());
    plano.SQL.Add(QStringLiteral("EXPLAIN ") + dm.zqVendas.SQL.Text());
    plano.Open();
    return plano.FieldByName(QStringLiteral("type")).GetAsString() + QStringLiteral(" ") + plano.FieldByName(QStringLiteral("key")).GetAsString() +
           QStringLiteral(" (") + plano.FieldByName(QStringLiteral("Extra")).GetAsString() + QLatin1Char(')');
}

// The longest the window's events waited while it was being timed.
class TRelogioEventos {
public:
    TRelogioEventos()
    {
        fTique.setInterval(5);
        QObject::connect(&fTique, &QTimer::timeout, [this] {
            const auto agora = Relogio::now();
            fMaior = std::max(fMaior, Ms(agora - fUltimo));
            fUltimo = agora;
        });
    }
    void Iniciar()
    {
        fMaior = 0;
        fUltimo = Relogio::now();
        fTique.start();
    }
    double Parar()
    {
        fTique.stop();
        return std::max(fMaior, Ms(Relogio::now() - fUltimo));
    }

private:
    QTimer fTique;
    Relogio::time_point fUltimo;
    double fMaior = 0;
};

// The first rows' ids a lookup shows (at most a block).
std::vector<QByteArray> Mostradas(const TDataSet &q)
{
    std::vector<QByteArray> ids;
    for (int r = 0; r < q.RecordCount() && r < kBloco; ++r) ids.push_back(QByteArray::number(q.RowValue(r, 0).toInt64()));
    return ids;
}

// The first rows shown are some of the whole's, in its order (as far as the whole's first block
// reaches).
bool Parte(const std::vector<QByteArray> &primeiras, const std::vector<QByteArray> &todas)
{
    const auto menor = [](const QByteArray &a, const QByteArray &b) { return a.toLongLong() < b.toLongLong(); };
    if (!std::is_sorted(primeiras.begin(), primeiras.end(), menor)) return false;
    std::vector<QByteArray> alcance;
    for (const QByteArray &id : primeiras)
        if (todas.size() < std::size_t(kBloco) || !menor(todas.back(), id)) alcance.push_back(id);
    return std::includes(todas.begin(), todas.end(), alcance.begin(), alcance.end(), menor);
}

struct TBusca {
    const char *nome;
    QString texto;
};

struct TCaso {
    const char *nome;
    int vendedor;     // 0: every seller (none identified)
    int mesesAtras;   // -1: the default period; otherwise that month, so many months back
    qint64 cliente;   // 0: none
    const char *indice;
};


// The price of the order's line i: its product's price, which every twentieth product sells at
// by a promotion that holds today.
QString PrecoLinha(int i) { return QStringLiteral("%1.%2").arg(3 + i % 97).arg(i % 100, 2, 10, QLatin1Char('0')); }

void Promocoes(TestDatabase &db, int linhas)
{
    db.Exec("INSERT INTO promocao (idPromocao, dtInicio, dtFIm) VALUES (1, CURDATE() - INTERVAL 30 DAY, CURDATE() + INTERVAL 30 DAY)");
    for (int i = 20; i <= linhas; i += 20)
        db.Exec(QStringLiteral("INSERT INTO promocao_itens (idPromocao, idProduto, valVenda) VALUES (1, %1, %2)").arg(1000 + i).arg(PrecoLinha(i)));
}

// A stored order as the order form saves it, dated now: lines of varied prices and quantities
// (every twentieth at its promotional price), every tenth with a surcharge of its own, every 25th
// cancelled, and a discount of 5 % of the whole order, beyond its plan's limit (released);
// committed.
qint64 GravarPedido(TFDConnection &c, int linhas, qint32 cliente, qint32 vendedor)
{
    TVenda venda(&c, SessaoPrograma(), TModoVenda::Pedidos);
    venda.NewVenda();
    venda.SetCliente(cliente);
    venda.SetVendedor(vendedor);
    TplanoVendasBlo planos(&c);
    venda.SetPlanoVenda(planos.SelectPlanoVenda(2));
    std::vector<std::unique_ptr<TItemVendaDto>> itens;
    for (int i = 1; i <= linhas; ++i) {
        auto item = Linha(qPrintable(PrecoLinha(i)), qPrintable(QString::number(1 + i % 4)));
        item->IdProduto = 1000 + i;
        item->Nome = QStringLiteral("Produto de teste número %1").arg(i);
        item->Un = QStringLiteral("UN");
        item->IdEstoque = 1;
        item->IdTabelaPreco = 1;
        if (i % 10 == 0) item->VAcrescimo = Money("0.75");
        if (i % 25 == 0) item->Cancelado = QStringLiteral("S");
        itens.push_back(std::move(item));
    }
    venda.AddItens(std::move(itens));
    TVendaArranjo::Liberar(venda, TLimiteVenda::Desconto, Currency::max());
    venda.SetPerDesconto(Money("5"), false);
    TVendaDto &v = Arranjo(venda);
    v.Tipo = QStringLiteral("NOR");
    v.Status = svAberta;
    const QDateTime agora = QDateTime::currentDateTime().addSecs(-60);
    v.DtVenda = TDateTime::fromDate(agora.date());
    v.HrVenda = TDateTime::fromTime(agora.time());
    const TReturnBoolean r = venda.Gravar();
    if (r.HasError) qFatal("Gravar: %s", qPrintable(r.Mensage));
    c.Commit();
    return v.IdVenda;
}

// The order's rows read by key through the client library, every column; its lines as
// "idItem qtde vDesconto vAcrescimo vTotal" (currency raw values), in their order, and the
// header's total.
struct TPedidoLido {
    QStringList linhas;
    qint64 total = 0;
};

qint64 Bruto(const char *valor) { return valor ? Currency::parse(QString::fromLatin1(valor), QLatin1Char('.'))->raw() : 0; }

TPedidoLido LerPedido(st_mysql *h, qint64 id)
{
    TPedidoLido lido;
    Executar(h, QByteArray("SELECT * FROM vendas WHERE idVenda = ") + QByteArray::number(id));
    MYSQL_RES *r = mysql_store_result(h);
    MYSQL_ROW row = mysql_fetch_row(r);
    if (!row) qFatal("the order should be stored");
    QByteArray pessoas, plano;
    for (unsigned c = 0; c < mysql_num_fields(r); ++c) {
        const char *nome = mysql_fetch_field_direct(r, c)->name;
        if (std::strcmp(nome, "vTotal") == 0) lido.total = Bruto(row[c]);
        if ((std::strcmp(nome, "idCliente") == 0 || std::strcmp(nome, "idVendedor") == 0) && row[c])
            pessoas += (pessoas.isEmpty() ? "" : ", ") + QByteArray(row[c]);
        if (std::strcmp(nome, "idPlanoVenda") == 0 && row[c]) plano = row[c];
    }
    mysql_free_result(r);
    Linhas(h, "SELECT * FROM pessoas WHERE idPessoa IN (" + pessoas + ")");
    Linhas(h, "SELECT * FROM plano_vendas WHERE idPlanoVenda = " + plano);
    Executar(h, QByteArray("SELECT idItem, qtde, vDesconto, vAcrescimo, vTotal, i.* FROM itens_vendas AS i WHERE idVenda = ") +
                    QByteArray::number(id) + " ORDER BY idItem");
    r = mysql_use_result(h);
    while ((row = mysql_fetch_row(r)))
        lido.linhas << QStringLiteral("%1 %2 %3 %4 %5")
                           .arg(QLatin1String(row[0]))
                           .arg(Bruto(row[1]))
                           .arg(Bruto(row[2]))
                           .arg(Bruto(row[3]))
                           .arg(Bruto(row[4]));
    mysql_free_result(r);
    return lido;
}

// What the order form shows: its item rows in the same form, and the total box.
TPedidoLido Mostrado(TfmdVendas &ficha)
{
    TPedidoLido mostrado;
    const TDataSet &itens = *ficha.findChild<TDBGridEx *>(QStringLiteral("DBGridEx"))->DataSet();
    const auto coluna = [&itens](const char *nome) { return itens.FieldByName(QString::fromUtf8(nome)).Index(); };
    const int item = coluna("Item"), qtde = coluna("Qtde."), desconto = coluna("Desconto $"), acrescimo = coluna("Acréscimo $"),
              total = coluna("Total");
    for (int r = 0; r < itens.RecordCount(); ++r)
        mostrado.linhas << QStringLiteral("%1 %2 %3 %4 %5")
                               .arg(itens.RowValue(r, item).toInt64())
                               .arg(itens.RowValue(r, qtde).toCurrency().raw())
                               .arg(itens.RowValue(r, desconto).toCurrency().raw())
                               .arg(itens.RowValue(r, acrescimo).toCurrency().raw())
                               .arg(itens.RowValue(r, total).toCurrency().raw());
    mostrado.total = ficha.findChild<TEditNumericEx *>(QStringLiteral("edtTotal"))->Value().raw();
    return mostrado;
}

bool gDentro = true;

void Linha(const char *caso, const char *lado, double estacao, double direto, bool iguais, const QString &extra = QString())
{
    const double razao = estacao / direto;
    gDentro = gDentro && razao < 3 && iguais;
    std::printf("%-30s %-8s %10.2f %10.2f %7.2f  %-9s %s\n", caso, lado, estacao, direto, razao, iguais ? "same rows" : "DIFFERENT",
                qPrintable(extra));
}

}  // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const TestDbServer servidor = ServidorBench();
    const int vendas = Vendas();

    std::printf("Generating %d orders of five years...\n", vendas);
    TestDatabase db(servidor);
    GerarVendas(db, vendas);

    TDM1 dm;
    AbrirConexao(dm.FDConnection, servidor, db.Name());
    st_mysql *h = ConectarCliente(servidor, db.Name());
    const auto existe = [&db](const char *indice) {
        return db.Value(QStringLiteral("SELECT COUNT(*) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE()"
                                       " AND TABLE_NAME = 'vendas' AND INDEX_NAME = '%1'")
                            .arg(QLatin1String(indice))) != QLatin1String("0");
    };

    // The station's user component (its tables made) with an operator linked to the seller the
    // cases identify.
    QWidget principal;
    principal.setObjectName(QStringLiteral("frmPrincipal"));
    SetMainForm(&principal);
    auto *ua = new TUserAccess(&principal);
    ua->setObjectName(QStringLiteral("UserAccess1"));
    TUAFireDACConn conector;
    conector.SetConnection(&dm.FDConnection, QStringLiteral("DM1"));
    ConfigureMainWindowUserAccess(*ua, &principal, &conector);
    ua->OnCustomInitialMsg = [](const QStringList &) { return true; };  // the initial login's notice: nobody to read it
    ua->EnsureTables();
    const int operador = ua->AddUser(QStringLiteral("vendedor"), kSenhaVendedor, QStringLiteral("vendedor"), QString(), 0, -1, 30, false);
    if (operador <= 0) qFatal("the seller's operator should be stored");
    db.Exec(QStringLiteral("INSERT INTO setores_por_operador (idOperador, idPessoa) VALUES (%1, %2)").arg(operador).arg(kClientes + 7));
    ScopedScriptedDialogs dialogos;

    TlstVendas lista;
    lista.resize(1366, 700);
    lista.show();
    QCoreApplication::processEvents();
    auto *inicioPeriodo = lista.findChild<TDateEditEx *>(QStringLiteral("dpInicio"));
    auto *fimPeriodo = lista.findChild<TDateEditEx *>(QStringLiteral("dpFim"));
    auto *caixaCliente = lista.findChild<TEditEx *>(QStringLiteral("edtCliente"));
    auto *botaoCliente = lista.findChild<QPushButton *>(QStringLiteral("btnCliente"));
    auto *grade = lista.findChild<TGridTableView *>(QStringLiteral("cxGrid1DBTableView1"));
    if (!dm.zqVendas.Active()) qFatal("every seller should be freed");

    const QDate hoje = QDate::currentDate();
    // "Buscar" over every seller's orders of each period.
    {
        Identificar(lista, dialogos, 0);
        caixaCliente->clear();
        const int cliente = kClientes / 2 + 345;
        const TBusca buscas[] = {
            {"name", QStringLiteral("Cliente %1").arg(cliente)},
            // 11,111 of the customers hold it, as a shop's "Silva" or "Maria".
            {"common name", QStringLiteral("Cliente 1")},
            {"document", QStringLiteral("000.000.%1-%2").arg(cliente / 100, 3, 10, QLatin1Char('0')).arg(cliente % 100, 2, 10, QLatin1Char('0'))},
            {"document digits", QStringLiteral("%1").arg(cliente, 11, 10, QLatin1Char('0'))},
            {"order number", QString::number(vendas - 10)},
            {"nowhere", QStringLiteral("Nenhum Lugar")},
        };
        struct TPeriodo {
            const char *nome;
            QDateTime inicio;
        };
        const TPeriodo periodos[] = {{"default period", InicioPeriodoPadrao()},
                                     {"a year", QDateTime(hoje.addYears(-1), QTime(0, 0))},
                                     {"five years", InicioPeriodoCliente()}};
        constexpr int kRodadasBusca = 5;
        std::printf("%-34s %10s %10s %10s %10s %8s %7s\n", "Buscar", "first", "complete", "direct", "statement", "held", "ratio");
        bool metas = true;
        for (const TPeriodo &periodo : periodos) {
            inicioPeriodo->SetDateTime(periodo.inicio);
            fimPeriodo->SetDateTime(FimPeriodoPadrao());
            TFiltroVendas f;
            f.Inicio = periodo.inicio;
            f.Fim = FimPeriodoPadrao();
            const QStringList condicoes = f.CondicoesBusca();
            double saida = -1, resto = -1;
            Relogio::time_point clique;
            bool emCurso = false;
            WhenModal([&](QWidget *modal) {
                auto *busca = qobject_cast<TlstAuxiliar *>(modal);
                if (!busca) qFatal("the lookup should be up");
                auto *texto = busca->findChild<TEditEx *>(QStringLiteral("edtConsulta"));
                auto *timer = busca->findChild<QTimer *>(QStringLiteral("Timer1"));
                auto *grade = busca->findChild<TDBGridEx *>(QStringLiteral("grdAuxiliar"));
                auto *cancelar = busca->findChild<QPushButton *>(QStringLiteral("BtnCancel"));
                if (!texto || !timer || !grade || !cancelar) qFatal("the lookup's controls should be there");
                const auto esperar = [busca, timer] {
                    while (busca->Pesquisando() || timer->isActive()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
                };
                // Until the first rows show: those the indexes found while the period is read, or all.
                const auto primeiras = [busca, timer] {
                    while ((busca->Pesquisando() && !busca->MostrandoPrimeiras()) || timer->isActive())
                        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
                };
                const auto buscar = [texto, timer](const QString &t) {
                    texto->setText(t);
                    timer->setInterval(0);
                    timer->start();
                };
                TRelogioEventos eventos;
                esperar();
                for (const TBusca &b : buscas) {
                    TPedidoBusca pedido;
                    pedido.Modelo = ConsultaBuscaVendas(condicoes);
                    pedido.Texto = b.texto;
                    const QStringList linhas = PreencherBusca(pedido);
                    std::vector<double> estacao, completa, direto;
                    double segurou = 0;
                    std::size_t partes = 1;
                    bool iguais = true, parte = true, emEtapas = false;
                    std::vector<QByteArray> mostradas;
                    for (int rodada = 0; rodada < kRodadasBusca; ++rodada) {
                        eventos.Iniciar();
                        auto inicio = Relogio::now();
                        buscar(b.texto);
                        primeiras();
                        estacao.push_back(Ms(Relogio::now() - inicio));
                        const bool etapas = busca->MostrandoPrimeiras();
                        const std::vector<QByteArray> antes = etapas ? Mostradas(*grade->DataSet()) : std::vector<QByteArray>();
                        esperar();
                        completa.push_back(Ms(Relogio::now() - inicio));
                        segurou = std::max(segurou, eventos.Parar());
                        mostradas = Mostradas(*grade->DataSet());
                        // The first rows are some of the whole's, in its order.
                        emEtapas = emEtapas || etapas;
                        parte = parte && Parte(antes, mostradas);
                        inicio = Relogio::now();
                        const std::optional<std::vector<QStringList>> restritas =
                            RestringirBuscaVendas(dm.FDConnectionAux(), condicoes, pedido, linhas);
                        const std::vector<QByteArray> diretas = PrimeirasDasPartes(h, restritas ? *restritas : std::vector<QStringList>{linhas});
                        direto.push_back(Ms(Relogio::now() - inicio));
                        partes = restritas ? restritas->size() : 1;
                        iguais = iguais && diretas == mostradas;
                    }
                    auto inicio = Relogio::now();
                    const std::vector<QByteArray> doComando = Linhas(h, (linhas.join(QLatin1Char('\n')) + QStringLiteral("\nLIMIT 200")).toUtf8());
                    const double comando = Ms(Relogio::now() - inicio);
                    iguais = iguais && doComando == mostradas && parte;
                    const double ms = Mediana(estacao);
                    metas = metas && segurou <= 100 && iguais && (std::strcmp(b.nome, "nowhere") == 0 || ms <= 1000);
                    std::printf("%-34s %10.2f %10.2f %10.2f %10.2f %8.2f %7.2f  %s, %zu rows shown%s%s\n",
                                qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(b.nome), QLatin1String(periodo.nome))), ms,
                                Mediana(completa), Mediana(direto), comando, segurou, Mediana(completa) / Mediana(direto),
                                iguais ? "same rows" : "DIFFERENT", mostradas.size(),
                                emEtapas ? " (the indexes' first, then the read of the period)" : "",
                                partes > 1 ? qPrintable(QStringLiteral(" (the period in %1 parts)").arg(partes)) : "");
                }
                // Every order of the period streams; leaving does not wait for the rest.
                buscar(QString());
                esperar();
                emCurso = grade->DataSet()->CanFetchMore();
                clique = Relogio::now();
                cancelar->click();
            });
            lista.findChild<QPushButton *>(QStringLiteral("BtnLocalizar"))->click();
            saida = Ms(Relogio::now() - clique);
            QCoreApplication::processEvents();
            // The rest read through, as a close used to.
            const auto antes = Relogio::now();
            {
                TPedidoBusca pedido;
                pedido.Modelo = ConsultaBuscaVendas(condicoes);
                Linhas(h, PreencherBusca(pedido).join(QLatin1Char('\n')).toUtf8());
            }
            resto = Ms(Relogio::now() - antes);
            std::printf("%-34s %10.2f %10s %10s %10.2f %8s %7s  %s\n", qPrintable(QStringLiteral("leaving, %1").arg(QLatin1String(periodo.nome))),
                        saida, "", "", resto, "", "", emCurso ? "every order of the period still streaming" : "all rows read already");
            std::fflush(stdout);
            metas = metas && saida <= 100;
        }
        std::printf("Buscar within its goals with the same rows: %s\n", metas ? "yes" : "no");
    }
    // "Buscar"'s Ok on a row far down two years of every seller's orders, and the print's return to
    // it: until the list's current row is that order, and the longest the window's events waited,
    // against the client library reading the list's statement up to that row, and the list
    // reading its rows up to it on the window's thread as it used to (Locate; after the print, on
    // the list built again).
    {
        Identificar(lista, dialogos, 0);
        caixaCliente->clear();
        TFiltroVendas f;
        f.Inicio = QDateTime(hoje.addYears(-2), QTime(0, 0));
        f.Fim = FimPeriodoPadrao();
        inicioPeriodo->SetDateTime(f.Inicio);
        fimPeriodo->SetDateTime(f.Fim);
        lista.Atualizar();
        const QString onde = QStringLiteral(" FROM vendas AS v WHERE ") + f.Condicoes().join(QLatin1Char('\n'));
        const qint64 alvo = db.Value(QStringLiteral("SELECT MIN(v.idVenda)") + onde).toLongLong() + 10;
        const int linha = db.Value(QStringLiteral("SELECT COUNT(*)") + onde + QStringLiteral(" AND v.idVenda >= %1").arg(alvo)).toInt();
        const int noPeriodo = db.Value(QStringLiteral("SELECT COUNT(*)") + onde).toInt();
        SubstituirImpressaoVenda([](TVenda &, QWidget *) {});
        TFDQuery &vendasLista = dm.zqVendas;
        const auto chegar = [&vendasLista, alvo] {
            const auto limite = Relogio::now() + std::chrono::minutes(5);
            while (vendasLista.FetchingInBackground() || !vendasLista.Active() ||
                   vendasLista.FieldByName(QStringLiteral("idVenda")).GetAsInt64() != alvo) {
                if (Relogio::now() > limite) qFatal("the list should reach the order");
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            }
        };
        const QByteArray ateALinha = (vendasLista.SQL.Text() + QStringLiteral("\nLIMIT %1").arg(linha)).toUtf8();
        constexpr int kRodadasLongas = 3;
        std::vector<double> ok, impressao, direto, okAntes, impressaoAntes;
        double segurouOk = 0, segurouImpressao = 0;
        bool iguais = true;
        TRelogioEventos eventos;
        for (int rodada = 0; rodada < kRodadasLongas; ++rodada) {
            lista.Atualizar();
            Relogio::time_point clique;
            WhenModal([&](QWidget *modal) {
                auto *busca = qobject_cast<TlstAuxiliar *>(modal);
                if (!busca) qFatal("the lookup should be up");
                auto *texto = busca->findChild<TEditEx *>(QStringLiteral("edtConsulta"));
                auto *timer = busca->findChild<QTimer *>(QStringLiteral("Timer1"));
                texto->setText(QString::number(alvo));
                timer->setInterval(0);
                timer->start();
                while (busca->Pesquisando() || timer->isActive()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
                eventos.Iniciar();
                clique = Relogio::now();
                busca->findChild<QPushButton *>(QStringLiteral("BtnOk"))->click();
            });
            lista.findChild<QPushButton *>(QStringLiteral("BtnLocalizar"))->click();
            chegar();
            ok.push_back(Ms(Relogio::now() - clique));
            segurouOk = std::max(segurouOk, eventos.Parar());
            std::vector<QByteArray> listadas = Listadas(vendasLista);
            listadas.resize(std::min(listadas.size(), std::size_t(linha)));
            iguais = iguais && vendasLista.RecNo() == linha;

            eventos.Iniciar();
            clique = Relogio::now();
            lista.findChild<QPushButton *>(QStringLiteral("BtnPrint"))->click();
            chegar();
            impressao.push_back(Ms(Relogio::now() - clique));
            segurouImpressao = std::max(segurouImpressao, eventos.Parar());
            iguais = iguais && vendasLista.RecNo() == linha;

            auto inicio = Relogio::now();
            const std::vector<QByteArray> diretas = Linhas(h, ateALinha);
            direto.push_back(Ms(Relogio::now() - inicio));
            iguais = iguais && diretas == listadas;

            inicio = Relogio::now();
            lista.Atualizar();
            const auto construida = Relogio::now();
            iguais = iguais && vendasLista.Locate(QStringLiteral("idVenda"), Variant(alvo)) && vendasLista.RecNo() == linha;
            okAntes.push_back(Ms(Relogio::now() - construida));
            impressaoAntes.push_back(Ms(Relogio::now() - inicio));
            QCoreApplication::processEvents();
        }
        SubstituirImpressaoVenda({});
        std::printf("%-34s %10s %10s %10s %8s\n", qPrintable(QStringLiteral("far row (%1 of %2 orders)").arg(linha).arg(noPeriodo)), "station",
                    "direct", "as before", "held");
        std::printf("%-34s %10.2f %10.2f %10.2f %8.2f  %s\n", "Ok on the far row", Mediana(ok), Mediana(direto), Mediana(okAntes), segurouOk,
                    iguais ? "same rows" : "DIFFERENT");
        std::printf("%-34s %10.2f %10.2f %10.2f %8.2f  %s; resident memory %ld kB\n", "the print's return", Mediana(impressao), Mediana(direto),
                    Mediana(impressaoAntes), segurouImpressao, iguais ? "same rows" : "DIFFERENT", ResidenteKb());
        std::printf("Far row within its goal (the window never held over 100 ms) with the same rows: %s\n",
                    segurouOk <= 100 && segurouImpressao <= 100 && iguais ? "yes" : "no");
        std::fflush(stdout);
        vendasLista.Close();
    }
    const TCaso casos[] = {
        {"seller, default period", kClientes + 7, -1, 0, "vendas_vendedor_data"},
        {"seller, a month 3 years back", kClientes + 7, 36, 0, "vendas_vendedor_data"},
        {"seller, one customer", kClientes + 7, -1, 7 + kVendedores * 3, "vendas_cliente"},
        {"every seller, old month", 0, 36, 0, "vendas_data"},
    };
    std::printf("%-30s %-8s %10s %10s %7s\n", "", "", "station", "direct", "ratio");
    for (const TCaso &caso : casos) {
        const QString vendedor = Identificar(lista, dialogos, caso.vendedor);
        const QDate mes = hoje.addMonths(-std::max(caso.mesesAtras, 0));
        const QDateTime inicio = caso.mesesAtras < 0 ? InicioPeriodoPadrao() : QDateTime(QDate(mes.year(), mes.month(), 1), QTime(0, 0));
        const QDateTime fim = caso.mesesAtras < 0 ? FimPeriodoPadrao()
                                                  : QDateTime(QDate(mes.year(), mes.month(), mes.daysInMonth()), QTime(23, 59, 59));
        const auto filtrar = [&] {
            if (caso.cliente) {
                caixaCliente->setText(QString::number(caso.cliente));
                botaoCliente->click();
            } else {
                caixaCliente->clear();
                inicioPeriodo->SetDateTime(inicio);
                fimPeriodo->SetDateTime(fim);
                lista.Atualizar();
            }
        };
        filtrar();
        TFiltroVendas f;
        f.Inicio = inicioPeriodo->dateTime();
        f.Fim = fimPeriodo->dateTime();
        f.Cliente = caixaCliente->text();
        f.Vendedor = vendedor;
        const QString indice = QLatin1String(caso.indice);
        const QByteArray bloco = (PeloIndice(dm.zqVendas.SQL.Text(), indice, existe(caso.indice)) + QStringLiteral("\nLIMIT 200")).toUtf8();
        const QByteArray totais = PeloIndice(SqlTotais(f.Condicoes()), indice, existe(caso.indice)).toUtf8();
        const QByteArray cliente =
            QStringLiteral("SELECT p.razaoSocial FROM pessoas AS p WHERE p.idPessoa = %1 AND p.tpCliente = 'S'").arg(caso.cliente).toUtf8();

        std::vector<double> pelaLista, diretoLista, pelosTotais, diretoTotais;
        bool iguais = true, totaisIguais = true;
        int linhas = 0;
        for (int rodada = 0; rodada < kRodadas; ++rodada) {
            auto inicio = Relogio::now();
            filtrar();
            PrimeiraTela(*grade);
            pelaLista.push_back(Ms(Relogio::now() - inicio));
            inicio = Relogio::now();
            // The pick looks the customer up first, as the list does.
            if (caso.cliente) Linhas(h, cliente);
            const std::vector<QByteArray> diretas = Linhas(h, bloco);
            const QString somas = TotaisDiretos(h, totais);
            diretoLista.push_back(Ms(Relogio::now() - inicio));
            const std::vector<QByteArray> listadas = Listadas(dm.zqVendas);
            iguais = iguais && listadas == diretas && !listadas.empty();
            linhas = int(listadas.size());

            inicio = Relogio::now();
            const TTotaisVendas t = CalcularTotaisVendas(dm.FDConnectionAux(), f.Condicoes());
            pelosTotais.push_back(Ms(Relogio::now() - inicio));
            inicio = Relogio::now();
            const QString diretos = TotaisDiretos(h, totais);
            diretoTotais.push_back(Ms(Relogio::now() - inicio));
            totaisIguais = totaisIguais && Texto(t) == diretos && diretos == somas;
            QCoreApplication::processEvents();
        }
        Linha(caso.nome, "list", Mediana(pelaLista), Mediana(diretoLista), iguais,
              QStringLiteral("%1 rows held; plan %2").arg(linhas).arg(Plano(dm)));
        Linha(caso.nome, "totals", Mediana(pelosTotais), Mediana(diretoTotais), totaisIguais);
    }

    // Every order listed, streaming, and the product search opened beside it.
    Identificar(lista, dialogos, 0);
    caixaCliente->clear();
    inicioPeriodo->SetDateTime(QDateTime(hoje.addYears(-6), QTime(0, 0)));
    fimPeriodo->SetDateTime(FimPeriodoPadrao());
    const auto abrirPesquisa = [&dm] {
        const auto inicio = Relogio::now();
        TfrmPesquisaProduto janela;
        janela.SetConector(&dm.FDConnection);
        janela.Execute();
        // Until the first list is the grid's: the search runs on a thread of its own.
        while (janela.Pesquisando()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        return Ms(Relogio::now() - inicio);
    };
    std::vector<double> comLista, semLista;
    long antes = 0, maior = 0;
    bool inteira = true;
    for (int rodada = 0; rodada < kRodadas; ++rodada) {
        dm.zqVendas.Close();
        semLista.push_back(abrirPesquisa());
        lista.Atualizar();
        PrimeiraTela(*grade);
        if (rodada == 0) antes = ResidenteKb();
        comLista.push_back(abrirPesquisa());
        maior = std::max(maior, ResidenteKb());
        inteira = inteira && dm.zqVendas.RecordCount() == kBloco && Listadas(dm.zqVendas).front() == QByteArray::number(vendas);
        QCoreApplication::processEvents();
    }
    Linha("product search, list open", "open", Mediana(comLista), Mediana(semLista), inteira,
          QStringLiteral("list: %1 of %2 rows held; resident memory %3 kB with the list open, at most %4 kB with the search beside it")
              .arg(dm.zqVendas.RecordCount())
              .arg(vendas)
              .arg(antes)
              .arg(maior));
    std::printf("Every case under 3 times with the same rows: %s\n", gDentro ? "yes" : "no");

    // A stored order of 50 and one of 500 lines opened from the list, as the operator opens it:
    // its row, "Editar", until the order form shows it. The list and the form are the station's,
    // MDI children of the main window, and the list is rebuilt when it comes back.
    {
        lista.hide();
        // Kept, with its screens, until the program ends.
        auto *janelaPrincipal = new TMdiParentForm;
        janelaPrincipal->resize(1366, 740);
        MDI().SetFormPai(janelaPrincipal);
        janelaPrincipal->show();
        RegistrarTelasVendas();
        // The seller's operator logged in with the sale screens' rights, as at the station.
        const TUAExtraRights &extras = ua->ExtraRights();
        for (int i = 0; i < extras.Count(); ++i)
            ua->AddRightEX(operador, QStringLiteral("NERP"), extras.Items(i).CompName, extras.Items(i).FormName);
        if (ua->VerificaLogin(QStringLiteral("vendedor"), kSenhaVendedor) != lrAccepted) qFatal("the seller's operator should log in");
        SessaoPrograma().IdOperador = ua->CurrentUser().UserID;
        db.Exec(QStringLiteral("INSERT INTO id_contador (tabela, ultimo) VALUES ('vendas', %1) ON DUPLICATE KEY UPDATE ultimo = %1").arg(vendas));
        const qint32 vendedorPedidos = kClientes + 7;
        Promocoes(db, 500);
        struct TPedido {
            const char *nome;
            qint64 id;
        };
        const TPedido pedidos[] = {{"50 lines", GravarPedido(dm.FDConnection, 50, 7 + kVendedores * 3, vendedorPedidos)},
                                   {"500 lines", GravarPedido(dm.FDConnection, 500, 8 + kVendedores * 3, vendedorPedidos)}};
        // Every seller freed: the default period's orders of all of them.
        auto *listaMdi = MDI().CriaForm<TlstVendas>();
        if (!listaMdi || !QTest::qWaitForWindowExposed(listaMdi)) qFatal("the sales list should be open");
        auto *editar = listaMdi->findChild<QPushButton *>(QStringLiteral("BtnEdit"));
        const auto assentar = [] {
            for (int i = 0; i < 3; ++i) {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                QCoreApplication::processEvents();
            }
        };
        assentar();
        std::printf("%-30s %10s %10s %7s %10s\n", "Opening a stored order", "station", "direct", "ratio", "slowest");
        bool metas = true;
        for (const TPedido &pedido : pedidos) {
            std::vector<double> abrir, direto;
            bool iguais = true;
            int mostradas = 0;
            for (int rodada = 0; rodada < kRodadas; ++rodada) {
                // The list as the operator finds it again, on the order's row.
                if (!dm.zqVendas.Active() || !dm.zqVendas.Locate(QStringLiteral("idVenda"), Variant(pedido.id)))
                    qFatal("the order should be listed");
                assentar();
                auto inicio = Relogio::now();
                editar->click();
                auto *ficha = qobject_cast<TfmdVendas *>(MDI().FindForm(QStringLiteral("TfmdVendas")));
                if (!ficha || !QTest::qWaitForWindowExposed(ficha))
                    qFatal("the order form should be open (%s)",
                           qPrintable(dialogos.shownMessages.isEmpty() ? QStringLiteral("no message") : dialogos.shownMessages.last().text));
                PrimeiraTela(*ficha->findChild<TDBGridEx *>(QStringLiteral("DBGridEx")));
                QCoreApplication::processEvents();
                abrir.push_back(Ms(Relogio::now() - inicio));
                const TPedidoLido mostrado = Mostrado(*ficha);
                inicio = Relogio::now();
                const TPedidoLido lido = LerPedido(h, pedido.id);
                direto.push_back(Ms(Relogio::now() - inicio));
                iguais = iguais && mostrado.linhas == lido.linhas && mostrado.total == lido.total && !dialogos.shownMessages.size();
                mostradas = int(mostrado.linhas.size());
                ficha->findChild<QPushButton *>(QStringLiteral("BtnCancel"))->click();
                assentar();
                if (MDI().FindForm(QStringLiteral("TfmdVendas"))) qFatal("the order form should have closed");
            }
            const double mediana = Mediana(abrir), maior = *std::max_element(abrir.begin(), abrir.end());
            metas = metas && maior < 100 && iguais;
            std::printf("%-30s %10.2f %10.2f %7.2f %10.2f  %s, %d lines shown\n", pedido.nome, mediana, Mediana(direto),
                        mediana / Mediana(direto), maior, iguais ? "same rows" : "DIFFERENT", mostradas);
        }
        std::printf("Every opening under 100 ms with the same rows: %s\n", metas ? "yes" : "no");
    }
    dm.zqVendas.Close();
    mysql_close(h);
    return 0;
}
