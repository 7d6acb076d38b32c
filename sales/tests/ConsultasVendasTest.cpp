/*
 * Runs the sales lookups and queries against rows inserted into a test database and compares the
 * ids or texts that come back. SetUp inserts the people, plans and variants the tests share, while
 * tests that need operators, orders or order lines insert those themselves first. Lookup templates
 * go through Listar, which fills in the search text and the parameters before opening the query.
 */
#include "sales/ConsultasVendas.h"

#include "foundation/BuscaSQL.h"
#include "foundation/tests/QtPrinters.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "test_support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// Customers 2 (active) and 3 (inactive), seller 10, beneficiary 20; plans 1 (active) and 2;
// two variants of product 7 and one of product 8.
class ConsultasVendasTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the inserts would run on a fixture that was not set up.
        if (HasFatalFailure()) return;
        Db().Exec("INSERT INTO pessoas (idPessoa, status, razaoSocial, nomeFantasia, tpCliente, tpVendedor, tpBeneficiario, pRT, pDesconto)"
                  " VALUES (2, 'A', 'Maria Souza', 'Maria', 'S', 'N', 'N', 0, 2.5), (3, 'I', 'Mariana Inativa', '', 'S', 'N', 'N', 0, 0),"
                  " (10, 'A', 'Carlos Vendedor', '', 'N', 'S', 'N', 0, 0), (20, 'A', 'Beatriz Arquiteta', '', 'N', 'N', 'S', 3.125, 0),"
                  " (21, 'A', '', '', 'N', 'N', 'S', 1, 0)");
        Db().Exec("INSERT INTO plano_vendas (idPlanoVenda, nome, ativo, entradaMin, descontoMax, acrescimoMax, intervalo) VALUES"
                  " (1, 'A vista', 'S', 100, 10, 10, ''), (2, 'Antigo', 'N', 0, 0, 0, '')");
        // Azul goes in before Amarelo, so the id order 71, 72 is the reverse of the name order and
        // a list sorted by id would be noticed.
        Db().Exec("INSERT INTO grade (idGrade, idProduto, nome) VALUES (71, 7, 'Azul'), (72, 7, 'Amarelo'), (81, 8, 'Azul')");
    }

    // The ids the template lists for a search, its placeholders filled as the lookup fills them.
    QList<qint64> Listar(const TModeloLista &modelo, const QString &busca)
    {
        TFDQuery q(&Conexao());
        // A search for Mari turns %% into %Mari%, and an empty search puts %% back, which as a
        // LIKE pattern matches any text that is not null.
        for (const QString &linha : modelo.SQL)
            q.SQL.Add(TrocarMarcadores(linha, {{QStringLiteral("%%"), QLatin1Char('%') + busca + QLatin1Char('%')}}));
        for (const auto &[nome, valor] : modelo.Parametros) q.ParamByName(nome).Value = valor;
        q.Open();
        q.FetchAll();
        QList<qint64> ids;
        for (; !q.Eof(); q.Next()) ids << q.FieldByName(QStringLiteral("ID")).AsInt64();
        q.Close();
        return ids;
    }
};

TEST_F(ConsultasVendasTest, EachLookupListsWhatItsSearchFindsAmongItsOwnRows)
{
    struct Caso {
        const char *regra;
        TModeloLista modelo;
        const char *busca;
        QList<qint64> ids;
    };
    // Mari is part of both Maria Souza and Mariana Inativa, so it is the inactive status that
    // keeps customer 3 out. The variants come as 72, 71 because Amarelo sorts before Azul, and 81
    // is left out as product 8's. Beneficiary 21 has an empty name and so comes before Beatriz,
    // 20.
    for (const Caso &c : {Caso{"active customers only", ModeloListaClientes(Conexao()), "Mari", {2}},
                          Caso{"customers searched by id", ModeloListaClientes(Conexao()), "2", {2}},
                          Caso{"sellers", ModeloListaVendedores(), "", {10}},
                          Caso{"active plans", ModeloListaPlanosVenda(), "", {1}},
                          Caso{"the product's variants, by name", ModeloListaGrades(7), "A", {72, 71}},
                          Caso{"beneficiaries, by name", ModeloListaBeneficiarios(), "", {21, 20}}}) {
        SCOPED_TRACE(c.regra);
        EXPECT_EQ(Listar(c.modelo, QString::fromUtf8(c.busca)), c.ids);
    }
}

TEST_F(ConsultasVendasTest, AnActivePlanIsTakenWithoutTheList)
{
    EXPECT_TRUE(PlanoVendaAtivo(Conexao(), 1));
    EXPECT_FALSE(PlanoVendaAtivo(Conexao(), 2));
    EXPECT_FALSE(PlanoVendaAtivo(Conexao(), 99));
}

TEST_F(ConsultasVendasTest, ABeneficiaryIsLoadedByIdWithHisPercentage)
{
    const std::optional<TBeneficiario> b = CarregarBeneficiario(Conexao(), 20);
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ(b->Id, 20);
    EXPECT_EQ(b->Nome, QStringLiteral("Beatriz Arquiteta"));
    EXPECT_EQ(b->PRT, *Currency::parse(QStringLiteral("3.125"), QLatin1Char('.')));
    // Id 2 is a customer, 21 a beneficiary with an empty name, and 99 and -1 match no row. The
    // lookup does list 21, so a listed id can still fail to load.
    for (qint64 id : {2, 21, 99, -1}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(CarregarBeneficiario(Conexao(), id).has_value()) << "not a beneficiary, no name, or no one";
    }
}

TEST_F(ConsultasVendasTest, TheOperatorsDefaultSellerIsTheSellerLinkedToHim)
{
    Db().Exec("INSERT INTO setores_por_operador (idOperador, idPessoa) VALUES (5, 10), (6, 2)");
    EXPECT_EQ(VendedorDoOperador(Conexao(), 5), std::optional<qint32>(10));
    EXPECT_EQ(VendedorDoOperador(Conexao(), 6), std::nullopt) << "linked to a customer, not a seller";
    EXPECT_EQ(VendedorDoOperador(Conexao(), 7), std::nullopt) << "linked to no one";
}

TEST_F(ConsultasVendasTest, TheLastPurchasesAreTheCustomersOtherOrdersOfTheProductLatestFirst)
{
    Db().Exec("INSERT INTO vendas (idVenda, dtVenda, status, idCliente, idPlanoVenda, tipoFrete, frete) VALUES"
              " (101, '2024-05-01', 'F', 2, 1, 0, 5), (102, '2024-06-01', 'A', 2, 1, 1, 0), (103, '2024-06-10', 'A', 2, 1, 1, 0),"
              " (104, '2024-06-05', 'F', 3, 1, 1, 0)");
    Db().Exec("INSERT INTO itens_vendas (idVendaItem, idVenda, idItem, idProduto, nome, un, qtde, valUn, vTotal, cancelado) VALUES"
              " (1, 101, 1, 7, 'x', 'UN', 1, 10, 10, 'N'), (2, 102, 1, 7, 'x', 'UN', 2, 10, 20, 'S'), (3, 103, 1, 7, 'x', 'UN', 3, 10, 30, 'N'),"
              " (4, 102, 2, 8, 'y', 'UN', 1, 5, 5, 'N'), (5, 104, 1, 7, 'x', 'UN', 1, 10, 10, 'N')");
    TFDQuery q(&Conexao());
    q.SQL.Assign(ConsultaUltimasCompras());
    q.ParamByName(QStringLiteral("idCliente")).AsInteger = 2;
    q.ParamByName(QStringLiteral("idProduto")).AsInt64 = 7;
    q.ParamByName(QStringLiteral("idVenda")).AsInt64 = 103;
    q.Open();
    q.FetchAll();
    QStringList linhas;
    for (; !q.Eof(); q.Next())
        linhas << q.FieldByName(QStringLiteral("ID Venda")).AsString() + QLatin1Char(' ') + q.FieldByName(QStringLiteral("Cancelado")).AsString() +
                      QLatin1Char(' ') + q.FieldByName(QStringLiteral("Situação")).AsString() + QLatin1Char(' ') +
                      q.FieldByName(QStringLiteral("Frete")).AsString();
    // Status A reads Aberto and F reads Finalizado. Freight type 1 with no amount gives CIF alone,
    // while type 0 with a freight of 5 gives FOB 5.0000.
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("102 Sim Aberto CIF"), QStringLiteral("101 Não Finalizado FOB 5.0000")}));
}

}  // namespace
