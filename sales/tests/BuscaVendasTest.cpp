#include "sales/BuscaVendas.h"

#include "foundation/BuscaSQL.h"
#include "foundation/tests/QtPrinters.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "sales/FiltroVendas.h"
#include "test_support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

TEST(BuscaVendasPadrao, AColumnIsLeftOutOnlyWhenThePatternPlainlyCannotMatchItsText)
{
    const TTextoColuna inteiro{TTextoColuna::Inteiro, 0}, decimal{TTextoColuna::Decimal, 4}, data{TTextoColuna::Data, 0},
        hora{TTextoColuna::Hora, 0}, letra{TTextoColuna::Letras, 1}, tres{TTextoColuna::Letras, 3}, outra{};
    const std::pair<const char *, TTextoColuna> formas[] = {{"int", inteiro}, {"dec", decimal}, {"date", data}, {"time", hora},
                                                            {"char1", letra}, {"char3", tres}, {"other", outra}};
    struct Caso {
        const char *padrao;
        QStringList podem;  // the forms it could match
    };
    const QStringList todas{"int", "dec", "date", "time", "char1", "char3", "other"};
    const Caso casos[] = {
        {"%Maria%Souza%", {"other"}},
        {"%123%", {"int", "dec", "date", "time", "char3", "other"}},
        {"%4%", todas},
        {"%1234%", {"int", "dec", "date", "other"}},
        {"%12345%", {"int", "dec", "other"}},
        {"%12%345%", {"int", "dec", "date", "time", "other"}},
        {"%123.456.789-01%", {"other"}},
        {"%12.345.678/0001-90%", {"other"}},
        {"%2024-06-15%", {"date", "other"}},
        {"%10:30%", {"time", "other"}},
        {"%-5.25%", {"dec", "other"}},
        {"%NOR%", {"char3", "other"}},
        {"%F%", {"char1", "char3", "other"}},
        {"%__%", {"int", "dec", "date", "time", "char3", "other"}},
        {"%a%b%c%d%", {"other"}},
        // Outside printable ASCII a collation may see a digit or nothing at all.
        {"%\xEF\xBC\x91\xEF\xBC\x92%", todas},
        {"%Jo\xC3\xA3o%", {"char3", "other"}},
        {"%\\\\%", {"char1", "char3", "other"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.padrao);
        QStringList podem;
        for (const auto &[nome, forma] : formas)
            if (PadraoPodeCasar(QString::fromUtf8(c.padrao), forma)) podem << QLatin1String(nome);
        EXPECT_EQ(podem, c.podem);
    }

    // Digits in a row beyond the places after the point stand before it.
    EXPECT_EQ(CondicaoColuna("v.subtotal", decimal, "%12345%"), "(ABS(v.subtotal) >= 10000 AND v.subtotal LIKE '%12345%')");
    EXPECT_EQ(CondicaoColuna("v.subtotal", decimal, "%1234%"), "v.subtotal LIKE '%1234%'");
    EXPECT_EQ(CondicaoColuna("v.idVenda", inteiro, "%1%23%"), "(ABS(v.idVenda) >= 10 AND v.idVenda LIKE '%1%23%')");
    EXPECT_EQ(CondicaoColuna("v.dtVenda", data, "%12345%"), "");
    EXPECT_EQ(CondicaoColuna("v.x", outra, "%it's%"), "v.x LIKE '%it''s%'") << "quoted as every literal";
}

// The ids of the statements' rows, one statement after the other.
QList<qint64> IdsDasPartes(TFDConnection &conexao, const std::vector<QStringList> &partes)
{
    QList<qint64> ids;
    for (const QStringList &linhas : partes) {
        TFDQuery q(&conexao);
        q.SQL.Assign(linhas);
        for (q.Open(); !q.Eof(); q.Next()) ids << q.Fields()[0].GetAsInt64();
    }
    return ids;
}

class BuscaVendasBase : public DbTest {
protected:
    TPedidoBusca Pedido(const QString &texto) const
    {
        TPedidoBusca p;
        p.Modelo = ConsultaBuscaVendas(fFiltro.CondicoesBusca());
        p.Texto = texto;
        return p;
    }
    QList<qint64> Listar(const QStringList &linhas) { return IdsDasPartes(Conexao(), {linhas}); }
    QList<qint64> Listar(const std::vector<QStringList> &partes) { return IdsDasPartes(Conexao(), partes); }

    TFiltroVendas fFiltro;
};

// Customers, sellers, plans and orders of two years; the period of the tests spans them all.
class BuscaVendasTest : public BuscaVendasBase {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure()) return;
        Db().Exec("INSERT INTO pessoas (idPessoa, status, razaoSocial, cpfCnpj, tpCliente, tpVendedor) VALUES"
                  " (2, 'A', 'Maria Souza', '12345678901', 'S', 'N'), (3, 'A', 'Joana Prado', '123.456.789-01', 'S', 'N'),"
                  " (4, 'A', 'Construtora 123 Ltda', '12345678000190', 'S', 'N'), (5, 'A', 'José Conceição', '', 'S', 'N'),"
                  " (10, 'A', 'Carlos Vendedor', '', 'N', 'S'), (11, 'A', 'Paula Vendedora', '', 'N', 'S')");
        Db().Exec("INSERT INTO plano_vendas (idPlanoVenda, nome, ativo) VALUES (1, 'A vista', 'S'), (2, 'Cartão 3x', 'S')");
        // Order 4 holds 123 only in its total, 5 only in its subtotal; 7 has no customer.
        Db().Exec("INSERT INTO vendas (idVenda, dtVenda, hrVenda, tipo, status, idCliente, idVendedor, idPlanoVenda, qtdeParcelas,"
                  " subtotal, vDesconto, vEntrada, vParcela, vTotal) VALUES"
                  " (1, '2023-01-10', '09:00:00', 'NOR', 'A', 2, 10, 1, 0, 50, 0, 0, 0, 50),"
                  " (2, '2023-05-11', '10:30:00', 'PRE', 'F', 3, 10, 2, 3, 90, 0, 0, 30, 90),"
                  " (3, '2024-02-12', '11:45:00', 'NOR', 'C', 4, 11, 1, 0, 70, 0, 0, 0, 70),"
                  " (4, '2024-03-13', '12:00:00', 'PRE', 'R', 2, 11, 2, 2, 200, 77, 0, 61.5, 123),"
                  " (5, '2024-04-14', '13:15:00', 'NOR', 'A', 5, 10, 1, 0, 8123, 0, 0, 0, 8100),"
                  " (1234, '2024-05-15', '14:00:00', 'NOR', 'F', 5, 11, 2, 1, 40, 0, 0, 40, 40),"
                  " (7, '2024-06-14', '15:20:00', 'NOR', 'A', NULL, 10, NULL, 0, 60, 0, 0, 0, 60),"
                  " (8, '2024-06-15', '16:00:00', 'NOR', 'A', 3, 10, 1, 0, 123456.78, 0, 0, 0, 123456.78)");
        fFiltro.Inicio = QDateTime(QDate(2023, 1, 1), QTime(0, 0));
        fFiltro.Fim = QDateTime(QDate(2024, 6, 15), QTime(23, 59, 59));
    }
};

// In two steps the first lists what the indexes find at once (nothing: no first step, the whole
// comes as soon), some of the statement's rows in its order; the second, the statement's rows.
TEST_F(BuscaVendasTest, TheIndexedSearchListsTheStatementsRowsInItsOrder)
{
    using Ids = QList<qint64>;
    struct Caso {
        const char *texto;
        bool peloIndice;  // kept to ids found through the indexes
        Ids pedidos;
        std::optional<Ids> primeiros;
    };
    const Caso casos[] = {
        {"Maria", true, {1, 4}, std::nullopt},
        {"23456", true, {8}, Ids{}},                           // before the point of an amount only
        {"maria souza", true, {1, 4}, std::nullopt},
        {"Jose Conceicao", true, {5, 1234}, std::nullopt},
        {"123.456.789-01", true, {}, std::nullopt},            // a document: the statement searches no document column
        {"12.345.678/0001-90", true, {}, std::nullopt},
        {"12345678901", true, {}, Ids{}},
        {"1234", true, {8, 1234}, Ids{1234}},                  // an order number (and an amount's digits)
        {"0001234", true, {}, Ids{}},                          // leading zeros: no order's number
        {"123", true, {3, 4, 5, 8, 1234}, Ids{3}},             // in a name, a total, a subtotal and an order number
        {"Vendedora", true, {3, 4, 1234}, std::nullopt},       // the seller's name
        {"Cartão", true, {2, 4, 1234}, std::nullopt},          // the plan's name
        {"10:30", true, {2}, Ids{}},                           // only in the time
        {"2024-02", true, {3}, Ids{}},                         // only in the date
        {"61.5", true, {4}, Ids{}},                            // only in an instalment
        {"PRE", true, {2, 4}, Ids{}},                          // only in the type
        {"Xyzzy Nowhere", true, {}, std::nullopt},
        {"987654", true, {}, Ids{}},
        {"a_a", true, {2, 8}, Ids{2, 8}},                      // '_' is any one character: "Joana"
        {"", false, {1, 2, 3, 4, 5, 7, 8, 1234}, std::nullopt},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        const TPedidoBusca pedido = Pedido(QString::fromUtf8(c.texto));
        const QStringList linhas = PreencherBusca(pedido);
        const Ids doComando = Listar(linhas);
        const std::optional<std::vector<QStringList>> restritas = RestringirBuscaVendas(Conexao(), fFiltro.CondicoesBusca(), pedido, linhas);
        EXPECT_EQ(restritas.has_value(), c.peloIndice);
        EXPECT_EQ(restritas ? restritas->size() : 1u, 1u) << "few orders: one statement kept to their ids";
        EXPECT_EQ(restritas ? Listar(*restritas) : doComando, doComando) << "the same rows as the statement, in its order";
        EXPECT_EQ(doComando, c.pedidos);

        TBuscaVendasEmEtapas etapas(fFiltro.CondicoesBusca());
        const std::optional<QStringList> primeiras = etapas.Primeiras(Conexao(), pedido, linhas);
        EXPECT_EQ(primeiras ? std::optional<Ids>(Listar(*primeiras)) : std::nullopt, c.primeiros);
        const std::optional<std::vector<QStringList>> todas = etapas.Restringir(Conexao(), pedido, linhas);
        EXPECT_EQ(todas, restritas) << "the second step's lines are those of the search in one";
    }
}

// A year of orders numbered as they were made, twenty a day, a few weeks before and after the
// period; one order of the period numbered among the older ones, another far past the rest, and
// one of the past numbered among the period's. The customers: "Ana Silva n" (as many as the
// limit, an order each), "Ana Souza n" (one more, an order each), Joao Pereira (one more order in
// the period than the limit, and the one of the past) and Ana Maria Rara (the renumbered and the far
// orders, and one before the period).
class BuscaVendasMuitosTest : public BuscaVendasBase {
protected:
    static constexpr int kLimite = int(kLimiteIdsBuscaVendas);
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure()) return;
        Db().Exec(QStringLiteral("INSERT INTO pessoas (idPessoa, razaoSocial, tpCliente) VALUES (2, 'Ana Maria Rara', 'S'),"
                                 " (3, 'Joao Pereira', 'S'), (4, 'Outro Cliente', 'S')"));
        Db().Exec(QStringLiteral("INSERT INTO pessoas (idPessoa, razaoSocial, tpCliente)"
                                 " SELECT 10000 + seq, CONCAT('Ana Silva ', seq), 'S' FROM seq_1_to_%1"
                                 " UNION ALL SELECT 20000 + seq, CONCAT('Ana Souza ', seq), 'S' FROM seq_1_to_%2")
                      .arg(kLimite)
                      .arg(kLimite + 1));
        // Silva's orders from 1000, Souza's after them, then Pereira's; every other one Outro's.
        const int souza = 1000 + kLimite, pereira = souza + kLimite + 1, fim = pereira + kLimite + 2;
        Db().Exec(QStringLiteral("INSERT INTO vendas (idVenda, dtVenda, hrVenda, tipo, status, idCliente, idVendedor, subtotal, vTotal)"
                                 " SELECT seq, '2023-01-01' + INTERVAL seq DIV 20 DAY, '10:00:00', IF(seq MOD 2, 'NOR', 'PRE'),"
                                 " IF(seq MOD 3, 'A', 'F'), CASE WHEN seq >= 1000 AND seq < %1 THEN 9001 + seq"
                                 " WHEN seq >= %1 AND seq < %2 THEN 20001 + seq - %1 WHEN seq >= %2 AND seq < %3 THEN 3 ELSE 4 END,"
                                 " NULL, 10, 10 FROM seq_1_to_%4")
                      .arg(souza)
                      .arg(pereira)
                      .arg(fim)
                      .arg(fim + 400));
        Db().Exec(QStringLiteral("UPDATE vendas SET dtVenda = '2023-06-01', idCliente = 2 WHERE idVenda = 5"));
        Db().Exec(QStringLiteral("UPDATE vendas SET dtVenda = '2022-06-01' WHERE idVenda = %1").arg(pereira + 10));
        Db().Exec(QStringLiteral("UPDATE vendas SET idCliente = 2 WHERE idVenda = 100"));
        Db().Exec(QStringLiteral("INSERT INTO vendas (idVenda, dtVenda, hrVenda, tipo, status, idCliente, subtotal, vTotal)"
                                 " VALUES (%1, '2023-12-20', '10:00:00', 'NOR', 'A', 2, 10, 10)")
                      .arg(fim + 400 + 5 * kPrimeiraParteBuscaVendas));
        fFiltro.Inicio = QDateTime(QDate(2023, 2, 1), QTime(0, 0));
        fFiltro.Fim = QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59));
    }
};

// However many hold the text, the rows are the statement's, in its order: at the limit kept to
// the ids found, past it (more people, or more orders) the period a part at a time.
TEST_F(BuscaVendasMuitosTest, CommonAndRareNamesListTheStatementsRowsAtTheLimitAndPastIt)
{
    struct Caso {
        const char *texto;
        int situacao;     // index of the situation combo; 0 "Todos"
        bool pelasPartes; // past the limit: the period a part at a time
        int pedidos;      // how many orders the statement lists (-1: not counted)
    };
    const Caso casos[] = {
        {"Rara", 0, false, 2},                  // the renumbered order and the far one
        {"Silva", 0, false, kLimite},           // as many people and orders as the limit
        {"Souza", 0, true, kLimite + 1},        // one person more
        {"Pereira", 0, true, kLimite + 1},      // one order more
        {"Ana", 0, true, 2 * kLimite + 3},      // a common name
        {"Ana", 1, true, -1},                   // and only the open orders
        {"a", 0, true, -1},                     // a letter: in the names and the situation
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1, situation %2").arg(QLatin1String(c.texto)).arg(c.situacao).toStdString());
        fFiltro.Situacao = c.situacao;
        const TPedidoBusca pedido = Pedido(QString::fromUtf8(c.texto));
        const QStringList linhas = PreencherBusca(pedido);
        const QList<qint64> doComando = Listar(linhas);
        if (c.pedidos >= 0) {
            EXPECT_EQ(doComando.size(), c.pedidos);
        }
        const std::optional<std::vector<QStringList>> restritas = RestringirBuscaVendas(Conexao(), fFiltro.CondicoesBusca(), pedido, linhas);
        ASSERT_TRUE(restritas);
        EXPECT_EQ(restritas->size() > 1, c.pelasPartes);
        EXPECT_EQ(Listar(*restritas), doComando) << "the same rows as the statement, in its order";

        TBuscaVendasEmEtapas etapas(fFiltro.CondicoesBusca());
        const std::optional<QStringList> primeiras = etapas.Primeiras(Conexao(), pedido, linhas);
        if (c.pelasPartes) {
            EXPECT_EQ(primeiras, std::nullopt) << "the first part comes as soon";
        }
        EXPECT_EQ(etapas.Restringir(Conexao(), pedido, linhas), restritas);
    }

    // A period without orders, and one that holds every order (the table's ids bound them).
    fFiltro.Situacao = 0;
    for (const int ano : {2021, 2022}) {
        SCOPED_TRACE(ano);
        fFiltro.Inicio = QDateTime(QDate(ano, 1, 1), QTime(0, 0));
        fFiltro.Fim = QDateTime(QDate(ano == 2021 ? 2021 : 2024, 12, 31), QTime(23, 59, 59));
        const TPedidoBusca pedido = Pedido(QStringLiteral("a"));
        const QStringList linhas = PreencherBusca(pedido);
        const std::optional<std::vector<QStringList>> restritas = RestringirBuscaVendas(Conexao(), fFiltro.CondicoesBusca(), pedido, linhas);
        ASSERT_TRUE(restritas);
        EXPECT_EQ(Listar(*restritas), Listar(linhas));
        EXPECT_EQ(Listar(linhas).isEmpty(), ano == 2021);
    }
}

}  // namespace
