/*
 * Checks the instalment arithmetic and the credit and cash-book queries. The first tests need no
 * database: they set the inputs of TCalcularParcelamento, call CalcularComJurosComposto and
 * compare the fields it leaves, then test the rounding of FatorJurosComposto by itself. The others
 * use CreditoTest, which stores three persons with different credit limits and holds the clock at
 * 15/06/2024, the day against which due dates are judged; they insert rows through Db() and ask
 * the functions through Conexao().
 */
#include "finance/Financeiro.h"

#include "platform/os/Clock.h"
#include "test_support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// The text must be a valid number with a point for decimals: the parsed value is taken without a
// check.
Currency Money(const char *text) { return *Currency::parse(QString::fromLatin1(text), QLatin1Char('.')); }

}  // namespace

TEST(CalcularParcelamento, CompoundInterestTable)
{
    struct Caso {
        const char *regra, *capital, *entrada;
        bool comEntrada;
        const char *juros;
        qint32 qtde;
        const char *entradaFinal, *capitalParcelado, *valJuros, *parcela, *montante;
    };
    // The first row traced: 1000 less the entry of 200 leaves 800; times 1.0612 that is 848.96, of
    // which 48.96 is interest; a third is 282.9867 to four decimals; and 200 plus three
    // instalments gives 1048.9601. The total is built from the rounded instalment, so it may
    // differ from entry plus financed capital, as 99.9999 against 100 shows.
    const Caso casos[] = {
        {"worked example: factor 1.061208 kept as 1.0612", "1000", "200", true, "2", 3, "200", "848.96", "48.96",
         "282.9867", "1048.9601"},
        {"entry above the capital is cut to it", "1000", "1500", true, "2", 3, "1000", "0", "0", "0", "1000"},
        {"without an entry the entry becomes 0", "1000", "300", false, "2", 2, "0", "1040.4", "40.4", "520.2",
         "1040.4"},
        {"no instalments: factor 1, instalment untouched", "1000", "200", true, "2", 0, "200", "800", "0", "7",
         "1000"},
        {"no interest: the instalment's rounding shows in the total", "100", "0", true, "0", 3, "0", "100", "0",
         "33.3333", "99.9999"},
        {"twelve periods at 2 %: 1.268241... kept as 1.2682", "1000", "0", false, "2", 12, "0", "1268.2", "268.2",
         "105.6833", "1268.1996"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        TCalcularParcelamento calc;
        calc.Capital = Money(c.capital);
        calc.Entrada = Money(c.entrada);
        calc.ComEntrada = c.comEntrada;
        calc.PerJuros = Money(c.juros);
        calc.Quantidade = c.qtde;
        // A value no row's calculation would give, so the row with no instalments can show that
        // the field was left alone.
        calc.Parcela = Money("7");
        calc.CalcularComJurosComposto();
        EXPECT_EQ(calc.Entrada, Money(c.entradaFinal));
        EXPECT_EQ(calc.CapitalParcelado, Money(c.capitalParcelado));
        EXPECT_EQ(calc.ValJuros, Money(c.valJuros));
        EXPECT_EQ(calc.Parcela, Money(c.parcela));
        EXPECT_EQ(calc.Montante, Money(c.montante));
    }
}

TEST(CalcularParcelamento, FactorIsRoundedOnceFromTheExactPower)
{
    struct Caso {
        const char *regra, *juros;
        qint32 qtde;
        const char *fator;
    };
    // Rounding is to four decimals with ties to the even digit: 1.00005 gives 1.0000 and 1.00015
    // gives 1.0002. Such ties need exact decimal arithmetic, since neither number has an exact
    // double and could fall on either side.
    const Caso casos[] = {
        {"1.00005 sits on the tie: the even digit stays", "0.005", 1, "1"},
        {"1.00015 sits on the tie: the odd digit goes up", "0.015", 1, "1.0002"},
        {"1.005^2 = 1.010025: below the tie", "0.5", 2, "1.01"},
        {"1.0125^2 = 1.02515625: above the tie", "1.25", 2, "1.0252"},
        {"1.5^5 = 7.59375: tie, odd digit goes up", "50", 5, "7.5938"},
        {"1.1^24 = 9.8497326...", "10", 24, "9.8497"},
        {"a negative rate shrinks", "-10", 2, "0.81"},
        {"no count: factor 1", "2", 0, "1"},
        {"a negative count compounds nothing", "2", -3, "1"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        EXPECT_EQ(FatorJurosComposto(Money(c.juros), c.qtde), Money(c.fator));
    }
}

namespace {

class CreditoTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        Clock::SetFixed(QDateTime(QDate(2024, 6, 15), QTime(10, 0)));
        Db().Exec("INSERT INTO pessoas (idPessoa, razaoSocial, limiteCredito) VALUES"
                  " (1, 'Sem limite', 0), (2, 'Limite 500', 500), (3, 'Limite 1000', 1000)");
    }
    void TearDown() override
    {
        // The fixed time is shared by the whole process and would otherwise reach the tests that
        // run afterwards.
        Clock::Reset();
        DbTest::TearDown();
    }
    void Conta(int id, int pessoa, const char *tipo, const char *status, const char *valor, const char *vencimento)
    {
        // The last arg call fills four places at once, so a % inside one of its texts is not taken
        // for a place.
        Db().Exec(QStringLiteral("INSERT INTO contas (idConta, idPessoa, tipo, status, valor, dtVencimento) "
                                 "VALUES (%1, %2, '%3', '%4', %5, '%6')")
                      .arg(id)
                      .arg(pessoa)
                      .arg(QLatin1String(tipo), QLatin1String(status), QLatin1String(valor), QLatin1String(vencimento)));
    }
};

}  // namespace

TEST_F(CreditoTest, OverdueDebtsCountOpenAccountsDueBeforeToday)
{
    struct Caso {
        const char *regra, *tipo, *status, *vencimento;
        bool vencido;
    };
    const Caso casos[] = {
        {"open receivable due yesterday", "C", "A", "2024-06-14", true},
        {"open receivable due today is not overdue", "C", "A", "2024-06-15", false},
        {"open payable due yesterday counts too", "D", "A", "2024-06-14", true},
        {"paid account long overdue", "C", "P", "2024-01-01", false},
        {"cancelled account long overdue", "C", "C", "2024-01-01", false},
    };
    int id = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        Db().Exec("DELETE FROM contas");
        Conta(++id, 2, c.tipo, c.status, "10", c.vencimento);
        Conta(++id, 3, "C", "A", "10", "2024-06-01");  // another person's debt never counts
        EXPECT_EQ(PossuiDebitosVencidos(2, Conexao()), c.vencido);
    }
    EXPECT_FALSE(PossuiDebitosVencidos(99, Conexao()));
}

TEST_F(CreditoTest, AvailableCreditIsTheLimitMinusOpenReceivables)
{
    Conta(1, 1, "C", "A", "5000", "2024-07-01");
    Conta(2, 2, "C", "A", "400", "2024-07-01");
    Conta(3, 2, "C", "A", "250", "2024-08-01");
    Conta(4, 2, "D", "A", "1000", "2024-07-01");  // a payable uses no credit
    Conta(5, 2, "C", "P", "1000", "2024-05-01");  // nor a paid receivable
    Conta(6, 3, "C", "C", "1000", "2024-05-01");  // nor a cancelled one
    // A limit of 0 means no limit, told as 999999999 whatever is open; a person not on record gets
    // the same.
    EXPECT_EQ(GetCreditoDisponivel(1, Conexao()), Money("999999999"));
    // 500 less 400 and 250: the result goes below zero and is not cut to 0.
    EXPECT_EQ(GetCreditoDisponivel(2, Conexao()), Money("-150"));
    EXPECT_EQ(GetCreditoDisponivel(3, Conexao()), Money("1000"));
    EXPECT_EQ(GetCreditoDisponivel(99, Conexao()), Money("999999999"));
}

TEST_F(CreditoTest, CashBookAccountListsFilterByKindAndTransfer)
{
    // Inserted out of code order, so that the lists prove the sorting; account 9 has tipo S, takes
    // no postings and so appears in no list.
    Db().Exec("INSERT INTO contas_caixa (codContasCaixa, descricao, tipo, tipoLancamento, tpTransferencia) VALUES"
              " ('2', 'Sangria', 'L', 'D', 0), ('1', 'Suprimento', 'L', 'C', 0), ('3', 'Transferência', 'L', 'D', 1),"
              " ('9', 'Grupo', 'S', 'C', 0)");
    struct Caso {
        const char *regra, *tipo;
        quint8 transferencia;
        QStringList itens;
    };
    // The transfer argument is 0 for no filter, 1 for transfer accounts and 2 for the rest; an
    // empty kind likewise filters nothing.
    const Caso casos[] = {
        {"every account that takes postings, by code", "", 0,
         {"[1]  Suprimento", "[2]  Sangria", "[3]  Transferência"}},
        {"debits only", "D", 0, {"[2]  Sangria", "[3]  Transferência"}},
        {"transfer accounts only", "", 1, {"[3]  Transferência"}},
        {"no transfer accounts", "D", 2, {"[2]  Sangria"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        EXPECT_EQ(GetListaContasCaixa(QString::fromUtf8(c.tipo), c.transferencia, Conexao()), c.itens);
    }
    // The kind reaches the SQL quoted.
    EXPECT_TRUE(GetListaContasCaixa(QStringLiteral("D' OR '1'='1"), 0, Conexao()).isEmpty());
}
