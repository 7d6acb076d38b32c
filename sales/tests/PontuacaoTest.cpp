/*
 * Checks the loyalty points stored in pontuacao_fidelidade: credits from sales, debits from
 * movements, and the balance drawn from both. The clock is fixed because the row dates and the
 * validity limit are derived from it. The write tests compare whole rows as the text that Linhas
 * builds, while the balance test inserts its own rows and checks which of them count.
 */
#include "platform/db/Connection.h"
#include "platform/os/Clock.h"
#include "sales/PontuacaoBlo.h"
#include "sales/tests/VendaTestes.h"
#include "test_support/TestDatabase.h"

namespace {

// Customers 2 (no own rate) and 3 (own rate 2); the clock at 15/03/2024.
class PontuacaoTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // tested here before the database is used.
        if (HasFatalFailure()) return;
        Clock::SetFixed(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
        Db().Exec(QStringLiteral("INSERT INTO pessoas (idPessoa, razaoSocial, PontosPorValorPago) VALUES (2, 'Maria', NULL), (3, 'Joao', 2)"));
    }
    void TearDown() override
    {
        Clock::Reset();
        DbTest::TearDown();
    }
    // CONCAT_WS skips NULL values, so the missing key is replaced by '-' to keep each field in its
    // place. Several rows are joined by commas, so a duplicate would show in the comparison.
    QString Linhas(const QString &where)
    {
        return Conexao()
            .ExecSQLScalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('/', idCliente, dtLancamento, tipo, pontos, "
                                          "IFNULL(idVenda, '-'), IFNULL(idMovimentacao, '-')) ORDER BY idPontuacao) "
                                          "FROM pontuacao_fidelidade WHERE ") +
                           where)
            .toString();
    }
};

TEST_F(PontuacaoTest, ACreditRoundsThePointsOfWhatWasPaid)
{
    // In the expected text a credit has type 1 and the last day of the clock's month, 31 March, as
    // its date.
    struct Caso {
        qint64 venda;
        qint32 cliente;
        const char *valor;
        const char *linha;
    } casos[] = {
        {1, 2, "153.49", "2/2024-03-31/1/153/1/-"},
        {2, 2, "153.50", "2/2024-03-31/1/154/2/-"},  // the half goes up after an odd digit
        {3, 2, "152.50", "2/2024-03-31/1/152/3/-"},  // and stays after an even one
        {4, 3, "10.00", "3/2024-03-31/1/30/4/-"},    // the customer's own rate of 2 triples it
    };
    TPontuacaoBlo blo(&Conexao());
    for (const Caso &c : casos) {
        const TReturnBoolean r = blo.AddCredito(c.venda, c.cliente, Money(c.valor));
        ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
        EXPECT_EQ(Linhas(QStringLiteral("idVenda = %1").arg(c.venda)), c.linha) << c.valor;
    }
}

TEST_F(PontuacaoTest, TheSameSaleKeepsOneCreditRow)
{
    TPontuacaoBlo blo(&Conexao());
    ASSERT_FALSE(blo.AddCredito(7, 2, Money("10.00")).HasError);
    // The second amount replaces the first: the row ends with 25 points, not 35.
    ASSERT_FALSE(blo.AddCredito(7, 2, Money("25.00")).HasError);
    EXPECT_EQ(Linhas(QStringLiteral("idVenda = 7")), "2/2024-03-31/1/25/7/-");
    ASSERT_FALSE(blo.AddDebito(40, 2, 5).HasError);
    ASSERT_FALSE(blo.AddDebito(40, 2, 8).HasError);
    // A debit has type 2 and the clock's own day, unlike the month end of a credit.
    EXPECT_EQ(Linhas(QStringLiteral("idMovimentacao = 40")), "2/2024-03-15/2/8/-/40");
    EXPECT_EQ(blo.SelectByIdVenda(7)->Pontos().Value(), 25);
    EXPECT_EQ(blo.SelectByIdVenda(999)->Pontos().Value(), 25);  // no row: the record stays
}

TEST_F(PontuacaoTest, TheBalanceCountsRowsWithinTheirValidityOfFinalisedSalesAndLiveMovements)
{
    TPontuacaoBlo blo(&Conexao());
    EXPECT_EQ(blo.GetValores(2).Credito, 0);
    EXPECT_EQ(blo.GetValores(2).Saldo, 0);
    // With no setting stored the validity is one month, counted back from 15 March.
    EXPECT_EQ(blo.LimiteValidade(), QDate(2024, 2, 15));
    Conexao().ExecSQL(QStringLiteral("INSERT INTO vendas (idVenda, status) VALUES (1, 'F'), (2, 'A'), (3, 'F')"));
    Conexao().ExecSQL(QStringLiteral("INSERT INTO movimentacao (idMovimentacao, stMov) VALUES (10, 'E'), (11, 'C')"));
    Conexao().ExecSQL(QStringLiteral(
        "INSERT INTO pontuacao_fidelidade VALUES (1, 2, '2024-02-28', 1, 100, 1, NULL), (2, 2, '2024-03-31', 1, 40, 2, NULL), "
        "(3, 2, '2024-01-31', 1, 70, 3, NULL), (4, 2, '2024-03-01', 2, 30, NULL, 10), (5, 2, '2024-03-01', 2, 9, NULL, 11), "
        "(6, 3, '2024-03-31', 1, 5, NULL, NULL)"));
    // Only rows 1 and 4 count. Sale 2 is not finalised, row 3 is dated before 15 February,
    // movement 11 has status C, and row 6 belongs to customer 3. That leaves 100 - 30 = 70.
    const TReturnPontuacaoValores v = blo.GetValores(2);
    EXPECT_EQ(v.Credito, 100);
    EXPECT_EQ(v.Debito, 30);
    EXPECT_EQ(v.Saldo, 70);
    Conexao().ExecSQL(QStringLiteral("INSERT INTO configuracoes VALUES ('CARTAOFIDELIDADE', 'VALIDADEPONTOS', '2')"));
    EXPECT_EQ(blo.GetValidadeMeses(), 2);
    // Two months move the limit back to 15 January, so the 70 points of 31 January join the 100.
    // The same object picks up the new setting.
    EXPECT_EQ(blo.GetValores(2).Credito, 170);
}

}  // namespace
