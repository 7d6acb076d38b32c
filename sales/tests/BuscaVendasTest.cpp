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

// Customers, sellers, plans and orders of two years; the period of the tests spans them all.
class BuscaVendasTest : public DbTest {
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

    TPedidoBusca Pedido(const QString &texto) const
    {
        TPedidoBusca p;
        p.Modelo = ConsultaBuscaVendas(fFiltro.CondicoesBusca());
        p.Texto = texto;
        return p;
    }
    QList<qint64> Listar(const QStringList &linhas)
    {
        TFDQuery q(&Conexao());
        q.SQL.Assign(linhas);
        QList<qint64> ids;
        for (q.Open(); !q.Eof(); q.Next()) ids << q.Fields()[0].GetAsInt64();
        return ids;
    }

    TFiltroVendas fFiltro;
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
        const std::optional<QStringList> restritas = RestringirBuscaVendas(Conexao(), fFiltro.CondicoesBusca(), pedido, linhas);
        EXPECT_EQ(restritas.has_value(), c.peloIndice);
        EXPECT_EQ(restritas ? Listar(*restritas) : doComando, doComando) << "the same rows as the statement, in its order";
        EXPECT_EQ(doComando, c.pedidos);

        TBuscaVendasEmEtapas etapas(fFiltro.CondicoesBusca());
        const std::optional<QStringList> primeiras = etapas.Primeiras(Conexao(), pedido, linhas);
        EXPECT_EQ(primeiras ? std::optional<Ids>(Listar(*primeiras)) : std::nullopt, c.primeiros);
        const std::optional<QStringList> todas = etapas.Restringir(Conexao(), pedido, linhas);
        EXPECT_EQ(todas, restritas) << "the second step's lines are those of the search in one";
    }
}

TEST_F(BuscaVendasTest, TheSellerTypeAndSituationStillKeepTheRowsAndManyMatchesLeaveTheStatementAsWritten)
{
    fFiltro.Vendedor = QStringLiteral("[10] Carlos");
    fFiltro.Situacao = 1;  // "Aberto"
    const TPedidoBusca pedido = Pedido(QStringLiteral("Maria"));
    const QStringList linhas = PreencherBusca(pedido);
    const std::optional<QStringList> restritas = RestringirBuscaVendas(Conexao(), fFiltro.CondicoesBusca(), pedido, linhas);
    ASSERT_TRUE(restritas);
    EXPECT_EQ(Listar(*restritas), QList<qint64>{1});

    // More customers than the indexes serve at once whose name holds the text.
    Db().Exec(QStringLiteral("INSERT INTO pessoas (idPessoa, razaoSocial, tpCliente) SELECT 1000 + seq, CONCAT('Maria ', seq), 'S'"
                             " FROM seq_1_to_%1")
                  .arg(kLimiteIdsBuscaVendas));
    EXPECT_EQ(RestringirBuscaVendas(Conexao(), fFiltro.CondicoesBusca(), pedido, linhas), std::nullopt);
}

}  // namespace
