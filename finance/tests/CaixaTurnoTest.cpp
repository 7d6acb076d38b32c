/*
 * Exercises the shift of a cash register: opening, closing, the check made before a register is
 * used, and the queries that read shifts. A shift is a row of entrada_operadores, and it is open
 * while dtHrSaida is NULL. Opening and closing commit their own work, so the tests can read the
 * result from another session. Refusals show up as dialogs, so a test queues its answers before
 * the calls and afterwards compares the messages in order. One test runs two separate stations to
 * show that an opening holds under concurrency.
 */
#include "finance/tests/CaixaFixture.h"
#include "finance/tests/Estacoes.h"

#include "platform/db/Connection.h"
#include "platform/os/Clock.h"

namespace {

// Which of the two texts appears depends on who asks: the first goes to the operator who already
// holds the shift, the second to another one, and it names the holder.
const QString kAberto = QStringLiteral("O Caixa \"1 - Caixa 1\" está aberto.");
const QString kAbertoParaMaria = QStringLiteral(
    "O Caixa \"1 - Caixa 1\" está aberto para operador \"7 - maria\", Execute o Fechamento para a troca de Operador.");

}  // namespace

class CaixaTurnoTest : public CaixaTest {
protected:
    // Counts through a session other than the one under test, so an uncommitted shift is not
    // included.
    int Turnos(qint32 caixa) { return Contar(QStringLiteral("SELECT COUNT(*) FROM entrada_operadores WHERE idCaixa = %1").arg(caixa)); }
    int Abertos(qint32 caixa)
    {
        return Contar(QStringLiteral("SELECT COUNT(*) FROM entrada_operadores WHERE idCaixa = %1 AND dtHrSaida IS NULL").arg(caixa));
    }
};

TEST_F(CaixaTurnoTest, OpeningReopeningAndClosingAShift)
{
    // The voucher runs inside the opening's unit: this connection sees the new shift, another
    // session does not yet.
    Caixa().AoImprimir = [this] {
        // Gives "own count/other session's count" at the moment of printing; the fixture keeps it
        // in Visto. "1/0" therefore means that the shift is written but not yet committed.
        return QStringLiteral("%1/%2").arg(Conexao().ExecSQLScalar(QStringLiteral(
                                               "SELECT COUNT(*) FROM entrada_operadores WHERE dtHrSaida IS NULL")).toInt64())
            .arg(Abertos(1));
    };
    ASSERT_TRUE(Caixa().AbrirCaixa(1, 7, true));
    // The opening ends its own transaction, unlike the ledger transfers, which leave the commit to
    // the caller.
    EXPECT_FALSE(Conexao().InTransaction());
    // The COALESCE calls are needed because CONCAT_WS skips NULL columns; without them a shift
    // without closing data would read as a shorter row instead of showing "-".
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT CONCAT_WS('|', idCaixa, idOprAbertura, dtHrEntrada, "
                                        "COALESCE(idOprFechamento, '-'), COALESCE(dtHrSaida, '-'), COALESCE(situacao, '-')) "
                                        "FROM entrada_operadores")),
              QStringLiteral("1|7|2024-05-10 18:00:00|-|-|-"));
    ASSERT_EQ(Caixa().Impressoes.size(), 1u);
    EXPECT_EQ(Caixa().Impressoes[0].Qual, QStringLiteral("Abertura 1"));
    EXPECT_TRUE(Caixa().Impressoes[0].EmTransacao);
    EXPECT_EQ(Caixa().Impressoes[0].Visto, QStringLiteral("1/0"));

    // Open already: the same operator is told so, another one is told to close first.
    fDialogos.QueueAnswer(mrOk);
    fDialogos.QueueAnswer(mrOk);
    EXPECT_FALSE(Caixa().AbrirCaixa(1, 7, true));
    EXPECT_FALSE(Caixa().AbrirCaixa(1, 8, true));
    // Operator 8 was refused, but the text names 7, who opened the shift.
    EXPECT_EQ(Mensagens(), (QStringList{kAberto, kAbertoParaMaria}));
    EXPECT_EQ(fDialogos.shownMessages[0].kind, DialogKind::Information);
    EXPECT_EQ(Turnos(1), 1);
    EXPECT_EQ(Caixa().Impressoes.size(), 1u);
    EXPECT_FALSE(Conexao().InTransaction());

    // From here the voucher records only what the other session sees, which shows whether the
    // close was committed before the report ran.
    Caixa().AoImprimir = [this] { return QString::number(Abertos(1)); };
    Clock::SetFixed(As(19));
    // Operator 8 closes the shift that 7 opened: closing is not tied to the opener.
    ASSERT_TRUE(Caixa().FecharCaixa(1, 8, true, false));
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT CONCAT_WS('|', idOprFechamento, dtHrSaida, COALESCE(situacao, '-')) "
                                        "FROM entrada_operadores")),
              QStringLiteral("8|2024-05-10 19:00:00|-"));
    ASSERT_EQ(Caixa().Impressoes.size(), 2u);
    // The report of the shift closed, once the close is committed.
    EXPECT_EQ(Caixa().Impressoes[1].Qual, QStringLiteral("Fechamento 0 ") + Db().Value(QStringLiteral("SELECT idEntradaOperador FROM entrada_operadores")));
    EXPECT_FALSE(Caixa().Impressoes[1].EmTransacao);
    EXPECT_EQ(Caixa().Impressoes[1].Visto, QStringLiteral("0"));

    // A closed register opens again, even for the operator who just closed it; with the
    // Scanntech integration on the close marks the shift "P".
    EXPECT_TRUE(Caixa().AbrirCaixa(1, 8, false));
    EXPECT_EQ(Turnos(1), 2);
    // The third argument selects the configuration section in which the key stands.
    Config(QStringLiteral("Ativado"), QStringLiteral("S"), QStringLiteral("Scanntech"));
    ASSERT_TRUE(Caixa().FecharCaixa(1, 8, false, false));
    // The first shift was closed before the integration was switched on and keeps its NULL, shown
    // as "-"; only the second gets "P".
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT GROUP_CONCAT(COALESCE(situacao, '-') ORDER BY idEntradaOperador) "
                                        "FROM entrada_operadores")),
              QStringLiteral("-,P"));
    EXPECT_EQ(Abertos(1), 0);
}

// Four calls that change nothing, each with its own message. The answers are queued up front and
// used in call order.
TEST_F(CaixaTurnoTest, RegistersThatCannotBeOpenedOrAreClosedAlready)
{
    fDialogos.QueueAnswer(mrOk);
    fDialogos.QueueAnswer(mrOk);
    fDialogos.QueueAnswer(mrOk);
    fDialogos.QueueAnswer(mrOk);
    EXPECT_FALSE(Caixa().AbrirCaixa(0, 7, false));
    EXPECT_FALSE(Caixa().AbrirCaixa(9, 7, false));  // no caixas row
    EXPECT_FALSE(Caixa().FecharCaixa(0, 7, false, true));
    // Closing a register that is already closed warns but returns true. Its message carries an
    // empty name, unlike the messages about an open register.
    EXPECT_TRUE(Caixa().FecharCaixa(1, 7, false, true));  // never opened
    EXPECT_EQ(Mensagens(), (QStringList{QStringLiteral("Caixa informado inválido."), QStringLiteral("O Caixa \"9\" não existe."),
                                        QStringLiteral("Caixa informado inválido."),
                                        QStringLiteral("O Caixa \"\" já está fechado.")}));
    EXPECT_EQ(fDialogos.shownMessages[1].kind, DialogKind::Error);
    EXPECT_EQ(fDialogos.shownMessages[3].kind, DialogKind::Warning);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM entrada_operadores")), 0);
    EXPECT_EQ(fBatimentos, 0);
    EXPECT_TRUE(Caixa().Impressoes.empty());
}

// The shift must be found even when its operator cannot be. If the opener's row were required,
// this register would look closed and a second shift could be opened on top of the first.
TEST_F(CaixaTurnoTest, AShiftWhoseOpenerRowIsGoneStillCountsAsOpen)
{
    Turno(1, 7, As(7), As(8));
    Turno(1, 99, As(9));  // operator 99 has no row
    fDialogos.QueueAnswer(mrOk);
    // The refusal takes the form meant for another operator, with an empty name where the opener's
    // would stand.
    EXPECT_FALSE(Caixa().AbrirCaixa(1, 7, false));
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("O Caixa \"1 - Caixa 1\" está aberto para operador \"\", "
                                                      "Execute o Fechamento para a troca de Operador.")});
    EXPECT_EQ(Turnos(1), 2);
    // With the control off, the state reads as open for any register, so it is switched on to make
    // the next checks mean something.
    Config(QStringLiteral("ControleDoCaixa"), QStringLiteral("S"));
    EXPECT_EQ(Caixa().SituacaoCaixa(1, -1), QStringLiteral("CAIXA ABERTO"));
    // Operator 7 is not the opener 99, so the register is blocked for him, while -1 above leaves
    // the opener out of the comparison.
    EXPECT_EQ(Caixa().SituacaoCaixa(1, 7), QStringLiteral("CAIXA BLOQUEADO"));
    // The second Turno call made row 2. The closed shift before it must not be the one returned.
    EXPECT_EQ(Caixa().GetIdEntradaOperador(1).Value, 2);
    EXPECT_EQ(Caixa().RetornaDtAbertura(1), TDateTime::fromQDateTime(As(9)));
}

// Starts the helper program once for operator 7 and once for 8, both opening register 1 at the
// same time. Either may win, so the test requires one success and one refusal without saying
// whose.
TEST_F(CaixaTurnoTest, TwoStationsOpeningAtOnceGetOneShiftAndOneRefusal)
{
    QStringList saidas;
    for (const QStringList &saida : CorrerEstacoes(Db(), QStringLiteral(NERP_ABERTURA_CONCORRENTE), {QStringLiteral("7"), QStringLiteral("8")}))
        saidas << saida.join(QLatin1Char('\n'));
    // Sorting makes the result independent of who finished first: the capital O of the refusal
    // comes before the small a of "aberto".
    saidas.sort();
    ASSERT_EQ(saidas.size(), 2);
    // Compares the refusal only up to the operator's name, because that depends on the winner.
    EXPECT_TRUE(saidas[0].startsWith(QStringLiteral("O Caixa \"1 - Caixa 1\" está aberto para operador ")) &&
                saidas[1] == QStringLiteral("aberto"))
        << saidas.join(QLatin1Char('\n')).toStdString();
    // The outputs alone could hide a second row, so the committed shifts are counted as well.
    EXPECT_EQ(Turnos(1), 1);
}

// Runs one table of situations through both calls, so that the state reported and the verdict of
// the check stay in step: in each row the check passes exactly when the state is CAIXA ABERTO.
TEST_F(CaixaTurnoTest, VerificarCaixaAndSituacaoCaixa)
{
    struct Caso {
        const char *regra;
        bool controle;
        qint32 caixa;
        // Besides -1, the value -2 stands for a shift that was opened and closed again; zero or
        // more is the age of an open shift in minutes.
        int minutosAberto;  // -1: never opened
        qint32 abridor;
        // The operator who asks. 0 is compared with the opener like any other id, -1 skips that
        // comparison, and -2 skips the time limit as well.
        qint32 operador;
        // Switches on the limit of 20 hours, 1200 minutes. Exactly 1200 still passes and 1201
        // blocks, so from the fixed 18:00 an opening at 22:00 the day before is accepted and one
        // at 21:59 is not.
        bool limite;
        bool passa;
        const char *situacao;
        const char *mensagem;  // shown by VerificarCaixa with ExibirMsg; empty: none
    };
    const Caso casos[] = {
        {"control off: any register passes, even 0", false, 0, -1, 7, 7, true, true, "CAIXA ABERTO", ""},
        {"control off: a closed register passes", false, 1, -1, 7, 7, true, true, "CAIXA ABERTO", ""},
        {"closed", true, 1, -1, 7, 7, false, false, "CAIXA FECHADO",
         "O Caixa \"1 - Caixa 1\" está fechado, por favor execute a abertura do caixa."},
        {"closed after a shift", true, 1, -2, 7, 7, false, false, "CAIXA FECHADO",
         "O Caixa \"1 - Caixa 1\" está fechado, por favor execute a abertura do caixa."},
        {"open for the operator", true, 1, 60, 7, 7, false, true, "CAIXA ABERTO", ""},
        {"another opener with operator 0", true, 1, 60, 7, 0, false, false, "CAIXA BLOQUEADO",
         "O Caixa \"1 - Caixa 1\" está aberto para operador \"7 - maria\", você não tem permissão."},
        {"another opener with operator 8", true, 1, 60, 7, 8, false, false, "CAIXA BLOQUEADO",
         "O Caixa \"1 - Caixa 1\" está aberto para operador \"7 - maria\", você não tem permissão."},
        {"operator -1 skips the opener", true, 1, 60, 7, -1, false, true, "CAIXA ABERTO", ""},
        {"1200 minutes still pass", true, 1, 1200, 7, -1, true, true, "CAIXA ABERTO", ""},
        {"1201 minutes block with operator -1", true, 1, 1201, 7, -1, true, false, "CAIXA BLOQUEADO",
         "O Caixa \"1 - Caixa 1\" está aberto a mais de 20 horas, por favor encerre o caixa e abra novamente."},
        {"1201 minutes pass without the limit", true, 1, 1201, 7, 7, false, true, "CAIXA ABERTO", ""},
        {"operator -2 skips the limit too", true, 1, 1201, 7, -2, true, true, "CAIXA ABERTO", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        Db().Exec(QStringLiteral("DELETE FROM entrada_operadores"));
        Config(QStringLiteral("ControleDoCaixa"), QLatin1String(c.controle ? "S" : "N"));
        Config(QStringLiteral("LimiteTempoCaixa"), QLatin1String(c.limite ? "S" : "N"));
        // A value of -1 matches neither branch and leaves the register without a shift.
        if (c.minutosAberto == -2) Turno(c.caixa, c.abridor, As(8), As(9));
        else if (c.minutosAberto >= 0) Turno(c.caixa, c.abridor, Agora().addSecs(-60 * c.minutosAberto));
        fDialogos.shownMessages.clear();
        EXPECT_EQ(Caixa().SituacaoCaixa(c.caixa, c.operador), QLatin1String(c.situacao));
        // The check runs first without messages and then with them; the verdict must be the same,
        // and the silent run must show nothing.
        EXPECT_EQ(Caixa().VerificarCaixa(c.caixa, c.operador, false), c.passa);
        EXPECT_TRUE(fDialogos.shownMessages.isEmpty());
        if (*c.mensagem) fDialogos.QueueAnswer(mrOk);
        EXPECT_EQ(Caixa().VerificarCaixa(c.caixa, c.operador, true), c.passa);
        EXPECT_EQ(Mensagens(), *c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList());
    }
}

// An unknown register reads as closed, without a message, when only its state is asked. The check
// has to look up the name, and that lookup reports the failure itself.
TEST_F(CaixaTurnoTest, AnUnknownRegisterFailsTheCheckWithItsOwnMessage)
{
    Config(QStringLiteral("ControleDoCaixa"), QStringLiteral("S"));
    EXPECT_EQ(Caixa().SituacaoCaixa(5, 7), QStringLiteral("CAIXA FECHADO"));
    EXPECT_TRUE(fDialogos.shownMessages.isEmpty());
    fDialogos.QueueAnswer(mrOk);
    fDialogos.QueueAnswer(mrOk);
    EXPECT_FALSE(Caixa().VerificarCaixa(5, 7, false));  // the name's message shows whatever ExibirMsg says
    // Register 0 fails here because the control is on; with it off, the same register passes.
    EXPECT_FALSE(Caixa().VerificarCaixa(0, -1, false));
    EXPECT_EQ(Mensagens(), (QStringList{QStringLiteral("O Caixa \"5\" não existe."), QStringLiteral("Caixa informado inválido.")}));
}

// The four shifts get ids 1 to 4 in the order written. Registers 1 and 2 are left open, register 3
// is closed, and register 9 has no shift at all.
TEST_F(CaixaTurnoTest, ShiftQueries)
{
    Turno(1, 7, As(6), As(7));
    Turno(1, 7, As(8));
    Turno(2, 8, As(9));
    Turno(3, 8, As(9), As(10));

    // Operator 0 counts all open shifts, here those of registers 1 and 2. Operator 8 has two
    // shifts, but only the one on register 2 is open.
    EXPECT_EQ(Caixa().GetQtdeCaixaAberto(0), 2);
    EXPECT_EQ(Caixa().GetQtdeCaixaAberto(8), 1);
    EXPECT_EQ(Caixa().GetIdEntradaOperador(3).Value, 4);  // closed shifts count too
    EXPECT_FALSE(Caixa().GetIdEntradaOperador(3).HasError);
    EXPECT_EQ(Caixa().RetornaDtAbertura(2), TDateTime::fromQDateTime(As(9)));
    fDialogos.QueueAnswer(mrOk);
    fDialogos.QueueAnswer(mrOk);
    // The opening time is given only for an open shift. Register 3 has had one, but it is closed,
    // so the answer is a zero date and a message.
    EXPECT_TRUE(Caixa().RetornaDtAbertura(3).IsZero());
    EXPECT_TRUE(Caixa().GetIdEntradaOperador(9).HasError);
    EXPECT_EQ(Mensagens(), (QStringList{QStringLiteral("O Caixa \"3 - Cofre\" está fechado, por favor execute a abertura do caixa."),
                                        QStringLiteral("O Caixa \"\" está fechado, por favor execute a abertura do caixa.")}));

    EXPECT_FALSE(Caixa().GetVendaEmAberto());
    // A sale must be both open ('A') and of type 'ESP' to count. Sale 1 meets only the second
    // condition and sale 2 only the first; sale 3 below meets both.
    Db().Exec(QStringLiteral("INSERT INTO vendas (idVenda, status, tipo) VALUES (1, 'F', 'ESP'), (2, 'A', 'NOR')"));
    EXPECT_FALSE(Caixa().GetVendaEmAberto());
    Db().Exec(QStringLiteral("INSERT INTO vendas (idVenda, status, tipo) VALUES (3, 'A', 'ESP')"));
    EXPECT_TRUE(Caixa().GetVendaEmAberto());

    // The sale's receipts were taken at register 2, whose shift is open.
    Db().Exec(QStringLiteral("INSERT INTO movimentacao (idMovimentacao, idVenda) VALUES (50, 3)"));
    Db().Exec(QStringLiteral("INSERT INTO contas (idConta, tpOrigem, idOrigem, idCaixa) VALUES (60, 'MOV', 50, 2)"));
    // The path goes from sale 3 to movement 50, from there to account 60 through its origin, and
    // on to register 2, whose shift opened at 09:00. Sale 1 has no movement, so it ends in a zero
    // date.
    const TReturnDateTime abertura = Caixa().GetDataHoraAbertura(3);
    EXPECT_FALSE(abertura.HasError);
    EXPECT_EQ(abertura.Value, TDateTime::fromQDateTime(As(9)));
    EXPECT_TRUE(Caixa().GetDataHoraAbertura(1).Value.IsZero());

    Db().Exec(QStringLiteral("INSERT INTO pessoas (idPessoa, razaoSocial, tpVendedor) VALUES (10, 'Vendedor', 'S'), (11, 'Cliente', 'N')"));
    // Both operators are linked to a person, but only person 10 is marked as a seller. The link
    // alone is not enough, so operator 7 gets an error.
    Db().Exec(QStringLiteral("INSERT INTO setores_por_operador (idOperador, idPessoa) VALUES (7, 11), (8, 10)"));
    EXPECT_EQ(Caixa().GetIdVendedorOperador(8).Value, 10);
    const TReturnInteger semVendedor = Caixa().GetIdVendedorOperador(7);
    EXPECT_TRUE(semVendedor.HasError);
    EXPECT_EQ(semVendedor.Mensage, QStringLiteral("Vendedor não atrelado a Usuário."));
}
