/*
 * Runs TEstorno against accounts stored by the fixture and compares the account and cash-book rows
 * it leaves. Preparar fills the request, Estornar works in the shared connection's transaction,
 * and Conta10 and Entradas read the result through that same connection, before it is committed.
 * Ending the transaction is left to the caller: Rollback undoes the reversal, Commit shows it to
 * other sessions. Later tests add a second connection or a trigger to force lock waits and a
 * failed delete.
 */
#include "finance/Estorno.h"

#include "finance/tests/ContasFixture.h"
#include "platform/db/Connection.h"

#include <chrono>
#include <functional>
#include <thread>

namespace {

class EstornoTest : public ContasTest {
protected:
    // Register 2 differs from register 1, which Conta gives the account by default, so the
    // expected rows show that the cash-book entry takes the register of the reversal, not that of
    // the payment.
    void Preparar(TEstorno &e, qint64 idConta)
    {
        e.IdConta = idConta;
        e.Motivo = QStringLiteral("Devolução");
        e.DtEstorno = TDateTime::fromQDateTime(Agora());
        e.IdOperador = 8;
        e.IdCaixa = 2;
        e.CodContasCaixa = QStringLiteral("2.3");
    }
    QString Conta10()
    {
        return Linhas(QStringLiteral("status, caixaExtorno, motivoExtorno, dtExtorno, valMulta, valJuros, "
                                     "COALESCE(idCaixaBaixa, 'null'), COALESCE(dtBaixa, 'null'), valBaixa"),
                      QStringLiteral("contas"), QStringLiteral("idConta = 10"));
    }
    QString Entradas()
    {
        return Linhas(QStringLiteral("tipo, valor, codContasCaixa, idCaixa, caixa, docGerador, codTipoPg, dtLancamento, historico"),
                      QStringLiteral("livro_caixa"), QStringLiteral("1"), QStringLiteral("idLivroCaixa"));
    }
};

TEST_F(EstornoTest, AReversalUndoesThePaymentAndItsRemainder)
{
    struct Caso {
        const char *regra;
        const char *tipo;
        bool cancelar;
        const char *conta;
        const char *livro;
    };
    // The entry mirrors the account: kind C gives a D entry, D gives C, and no kind gives none. It
    // carries the 80 paid, register 2, operator 8, account 10 as its document, and the reason put
    // before the account's own text.
    const Caso casos[] = {
        {"a receivable goes back to open; the drawer pays the money out",
         "C", false, "A|8|Devolução|2024-05-10 18:00:00|0.0000|0.0000|null|null|0.0000",
         "D|80.0000|2.3|2|8|10|01|2024-05-10 18:00:00|ESTORNO: Devolução; Venda 55"},
        {"cancelled instead of reopened", "C", true, "C|8|Devolução|2024-05-10 18:00:00|0.0000|0.0000|null|null|0.0000",
         "D|80.0000|2.3|2|8|10|01|2024-05-10 18:00:00|ESTORNO: Devolução; Venda 55"},
        {"a payable's reversal puts the money back in", "D", false,
         "A|8|Devolução|2024-05-10 18:00:00|0.0000|0.0000|null|null|0.0000",
         "C|80.0000|2.3|2|8|10|01|2024-05-10 18:00:00|ESTORNO: Devolução; Venda 55"},
        {"an account of no kind gets an entry of no kind", "", false,
         "A|8|Devolução|2024-05-10 18:00:00|0.0000|0.0000|null|null|0.0000",
         "|80.0000|2.3|2|8|10|01|2024-05-10 18:00:00|ESTORNO: Devolução; Venda 55"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        // Conta commits through the fixture's session, so the Rollback below does not remove its
        // accounts; they would still be there for the next case.
        Db().Exec(QStringLiteral("DELETE FROM contas"));
        Conta(10, c.tipo, "P", "80");
        Conta(15, c.tipo, "A", "20", QStringLiteral("Restante RST:10"));
        Conta(16, c.tipo, "A", "20", QStringLiteral("Restante RST:101"));  // another account's remainder
        TEstorno e(Conexao());
        Preparar(e, 10);
        const TReturnBoolean r = e.Estornar(c.cancelar);
        EXPECT_FALSE(r.HasError) << r.Mensage.toStdString();
        EXPECT_TRUE(r.Value);
        EXPECT_EQ(Conta10(), QString::fromUtf8(c.conta));
        EXPECT_EQ(Entradas(), QString::fromUtf8(c.livro));
        // Account 15, the open remainder marked RST:10, is gone; 16 stays, because RST:101 must
        // not match a search for RST:10.
        EXPECT_EQ(Linhas(QStringLiteral("idConta"), QStringLiteral("contas"), QStringLiteral("1"), QStringLiteral("idConta")), "10;16");
        // Drops the cash-book entry and frees the locked rows, which the next case's DELETE from
        // another session would otherwise wait on.
        Conexao().Rollback();
    }
}

TEST_F(EstornoTest, RefusalsChangeNothing)
{
    // Accounts 15 and 16 are paid remainders of 10, with the marker at the end or the start of the
    // text; 17 belongs to 101 and must not appear in the message.
    Conta(10, "C", "P", "80");
    Conta(11, "C", "A", "50");
    Conta(15, "C", "P", "20", QStringLiteral("Restante RST:10"));
    Conta(16, "C", "P", "10", QStringLiteral("RST:10 de novo"));
    Conta(17, "C", "P", "10", QStringLiteral("RST:101"));
    struct Caso {
        qint64 id;
        const char *mensagem;
    };
    for (const Caso &c : {Caso{11, "Esta conta NÃO esta baixada, por tanto, não pode ser estornada."},
                          Caso{10, "Esta conta não pode ser estornada por que as contas a baixo estão vinculadas a ela e já foram "
                                   "baixadas.\r15\r16"},
                          Caso{99, "Conta não encontrada"}}) {
        SCOPED_TRACE(c.id);
        TEstorno e(Conexao());
        Preparar(e, c.id);
        const TReturnBoolean r = e.Estornar(false);
        EXPECT_TRUE(r.HasError);
        EXPECT_EQ(r.Mensage, QString::fromUtf8(c.mensagem));
    }
    EXPECT_EQ(Linhas(QStringLiteral("idConta, status"), QStringLiteral("contas"), QStringLiteral("1"), QStringLiteral("idConta")),
              "10|P;11|A;15|P;16|P;17|P");
    EXPECT_EQ(Entradas(), "");
}

// An account another station holds is not a missing one: the lock wait is told with the
// server's code and what to do, and once the other station is done the reversal goes through.
TEST_F(EstornoTest, AnAccountAnotherStationHoldsIsALockWaitNotAMissingAccount)
{
    Conta(10, "C", "P", "80");
    TFDConnection outra;
    FillParams(outra);
    outra.Open();
    outra.ExecSQLScalar(QStringLiteral("SELECT idConta FROM contas WHERE idConta = 10 FOR UPDATE"));
    // One second instead of the server's default of 50, so that the test does not sit through a
    // full wait.
    Conexao().ExecSQL(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
    TEstorno e(Conexao());
    Preparar(e, 10);
    const TReturnBoolean r = e.Estornar(false);
    EXPECT_TRUE(r.HasError);
    EXPECT_EQ(r.Mensage, QStringLiteral("contas: Lock wait timeout exceeded; try restarting transaction (1205)\r"
                                        "Outra estação está com estes registros em uso. Aguarde um instante e tente de novo."));
    EXPECT_EQ(Entradas(), "");
    outra.Rollback();
    // A lock wait timeout by default undoes just the statement, not the transaction, so the caller
    // rolls back before trying again on the same object.
    Conexao().Rollback();
    const TReturnBoolean depois = e.Estornar(false);
    EXPECT_FALSE(depois.HasError) << depois.Mensage.toStdString();
}

TEST_F(EstornoTest, ARemainderThatCannotBeDeletedFailsTheReversal)
{
    Conta(10, "C", "P", "80");
    Conta(15, "C", "A", "20", QStringLiteral("Restante RST:10"));
    // The trigger refuses any delete from contas; account 10 is only updated, so what fails is the
    // removal of remainder 15.
    Db().Exec(QStringLiteral("CREATE TRIGGER guarda BEFORE DELETE ON contas FOR EACH ROW "
                             "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'conta protegida'"));
    TEstorno e(Conexao());
    Preparar(e, 10);
    const TReturnBoolean r = e.Estornar(false);
    EXPECT_TRUE(r.HasError);
    EXPECT_TRUE(r.Mensage.contains("conta protegida")) << r.Mensage.toStdString();
}

TEST_F(EstornoTest, TwoStationsReversingOneAccountGiveOneReversal)
{
    Conta(10, "C", "P", "80");
    TEstorno primeira(Conexao());
    Preparar(primeira, 10);
    ASSERT_FALSE(primeira.Estornar(false).HasError);

    TFDConnection outra;
    FillParams(outra);
    outra.Open();
    const QString sessao = outra.ExecSQLScalar(QStringLiteral("SELECT CONNECTION_ID()")).toString();
    auto segunda = TReturnBoolean::Falha(QString());
    // Until the join the thread alone uses outra, and nothing here may return early: destroying a
    // joinable std::thread ends the program.
    std::thread estacao([&] {
        TEstorno e(outra);
        Preparar(e, 10);
        segunda = e.Estornar(false);
        outra.Commit();
    });
    // The second station waits on the account's row until the first one commits.
    bool esperou = false;
    for (int i = 0; i < 400 && !esperou; ++i) {
        esperou = Db().Value(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = %1 "
                                            "AND INFO LIKE '%FOR UPDATE%'").arg(sessao)) == QLatin1String("1");
        if (!esperou) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    // The commit must come before the join, or the thread would go on waiting for a row this
    // session holds.
    Conexao().Commit();
    estacao.join();
    EXPECT_TRUE(esperou);
    EXPECT_TRUE(segunda.HasError);
    EXPECT_EQ(segunda.Mensage, QStringLiteral("Esta conta NÃO esta baixada, por tanto, não pode ser estornada."));
    EXPECT_EQ(Gravadas(QStringLiteral("tipo, valor"), QStringLiteral("livro_caixa")), "D|80.0000");
}

}  // namespace
