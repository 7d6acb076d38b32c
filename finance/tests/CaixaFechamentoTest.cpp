/*
 * Runs the closing of a cash register against a real database and checks the cash book, the shift
 * row, the dialogs and the recorded printouts. The work goes through the register object on one
 * connection, while the checks mostly read through the fixture's own session, which sees only what
 * is committed. That split is how the tests tell stored rows from rows still pending in a unit of
 * work. Each test first scripts the counted values and dialog answers, then calls the close or one
 * of its steps. Other tests cover a failing update, a unit already open, cancelled dialogs and two
 * stations racing.
 */
#include "finance/tests/CaixaFixture.h"
#include "finance/tests/Estacoes.h"

#include "finance/MovimentoCaixa.h"
#include "finance/TurnoCaixa.h"
#include "platform/db/Connection.h"
#include "platform/os/Clock.h"
#include "platform/values/Exception.h"


class CaixaFechamentoTest : public CaixaTest {
protected:
    // Register 2 open since 08:00 with money of its own; the workstation works at register 1,
    // whose drawer is empty.
    void SetUp() override
    {
        CaixaTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the inserts below would run on a fixture that is not ready.
        if (HasFatalFailure()) return;
        Turno(1, 8, As(8));
        Turno(2, 7, As(8));
        // These two rows give register 2 a system total of 150: 100 in type 01 and 50 in type 03.
        // The amounts expected in the tests derive from them.
        Livro(2, "C", "100", QStringLiteral("1.1"), QStringLiteral("01"), As(9));
        Livro(2, "C", "50", QStringLiteral("1.1"), QStringLiteral("03"), As(10));
        Config(QStringLiteral("InformarMotivoDiferenca"), QStringLiteral("S"));
    }
    // Lists the committed cash-book rows in key order, leaving out the seeded 100 on account 1.1.
    // The seeded 50 stays, so an untouched book reads "2|C|50|1.1|03". A withdrawal of 100 still
    // shows, because its accounts are not 1.1. The cast to DOUBLE drops trailing zeros, which
    // keeps the expected text short.
    QString Livros()
    {
        return Db().Value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', idCaixa, tipo, CAST(valor AS DOUBLE), codContasCaixa, codTipoPg) "
                                         "ORDER BY idLivroCaixa SEPARATOR '; ') FROM livro_caixa WHERE valor <> 100 OR "
                                         "codContasCaixa <> '1.1'"));
    }
    // True for exactly one shift without an exit time; a register with none, or with two by
    // mistake, counts as not open.
    bool Aberto(qint32 caixa)
    {
        return Contar(QStringLiteral("SELECT COUNT(*) FROM entrada_operadores WHERE idCaixa = %1 AND dtHrSaida IS NULL").arg(caixa)) == 1;
    }
};

TEST_F(CaixaFechamentoTest, TheCloseCountsAndEmptiesTheRegisterItCloses)
{
    // The system holds 50 for type 03, so counting 45 makes a shortage of 5. The withdrawal must
    // then ask for 100 + 45 = 145, not 150.
    fContagem[QStringLiteral("03")] = {Money("45"), QStringLiteral("troco errado")};
    Caixa().AoImprimir = [this] { return Livros(); };  // what other stations see while printing
    fDialogos.QueueAnswer(mrOk);  // "realize a sangria"
    ASSERT_TRUE(Caixa().FecharCaixa(2, 7, true, true));

    EXPECT_EQ(fBatimentos, 1);
    ASSERT_EQ(fSangrias.size(), 1u);
    EXPECT_EQ(fSangrias[0].CaixaOrigem, 2);
    EXPECT_EQ(fSangrias[0].ValorTotal, Money("145"));
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Por favor, realize a sangria para executar o fechamento.")});
    // The shortage of the count, then one pair per payment type that has money.
    EXPECT_EQ(Livros(), QStringLiteral("2|C|50|1.1|03; 2|D|5|2.4|03; 2|D|100|2.1|01; 3|C|100|1.2|01; 2|D|45|2.1|03; 3|C|45|1.2|03"));
    // The typed reason is stored in capitals behind a fixed prefix.
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT historico FROM livro_caixa WHERE codContasCaixa = '2.4'")),
              QStringLiteral("Batimento Caixa: TROCO ERRADO"));
    EXPECT_FALSE(Aberto(2));
    // The session works at register 1, so this shows that the close follows its register argument
    // and not the workstation's.
    EXPECT_TRUE(Aberto(1));
    ASSERT_EQ(Caixa().Impressoes.size(), 2u);
    // The withdrawal voucher and the report of the shift closed print once the close's one unit
    // is committed: every station sees what they show.
    const QString turno = Db().Value(QStringLiteral("SELECT idEntradaOperador FROM entrada_operadores WHERE idCaixa = 2"));
    EXPECT_EQ(Caixa().Impressoes[0].Qual, QStringLiteral("Sangria 2>3"));
    EXPECT_EQ(Caixa().Impressoes[0].Valor, Money("145"));
    EXPECT_FALSE(Caixa().Impressoes[0].EmTransacao);
    // Visto was read through the other session at the moment of printing. Had the voucher printed
    // before the commit, the shortage and the withdrawal pairs would be absent from it.
    EXPECT_EQ(Caixa().Impressoes[0].Visto, Livros());
    // The report is asked for with register 0 and the shift's key, so the key is what identifies
    // the shift.
    EXPECT_EQ(Caixa().Impressoes[1].Qual, QStringLiteral("Fechamento 0 ") + turno);
    EXPECT_FALSE(Caixa().Impressoes[1].EmTransacao);
    // Nothing is left to withdraw: 150 - 5 - 145 = 0.
    EXPECT_EQ(Caixa().LimiteSangriaDespesa(QString(), 2), Currency());
}

TEST_F(CaixaFechamentoTest, WithoutVerificationsTheCloseAsksNothing)
{
    // This note is inside the shift and unissued, and its account is on register 2, so it would be
    // announced if the check ran. Without it, the empty fAvisos below would prove nothing.
    Db().Exec(QStringLiteral("INSERT INTO movimentacao (idMovimentacao, tpNota, stMov, dtEmissao, hrEmissao) "
                             "VALUES (50, 'NFCe', 'M', '2024-05-10', '09:30:00')"));
    Db().Exec(QStringLiteral("INSERT INTO contas (idConta, tpOrigem, idOrigem, status, idCaixa) VALUES (60, 'MOV', 50, 'A', 2)"));
    ASSERT_TRUE(Caixa().FecharCaixa(2, 7, false, false));
    EXPECT_EQ(fBatimentos, 0);
    EXPECT_TRUE(fSangrias.empty());
    EXPECT_TRUE(fAvisos.isEmpty());
    EXPECT_TRUE(Mensagens().isEmpty());
    EXPECT_FALSE(Aberto(2));
}

TEST_F(CaixaFechamentoTest, PendingNfceOfTheShiftAreAnnounced)
{
    struct Nota {
        qint64 id;
        const char *tpNota, *stMov, *hora, *status, *historico;
        qint32 caixa;
    };
    // Each row after the first two changes one condition of a pending note, so a filter that was
    // dropped would raise the announced count above 2. The pair 08:00:00 and 07:59:59 fixes the
    // lower bound as inclusive.
    const Nota notas[] = {
        {50, "NFCe", "M", "09:30:00", "A", "", 2},    // pending
        {51, "NFCe", "M", "08:00:00", "P", "", 2},    // at the opening: pending
        {52, "NFCe", "E", "09:30:00", "A", "", 2},    // issued
        {53, "NFe", "M", "09:30:00", "A", "", 2},     // another kind
        {54, "NFCe", "M", "07:59:59", "A", "", 2},    // before the shift
        {55, "NFCe", "M", "09:30:00", "C", "", 2},    // cancelled account
        {56, "NFCe", "M", "09:30:00", "A", "RST:12", 2},  // linked to another account
        {57, "NFCe", "M", "09:30:00", "A", "", 1},    // another register
    };
    for (const Nota &n : notas) {
        Db().Exec(QStringLiteral("INSERT INTO movimentacao (idMovimentacao, tpNota, stMov, dtEmissao, hrEmissao) "
                                 "VALUES (%1, '%2', '%3', '2024-05-10', '%4')")
                      .arg(n.id)
                      .arg(QLatin1String(n.tpNota), QLatin1String(n.stMov), QLatin1String(n.hora)));
        // The account key is the note's key plus 100, so note 50 gets account 150, and idOrigem is
        // what ties the two together.
        Db().Exec(QStringLiteral("INSERT INTO contas (idConta, tpOrigem, idOrigem, status, historico, idCaixa) "
                                 "VALUES (%1, 'MOV', %2, '%3', '%4', %5)")
                      .arg(n.id + 100)
                      .arg(n.id)
                      .arg(QLatin1String(n.status), QLatin1String(n.historico))
                      .arg(n.caixa));
    }
    Caixa().VerificarNFCePendentes(2, TDateTime::fromQDateTime(As(8)), TDateTime::fromQDateTime(Agora()));
    EXPECT_EQ(fAvisos, QStringList{QStringLiteral("foram detectadas 2 NFCe's em aberto, por favor vá em Estoque >> Saída no "
                                                  "Estoque e emita manualmente essas NFCe's.")});
    // Starting at 10:00 leaves both pending notes, of 09:30 and 08:00, outside the period. With
    // none found there must be no notice at all, not one that says 0.
    fAvisos.clear();
    Caixa().VerificarNFCePendentes(2, TDateTime::fromQDateTime(As(10)), TDateTime::fromQDateTime(Agora()));
    EXPECT_TRUE(fAvisos.isEmpty());
}

TEST_F(CaixaFechamentoTest, AForeignOpenUnitIsRefusedAndLeftAsItWas)
{
    // This insert leaves a transaction open on the register's connection, as the next assertion
    // confirms. It stands for work begun by someone else.
    Conexao().ExecSQL(QStringLiteral("INSERT INTO configuracoes VALUES ('OUTRA', 'TELA', 'x')"));
    ASSERT_TRUE(Conexao().InTransaction());
    // Builds the expected message: the name of the refusing method, a carriage return, then the
    // text common to both operations.
    const auto recusa = [](const char *operacao) {
        return QStringLiteral("TControleCaixa.%1\rExiste uma transação em aberto na conexão; conclua-a antes de continuar.")
            .arg(QLatin1String(operacao));
    };
    try {
        Caixa().AbrirCaixa(3, 7, false);
        // Reached only if no exception came. It is needed because a call that simply returned
        // would otherwise pass, and being non-fatal it lets the later checks run.
        ADD_FAILURE() << "opened inside another unit";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), recusa("AbrirCaixa"));
    }
    try {
        Caixa().FecharCaixa(2, 7, false, true);
        ADD_FAILURE() << "closed inside another unit";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), recusa("FecharCaixa"));
    }
    EXPECT_TRUE(Conexao().InTransaction());
    // The register's connection sees the row and the fixture's session does not, so the refusals
    // neither rolled the foreign unit back nor committed it.
    EXPECT_EQ(Conexao().ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM configuracoes WHERE grupo = 'OUTRA'")).toInt64(), 1);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM configuracoes WHERE grupo = 'OUTRA'")), 0);
    EXPECT_TRUE(Aberto(2));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM entrada_operadores WHERE idCaixa = 3")), 0);
    EXPECT_EQ(fBatimentos, 0);
    Conexao().Rollback();
}

TEST_F(CaixaFechamentoTest, AFailedShiftUpdateLeavesNothingStoredOrPrinted)
{
    // The trigger rejects updates of shifts but not inserts, so the close fails when it writes the
    // exit, after the count and the withdrawal have done their work.
    Db().Exec(QStringLiteral("CREATE TRIGGER fechamento_recusado BEFORE UPDATE ON entrada_operadores FOR EACH ROW "
                             "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'turno travado'"));
    // Counting 90 against 100 would store a shortage of 10, which gives the rollback a count row
    // to undo as well as the withdrawal.
    fContagem[QStringLiteral("01")] = {Money("90"), QStringLiteral("falta")};
    fDialogos.QueueAnswer(mrOk);
    try {
        Caixa().FecharCaixa(2, 7, true, true);
        ADD_FAILURE() << "closed despite the trigger";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("TControleCaixa.FecharCaixa\r"))) << e.Message().toStdString();
        // Only the trigger's text is searched for, as the rest of the message is the database
        // layer's own wording.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("turno travado")));
    }
    EXPECT_FALSE(Conexao().InTransaction());
    // The count and the withdrawal went with the close, and no voucher shows them.
    EXPECT_EQ(Livros(), QStringLiteral("2|C|50|1.1|03"));
    EXPECT_TRUE(Aberto(2));
    EXPECT_TRUE(Caixa().Impressoes.empty());

    // Once the shift can be written, a retry counts and withdraws again, all in one unit.
    Db().Exec(QStringLiteral("DROP TRIGGER fechamento_recusado"));
    // With no scripted count, each type is reported at its system value. The retry therefore
    // writes no shortage and withdraws the full 100 + 50 = 150.
    fContagem.clear();
    fDialogos.QueueAnswer(mrOk);
    ASSERT_TRUE(Caixa().FecharCaixa(2, 7, true, true));
    // One count from the failed attempt and one from the retry: the first result is not reused,
    // since its rows were rolled back.
    EXPECT_EQ(fBatimentos, 2);
    EXPECT_EQ(fSangrias.size(), 2u);
    EXPECT_EQ(Livros(), QStringLiteral("2|C|50|1.1|03; 2|D|100|2.1|01; 3|C|100|1.2|01; 2|D|50|2.1|03; 3|C|50|1.2|03"));
    EXPECT_FALSE(Aberto(2));
    ASSERT_EQ(Caixa().Impressoes.size(), 2u);
    EXPECT_EQ(Caixa().Impressoes[0].Valor, Money("150"));
}

TEST_F(CaixaFechamentoTest, TwoStationsClosingOneRegisterAtOnceCloseItOnceAndPrintWhatIsStored)
{
    // Both stations are let go together; each counts for a second, so the one that comes second
    // finds the register's row locked.
    QList<QStringList> saidas = CorrerEstacoes(Db(), QStringLiteral(NERP_FECHAMENTO_CONCORRENTE), {QStringLiteral("7"), QStringLiteral("8")});
    ASSERT_EQ(saidas.size(), 2);
    const auto fechou = [](const QStringList &saida) { return saida.value(0) == QLatin1String("fechou"); };
    // Either station may win the race, so the winner is moved to index 0 and the checks below need
    // not depend on the order.
    if (!fechou(saidas[0])) std::swap(saidas[0], saidas[1]);
    ASSERT_EQ(saidas[0].value(0), QStringLiteral("fechou")) << saidas[0].join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(saidas[0].value(1), QStringLiteral("batimentos 1"));
    // The second waited for the first's whole close: it counted nothing and wrote nothing.
    EXPECT_EQ(saidas[1], (QStringList{QStringLiteral("O Caixa \"2 - Caixa 2\" já está fechado."), QStringLiteral("batimentos 0")}));
    // The one-cent shortage on type 01 leaves 100 - 0.01 = 99.99 to withdraw. A second close would
    // have added rows of its own here.
    EXPECT_EQ(Livros(), QStringLiteral("2|C|50|1.1|03; 2|D|0.01|2.4|01; 2|D|99.99|2.1|01; 3|C|99.99|1.2|01; 2|D|50|2.1|03; 3|C|50|1.2|03"));
    EXPECT_FALSE(Aberto(2));

    // What was printed is what the books hold.
    const qint32 turno = Contar(QStringLiteral("SELECT idEntradaOperador FROM entrada_operadores WHERE idCaixa = 2"));
    // The first two lines are the outcome and the number of counts; what follows is the printed
    // report. It must not be empty, or the comparison could succeed with nothing printed.
    const QStringList impresso = saidas[0].mid(2);
    ASSERT_FALSE(impresso.isEmpty());
    EXPECT_EQ(TMovimentoCaixa(Conexao(), LerTurnoCaixa(Conexao(), TBuscaTurno::PorId, turno), TDateTime::fromQDateTime(Agora()), 48,
                              soTodos, true)
                  .Gerar()
                  .Textos(),
              impresso);
}

TEST_F(CaixaFechamentoTest, ACancelledDialogLeavesTheRegisterOpenAndNothingStored)
{
    struct Caso {
        const char *regra;
        int batimento, sangria;
        int icone;
    };
    // The last case answers mrOk to the withdrawal, but the scripted dialog books money only for
    // mrYesToAll. The register still holds its money, and the close has to refuse as it does for a
    // cancel.
    for (const Caso &c : {Caso{"count cancelled", mrCancel, mrYesToAll, 48}, Caso{"withdrawal cancelled", mrOk, mrCancel, 16},
                          Caso{"only part withdrawn", mrOk, mrOk, 16}}) {
        SCOPED_TRACE(c.regra);
        fRespostaBatimento = c.batimento;
        fRespostaSangria = c.sangria;
        // Counting 40 against 50 would leave a shortage of 10 in the book if the close kept the
        // count after being abandoned.
        fContagem[QStringLiteral("03")] = {Money("40"), QStringLiteral("falta")};
        fDialogos.shownMessages.clear();
        // An accepted count leads on to the request for a withdrawal, which needs an answer of its
        // own. The next answer is for the final "Caixa não fechado.", shown in all three cases.
        if (c.batimento == mrOk) fDialogos.QueueAnswer(mrOk);
        fDialogos.QueueAnswer(mrOk);
        EXPECT_FALSE(Caixa().FecharCaixa(2, 7, true, true));
        EXPECT_EQ(Mensagens().value(Mensagens().size() - 1), QStringLiteral("Caixa não fechado."));
        EXPECT_EQ(fDialogos.shownMessages.last().kind, c.icone == 48 ? DialogKind::Warning : DialogKind::Error);
        EXPECT_EQ(Livros(), QStringLiteral("2|C|50|1.1|03"));
        EXPECT_TRUE(Aberto(2));
        EXPECT_FALSE(Conexao().InTransaction());
        EXPECT_TRUE(Caixa().Impressoes.empty());
    }
}

TEST_F(CaixaFechamentoTest, TheCount)
{
    Livro(2, "C", "0.05", QStringLiteral("1.1"), QStringLiteral("04"), As(11));
    // Differs from the fixed clock's 18:00, so the 17:30 in the rows below shows that they are
    // stamped with this argument.
    const TDateTime fechamento = TDateTime::fromQDateTime(As(17, 30));

    // Every counted value equal to the system value: nothing written.
    ASSERT_TRUE(Caixa().BatimentoCaixa(2, 8, TDateTime::fromQDateTime(As(8)), fechamento));
    EXPECT_EQ(Livros(), QStringLiteral("2|C|50|1.1|03; 2|C|0.05|1.1|04"));

    // One cent below on 01, 0.05 above on 03, the 04 left at its value: written in the
    // caller's unit, which commits.
    fContagem[QStringLiteral("01")] = {Money("99.99"), QStringLiteral("moeda perdida")};
    fContagem[QStringLiteral("03")] = {Money("50.05"), QStringLiteral("Sobra")};
    ASSERT_TRUE(Caixa().BatimentoCaixa(2, 8, TDateTime::fromQDateTime(As(8)), fechamento));
    const QString batimentos = QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', tipo, CAST(valor AS DOUBLE), codContasCaixa, codTipoPg, "
                                              "historico, caixa, idCaixa, dtLancamento, dtCadastro) ORDER BY idLivroCaixa "
                                              "SEPARATOR '; ') FROM livro_caixa WHERE historico LIKE 'Batimento%'");
    // Read on the register's connection, as the rows are not committed yet. A shortage is a D on
    // 2.4 and a surplus a C on 1.3, and the caixa column holds operator 8, the one passed in, not
    // the session's 7.
    EXPECT_EQ(Conexao().ExecSQLScalar(batimentos).toString(),
              QStringLiteral("D|0.01|2.4|01|Batimento Caixa: MOEDA PERDIDA|8|2|2024-05-10 17:30:00|2024-05-10 17:30:00; "
                             "C|0.05|1.3|03|Batimento Caixa: SOBRA|8|2|2024-05-10 17:30:00|2024-05-10 17:30:00"));
    EXPECT_TRUE(Conexao().InTransaction());
    EXPECT_EQ(Db().Value(batimentos), QString());
    Conexao().Rollback();

    // A cancelled count writes nothing; missing accounts stop it before the dialog.
    fRespostaBatimento = mrCancel;
    // The differing counts set above are still in fContagem, so writing despite the cancel would
    // leave rows.
    EXPECT_FALSE(Caixa().BatimentoCaixa(2, 8, TDateTime::fromQDateTime(As(8)), fechamento));
    fRespostaBatimento = mrOk;
    const int dialogos = fBatimentos;
    // Each round restores both accounts before removing one, so the message can only be about the
    // account removed in that round.
    for (const char *chave : {"codContasCaixaBatEntrada", "codContasCaixaBatSaida"}) {
        Config(QStringLiteral("codContasCaixaBatEntrada"), QStringLiteral("1.3"));
        Config(QStringLiteral("codContasCaixaBatSaida"), QStringLiteral("2.4"));
        Config(QString::fromLatin1(chave), QString());
        fDialogos.QueueAnswer(mrOk);
        EXPECT_FALSE(Caixa().BatimentoCaixa(2, 8, TDateTime::fromQDateTime(As(8)), fechamento));
    }
    // The counter has not moved, which shows that the refusal comes before the count dialog opens.
    EXPECT_EQ(fBatimentos, dialogos);
    EXPECT_EQ(Mensagens(), (QStringList{QStringLiteral("Selecione o Cod. de Conta do Caixa para Batimento do Caixa - Entrada."),
                                        QStringLiteral("Selecione o Cod. de Conta do Caixa para Batimento do Caixa - Saída.")}));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM livro_caixa WHERE historico LIKE 'Batimento%'")), 0);
}
