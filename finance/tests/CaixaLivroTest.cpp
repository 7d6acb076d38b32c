/*
 * Checks the cash ledger of a register: the balance that may be withdrawn from it, transfers
 * between registers, expenses, and the lookup of entries by document. Each test seeds rows through
 * the fixture, calls the register object on its own connection and reads the table back through
 * that same connection. The transfer and expense calls leave their rows uncommitted, so the tests
 * read them there and then roll back. Counts taken with Contar come from another session and show
 * committed rows alone. The balance depends on an open shift and on the fixed clock, which is why
 * the set-up opens one for register 2.
 */
#include "finance/LivroCaixaBlo.h"
#include "finance/tests/CaixaFixture.h"

#include "platform/db/Connection.h"
#include "platform/os/Clock.h"
#include "platform/values/Exception.h"

class CaixaLivroTest : public CaixaTest {
protected:
    // Register 2's shift opened at 08:00; the clock stands at 18:00.
    void SetUp() override
    {
        // A fatal assertion in the base set-up only returns from that function, so the check after
        // it keeps this set-up from working on a fixture that is half built.
        CaixaTest::SetUp();
        if (HasFatalFailure()) return;
        Turno(2, 7, As(8));
    }
    // Returns the whole ledger as one string in insertion order, columns parted by | and rows by
    // "; ". The cast to DOUBLE drops trailing zeros, so 35.5000 reads 35.5. CONCAT_WS skips a NULL
    // column together with its separator but keeps an empty text, so "04||7" in an expected string
    // proves that historico is empty and not NULL.
    QString Livros(const QString &colunas = QStringLiteral("idCaixa, tipo, CAST(valor AS DOUBLE), codContasCaixa, codTipoPg, historico"))
    {
        return Conexao()
            .ExecSQLScalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', %1) ORDER BY idLivroCaixa SEPARATOR '; ') "
                                          "FROM livro_caixa")
                               .arg(colunas))
            .toString();
    }
};

// Takes the balance rules one at a time: each case puts a single entry in the ledger and states
// what it adds to the balance, first over all payment types and then for type 01 alone.
TEST_F(CaixaLivroTest, TheBalanceOfTheOpenShift)
{
    // Accounts 70 to 72 produced entries: 70 cancelled on its launch day, 71 cancelled but
    // launched the day before, 72 open.
    Db().Exec(QStringLiteral("INSERT INTO contas (idConta, status, dtLancamento) VALUES "
                             "(70, 'C', '2024-05-10 09:00:00'), (71, 'C', '2024-05-09 09:00:00'), (72, 'A', '2024-05-10 09:00:00')"));
    // The fields stand in the order of the arguments of Livro, which writes the entry; doc is the
    // id of the account that produced it, or empty.
    struct Linha {
        qint32 caixa;
        const char *tipo, *valor, *conta, *tipoPg;
        QDateTime quando;
        const char *historico, *doc;
    };
    struct Caso {
        const char *regra;
        Linha linha;
        const char *saldo;       // of all payment types
        const char *saldoDo01;   // of type 01 alone
    };
    const QDateTime nove = As(9);
    // The window runs from the opening to the present moment, both ends included: entries at
    // 08:00:00 and 18:00:00 count, those at 07:59:59 and 18:00:01 do not. For cancelled accounts
    // the launch day decides: the entry of account 70, launched on the entry's own day, drops out,
    // while that of 71, launched the day before, still counts its 15.
    const Caso casos[] = {
        {"money in on an ordinary account", {2, "C", "100", "1.1", "01", nove, "", ""}, "100", "100"},
        {"an expense", {2, "D", "30", "2.2", "01", nove, "", ""}, "-30", "-30"},
        {"a reversal takes a receipt back once", {2, "D", "20", "2.3", "01", nove, "", ""}, "-20", "-20"},
        {"a supply", {2, "C", "40", "1.2", "01", nove, "", ""}, "40", "40"},
        {"a D on the supply account leaves it as it was", {2, "D", "40", "1.2", "01", nove, "", ""}, "0", "0"},
        {"a withdrawal", {2, "D", "25", "2.1", "01", nove, "", ""}, "-25", "-25"},
        {"a count surplus", {2, "C", "3", "1.3", "01", nove, "", ""}, "3", "3"},
        {"a count shortage", {2, "D", "4", "2.4", "01", nove, "", ""}, "-4", "-4"},
        {"a payment with the customer's balance", {2, "C", "10", "1.1", "01", nove, "Venda [PgCred]", ""}, "0", "0"},
        {"the balance payment's entry", {2, "D", "10", "1.1", "01", nove, "Pagamento C/Saldo Conta: 5", ""}, "0", "0"},
        {"an account cancelled on the entry's day", {2, "C", "15", "1.1", "01", nove, "", "70"}, "0", "0"},
        {"an account cancelled, launched another day", {2, "C", "15", "1.1", "01", nove, "", "71"}, "15", "15"},
        {"an open account", {2, "C", "15", "1.1", "01", nove, "", "72"}, "15", "15"},
        {"at the opening itself", {2, "C", "7", "1.1", "01", As(8), "", ""}, "7", "7"},
        {"a second before the opening", {2, "C", "7", "1.1", "01", As(8).addSecs(-1), "", ""}, "0", "0"},
        {"at this moment", {2, "C", "7", "1.1", "01", Agora(), "", ""}, "7", "7"},
        {"a second from now", {2, "C", "7", "1.1", "01", Agora().addSecs(1), "", ""}, "0", "0"},
        {"another register", {1, "C", "7", "1.1", "01", nove, "", ""}, "0", "0"},
        {"another payment type", {2, "C", "7.7777", "1.1", "03", nove, "", ""}, "7.7777", "0"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        // Emptied for each case, so the balance comes from one entry and a wrong result points at
        // one rule.
        Db().Exec(QStringLiteral("DELETE FROM livro_caixa"));
        const Linha &l = c.linha;
        Livro(l.caixa, l.tipo, l.valor, QLatin1String(l.conta), QLatin1String(l.tipoPg), l.quando, QString::fromUtf8(l.historico),
              QLatin1String(l.doc));
        // An empty payment type means all types; the second argument is the register.
        EXPECT_EQ(Caixa().LimiteSangriaDespesa(QString(), 2), Money(c.saldo));
        EXPECT_EQ(Caixa().LimiteSangriaDespesa(QStringLiteral("01"), 2), Money(c.saldoDo01));
    }
    // A register without an open shift holds nothing, and says nothing.
    Livro(1, "C", "7", QStringLiteral("1.1"), QStringLiteral("01"), nove);
    EXPECT_EQ(Caixa().LimiteSangriaDespesa(QString(), 1), Currency());
    // The entry of 06:30 lies inside a shift that ran from 06:00 to 07:00. As that shift is
    // closed, the balance is still zero.
    Turno(3, 7, As(6), As(7));
    Livro(3, "C", "7", QStringLiteral("1.1"), QStringLiteral("01"), As(6, 30));
    EXPECT_EQ(Caixa().LimiteSangriaDespesa(QString(), 3), Currency());
    EXPECT_TRUE(fDialogos.shownMessages.isEmpty());
}

// With no payment type given, the transfer works out a balance for each type and moves only those
// above zero. The amount passed in does not limit it: 80 is asked for and 100 moves.
TEST_F(CaixaLivroTest, AWithdrawalOfAllTypesMovesEachPositiveBalance)
{
    Livro(2, "C", "100", QStringLiteral("1.1"), QStringLiteral("01"), As(9));
    Livro(2, "C", "20", QStringLiteral("1.1"), QStringLiteral("04"), As(9));
    Livro(2, "D", "40", QStringLiteral("2.2"), QStringLiteral("04"), As(10));  // 04 stands at -20
    // Type 01 stands at 100 and type 04 at 20 - 40 = -20, which makes 80 in total.
    const Currency total = Caixa().LimiteSangriaDespesa(QString(), 2);
    ASSERT_EQ(total, Money("80"));

    // Register 2 gives and register 3 receives, on behalf of operator 8.
    ASSERT_TRUE(Caixa().LancaSuprimentoSangria(ssSangria, QString(), total, 2, 3, 8, QStringLiteral("João"),
                                              QStringLiteral("- Todos")));
    // One type moved gives two entries: a D on the giving register under the withdrawal account
    // 2.1, then a C on the receiving one under the supply account 1.2. Type 04 gets none, because
    // it is negative.
    EXPECT_EQ(Livros(QStringLiteral("idCaixa, tipo, CAST(valor AS DOUBLE), codContasCaixa, codTipoPg, historico, caixa, dtLancamento")),
              QStringLiteral("2|C|100|1.1|01||7|2024-05-10 09:00:00; 2|C|20|1.1|04||7|2024-05-10 09:00:00; "
                             "2|D|40|2.2|04||7|2024-05-10 10:00:00; "
                             "2|D|100|2.1|01|Sangria do caixa - Destino [3]|8|2024-05-10 18:00:00; "
                             "3|C|100|1.2|01|Suprimento do caixa - Origem [2]|8|2024-05-10 18:00:00"));
    // The voucher shows what left the drawer, not the balance asked for.
    ASSERT_EQ(Caixa().Impressoes.size(), 1u);
    EXPECT_EQ(Caixa().Impressoes[0].Qual, QStringLiteral("Sangria 2>3"));
    EXPECT_EQ(Caixa().Impressoes[0].Valor, Money("100"));
    EXPECT_EQ(Caixa().Impressoes[0].Data, TDateTime::fromQDateTime(Agora()));
    // Type 01 is now 100 - 100 = 0, so the D just written already counts, although it is not
    // committed.
    EXPECT_EQ(Caixa().LimiteSangriaDespesa(QStringLiteral("01"), 2), Currency());
    // Drops the two transfer entries and leaves the three seeded ones, from which the second half
    // starts.
    Conexao().Rollback();

    // Nothing positive: nothing moved and nothing printed.
    Caixa().Impressoes.clear();
    // Leaves type 04 alone, at -20, so no type has a positive balance.
    Db().Exec(QStringLiteral("DELETE FROM livro_caixa WHERE codTipoPg = '01'"));
    // Having nothing to move is a success, not a refusal.
    ASSERT_TRUE(Caixa().LancaSuprimentoSangria(ssSangria, QString(), Money("-20"), 2, 3, 8, QString(), QString()));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM livro_caixa")), 2);
    EXPECT_EQ(Livros(QStringLiteral("tipo")), QStringLiteral("C; D"));
    EXPECT_TRUE(Caixa().Impressoes.empty());
    Conexao().Rollback();
}

// With a payment type given, the amount passed in is moved as it is. Register 3 holds no entries
// here and has no shift, and still gives 35.5, so this path does not check the giver's balance.
TEST_F(CaixaLivroTest, ASupplyOfOneTypeMovesTheAmountGiven)
{
    // Moves the clock off the fixture's 18:00, so the expected dtCadastro can only come from the
    // clock at the time of the call.
    Clock::SetFixed(As(12, 15));
    ASSERT_TRUE(Caixa().LancaSuprimentoSangria(ssSuprimento, QStringLiteral("01"), Money("35.5"), 3, 2, 7,
                                              QStringLiteral("Maria"), QStringLiteral("Dinheiro")));
    EXPECT_EQ(Livros(QStringLiteral("idCaixa, tipo, CAST(valor AS DOUBLE), codContasCaixa, codTipoPg, dtCadastro")),
              QStringLiteral("3|D|35.5|2.1|01|2024-05-10 12:15:00; 2|C|35.5|1.2|01|2024-05-10 12:15:00"));
    ASSERT_EQ(Caixa().Impressoes.size(), 1u);
    EXPECT_EQ(Caixa().Impressoes[0].Qual, QStringLiteral("Suprimento 3>2"));
    EXPECT_EQ(Caixa().Impressoes[0].Valor, Money("35.5"));
    EXPECT_TRUE(Caixa().Impressoes[0].EmTransacao);  // the caller commits
    // The other session sees no entry, since the transfer has not been committed.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM livro_caixa")), 0);
    Conexao().Rollback();

    // Both accounts are set again on each pass and then one is emptied, so exactly one is missing.
    // The call is a withdrawal both times, yet the supply account is required too, because a
    // transfer writes an entry under each.
    for (const char *chave : {"codContasCaixaSangria", "codContasCaixaSuprimento"}) {
        Config(QStringLiteral("codContasCaixaSangria"), QStringLiteral("2.1"));
        Config(QStringLiteral("codContasCaixaSuprimento"), QStringLiteral("1.2"));
        Config(QString::fromLatin1(chave), QString());
        fDialogos.QueueAnswer(mrOk);
        EXPECT_FALSE(Caixa().LancaSuprimentoSangria(ssSangria, QStringLiteral("01"), Money("1"), 2, 3, 7, QString(), QString()));
    }
    EXPECT_EQ(Mensagens(), (QStringList{QStringLiteral("Selecione o Cod. de Conta do Caixa para Sangria."),
                                        QStringLiteral("Selecione o Cod. de Conta do Caixa para Suprimento.")}));
    // A refusal must not leave a transaction open for the caller to end.
    EXPECT_FALSE(Conexao().InTransaction());
}

TEST_F(CaixaLivroTest, AnExpenseIsStoredWithItsDescriptionCutTo100)
{
    // 95 letters and the five of "ÇÃO12" make exactly 100 characters, and the rest must be cut. A
    // cut at 100 UTF-8 bytes would already stop after the "O", as Ç and Ã take two bytes each.
    const QString descricao = QString(95, QLatin1Char('x')) + QStringLiteral("ÇÃO12") + QString(30, QLatin1Char('y'));
    ASSERT_EQ(descricao.size(), 130);
    ASSERT_TRUE(Caixa().LancaDespesa(QStringLiteral("2.2"), QStringLiteral("01"), Money("12.34"), descricao, 2, 8,
                                    QStringLiteral("João"), QStringLiteral("Dinheiro")));
    EXPECT_EQ(Livros(QStringLiteral("idCaixa, tipo, CAST(valor AS DOUBLE), codContasCaixa, codTipoPg, caixa, dtLancamento")),
              QStringLiteral("2|D|12.34|2.2|01|8|2024-05-10 18:00:00"));
    EXPECT_EQ(Conexao().ExecSQLScalar(QStringLiteral("SELECT historico FROM livro_caixa")).toString(), descricao.left(100));
    ASSERT_EQ(Caixa().Impressoes.size(), 1u);
    // The voucher carries the full 130 characters; the cut applies to the stored historico.
    EXPECT_EQ(Caixa().Impressoes[0].Qual, QStringLiteral("Despesa ") + descricao);
    EXPECT_EQ(Caixa().LimiteSangriaDespesa(QString(), 2), Money("-12.34"));
    Conexao().Rollback();
}

// The search for "12" must not also return "123", and a quote in the text must reach the query as
// data. The doubled quote in the seed is SQL escaping: the stored text is 1'2.
TEST_F(CaixaLivroTest, SelectByCodGeradorMatchesTheWholeText)
{
    for (const char *doc : {"12", "123", "1''2"})
        Livro(2, "C", "1", QStringLiteral("1.1"), QStringLiteral("01"), As(9), QString(), QString::fromLatin1(doc));
    TLivroCaixaBlo blo(&Conexao());
    for (const char *doc : {"12", "1'2"}) {
        SCOPED_TRACE(doc);
        const auto r = blo.SelectByCodGerador(QString::fromLatin1(doc));
        ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
        ASSERT_EQ(r.Value->Count(), 1);
        EXPECT_EQ((*r.Value)[0]->DocGerador().Value(), QString::fromLatin1(doc));
    }
}
