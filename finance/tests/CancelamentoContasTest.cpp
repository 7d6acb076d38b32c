/*
 * Checks the cancellation of accounts, either all those of one origin or a single one with its
 * reason. An open account is cancelled directly. A paid one is either reversed, with an entry in
 * the cash ledger, or only listed to the user, depending on a flag. The set-up builds one movement
 * with an open, a paid and an already cancelled account, plus an account of another movement, and
 * the tests compare all accounts afterwards so that an unwanted change shows too. Refusals come
 * back as a result from the call by origin and as an exception from the call for one account.
 */
#include "finance/Financeiro.h"

#include "finance/tests/ContasFixture.h"
#include "platform/db/Connection.h"
#include "platform/values/Exception.h"

namespace {

class CancelamentoContasTest : public ContasTest {
protected:
    void SetUp() override
    {
        ContasTest::SetUp();
        if (HasFatalFailure()) return;
        // Movement 500: an open account, one paid on register 2, one cancelled before; movement
        // 501 stays out of it.
        Conta(10, "C", "A", "50");
        // Paid on register 2 while the session works on another one, so the register of the
        // reversal entry shows where it was taken from.
        Conta(11, "C", "P", "30", QStringLiteral("Venda 55"), 2);
        Conta(12, "C", "C", "20");
        // An old stamp and a reason of its own, so a second cancellation of account 12 would be
        // visible.
        Db().Exec(QStringLiteral("UPDATE contas SET dtCancelamento = '2024-05-01 08:00:00', motivoCancelamento = 'Antes' "
                                 "WHERE idConta = 12"));
        Conta(13, "C", "A", "40", QStringLiteral("Venda 56"), 1, QStringLiteral("MOV"), 501);
    }
    // One row per account. A stamp less than a minute old becomes "agora", an older one is printed
    // as it is, and NULL becomes "-".
    QString Contas()
    {
        // A cancellation of this test is stamped with the server's time.
        return Linhas(QStringLiteral("idConta, status, IF(dtCancelamento > NOW() - INTERVAL 1 MINUTE, 'agora', "
                                     "COALESCE(dtCancelamento, '-')), COALESCE(motivoCancelamento, '-')"),
                      QStringLiteral("contas"), QStringLiteral("1"), QStringLiteral("idConta"));
    }
    // The ids of the ledger entries; an empty string means that nothing was written.
    QString Entradas() { return Linhas(QStringLiteral("idLivroCaixa"), QStringLiteral("livro_caixa")); }
    TReturnBoolean Cancelar(bool listar, qint64 idOrigem = 500)
    {
        return CancelarContasPorOrigem(TTipoOrigem::Movimentacao, listar, idOrigem, fSessao, Conexao(), MostrarAviso);
    }
    // The tail of each expected account list: account 12 was cancelled earlier and 13 belongs to
    // movement 501, so neither may change.
    const QString Antes = QStringLiteral("12|C|2024-05-01 08:00:00|Antes;13|A|-|-");
};

TEST_F(CancelamentoContasTest, OpenAccountsAreCancelledAndPaidOnesReversed)
{
    const TReturnBoolean r = Cancelar(false);
    EXPECT_FALSE(r.HasError) << r.Mensage.toStdString();
    EXPECT_TRUE(r.Value);
    // Account 11 ends as C without a stamp or a reason, because the reversal sets its status and
    // not the direct cancellation. The reason of account 10 is an empty text, not NULL, or it
    // would read "-".
    EXPECT_EQ(Contas(), "10|C|agora|;11|C|-|-;" + Antes);
    EXPECT_EQ(Linhas(QStringLiteral("dtUltimaAlteracao = dtCancelamento"), QStringLiteral("contas"), QStringLiteral("idConta = 10")), "1");
    // The paid one through a reversal into cancellation, its entry on the register that took it.
    EXPECT_EQ(Linhas(QStringLiteral("caixaExtorno, motivoExtorno, valBaixa"), QStringLiteral("contas"), QStringLiteral("idConta = 11")),
              "7|Estorno da Conta.|0.0000");
    // The money goes back as a D of 30 under the reversal account 2.3, on register 2. Its time is
    // the fixed clock's 18:00, whereas the cancellation stamp is the server's.
    EXPECT_EQ(Linhas(QStringLiteral("tipo, valor, codContasCaixa, idCaixa, caixa, docGerador, dtLancamento"),
                     QStringLiteral("livro_caixa")),
              "D|30.0000|2.3|2|7|11|2024-05-10 18:00:00");
}

// With listing on, the paid account is shown to the user and stays paid. The call reports an error
// with an empty message, as the text went to the dialog, and the open account 10 is cancelled all
// the same.
TEST_F(CancelamentoContasTest, ListingLeavesPaidAccountsAndFails)
{
    fDialogos.QueueAnswer(ScriptedDialogs::PressEnter);
    const TReturnBoolean r = Cancelar(true);
    EXPECT_TRUE(r.HasError);
    EXPECT_EQ(r.Mensage, QString());
    EXPECT_EQ(Contas(), "10|C|agora|;11|P|-|-;" + Antes);
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Não foi Possível Cancelar essas Contas pois já foram Baixadas\r"
                                                      "Cód. Conta: 11 - Cliente: Maria Souza")});
    EXPECT_EQ(Entradas(), "");
}

// Each case takes away one precondition. The call must then fail in both modes and leave even the
// open account alone.
TEST_F(CancelamentoContasTest, RefusedBeforeReadingAnything)
{
    struct Caso {
        const char *regra;
        std::function<void()> prepara;
        const char *mostrado;
        const char *registrado;  // in the error log
    };
    const Caso casos[] = {
        {"no cash register on this workstation", [this] { fSessao.IdCaixa = 0; }, nullptr, nullptr},
        {"no reversal account", [this] { Config(QStringLiteral("codContaCaixaEstorno"), QString()); }, nullptr, nullptr},
        {"no operator", [this] { fSessao.IdOperador = 0; }, "Não Existe nenhum Operador Cadastrado!",
         "Não Existe nenhum Operador Cadastrado!"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        c.prepara();
        // One answer for each of the two passes below; a case without a dialog does not use them.
        fDialogos.QueueAnswer(ScriptedDialogs::PressEnter);
        fDialogos.QueueAnswer(ScriptedDialogs::PressEnter);
        for (const bool listar : {false, true}) {
            const TReturnBoolean r = Cancelar(listar);
            EXPECT_TRUE(r.HasError);
            // The refusal's reason follows the message, where there is one beyond it.
            EXPECT_EQ(r.Mensage, c.mostrado ? QStringLiteral("Erro ao Cancelar Conta\r") + QString::fromUtf8(c.mostrado)
                                            : QStringLiteral("Erro ao Cancelar Conta"));
        }
        EXPECT_EQ(Contas(), "10|A|-|-;11|P|-|-;" + Antes);
        const QStringList mostrados = c.mostrado ? QStringList(2, QString::fromUtf8(c.mostrado)) : QStringList();
        EXPECT_EQ(Mensagens(), mostrados);
        if (c.registrado) {
            EXPECT_TRUE(LogDeErros().contains(QString::fromUtf8(c.registrado)));
        }
        // Puts back everything a case may have broken, so the next one starts with a single
        // precondition missing.
        fDialogos.shownMessages.clear();
        fSessao.IdCaixa = 1;
        fSessao.IdOperador = 7;
        Config(QStringLiteral("codContaCaixaEstorno"), QStringLiteral("2.3"));
    }
}

TEST_F(CancelamentoContasTest, AFailedReversalIsReturnedAsItIs)
{
    // The text "RST:11" is what ties this paid account to account 11. It blocks the reversal of
    // 11, and the message names 14 as the obstacle.
    Conta(14, "C", "P", "5", QStringLiteral("Restante RST:11"));
    const TReturnBoolean r = Cancelar(false);
    EXPECT_TRUE(r.HasError);
    // The reversal's own text comes back without the "Erro ao Cancelar Conta" line that other
    // refusals begin with.
    EXPECT_EQ(r.Mensage, QStringLiteral("Esta conta não pode ser estornada por que as contas a baixo estão vinculadas a ela e já "
                                        "foram baixadas.\r14"));
}

TEST_F(CancelamentoContasTest, OneAccountWithItsReasonBound)
{
    // Quotes and a backslash would break a statement built by pasting text. All of them lie within
    // the first 50 characters, the part that is stored, so the comparison covers them.
    const QString motivo = QStringLiteral("Cliente O'Brien desistiu \"de novo\"; \\ DROP TABLE contas; -- e muito mais texto");
    CancelarConta(motivo, 10, fSessao, Conexao(), MostrarAviso);
    CancelarConta(motivo, 12, fSessao, Conexao(), MostrarAviso);  // already cancelled: kept as it was
    EXPECT_EQ(Contas(), "10|C|agora|" + motivo.left(50) + ";11|P|-|-;" + Antes);

    fSessao.IdOperador = 0;
    fDialogos.QueueAnswer(ScriptedDialogs::PressEnter);
    // The call for one account has no result to inspect: it shows the reason in a dialog and then
    // throws, with the same reason after the heading.
    try {
        CancelarConta(motivo, 11, fSessao, Conexao(), MostrarAviso);
        ADD_FAILURE() << "cancelled without an operator";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Erro ao Cancelar Conta\rNão Existe nenhum Operador Cadastrado!"));
    }
    ASSERT_EQ(fDialogos.shownMessages.size(), 1);
    EXPECT_TRUE(fDialogos.shownMessages[0].caption.startsWith("Cancelar Conta"));
    EXPECT_EQ(fDialogos.shownMessages[0].kind, DialogKind::Error);
    EXPECT_EQ(Linhas(QStringLiteral("status"), QStringLiteral("contas"), QStringLiteral("idConta = 11")), "P");
}

}  // namespace
