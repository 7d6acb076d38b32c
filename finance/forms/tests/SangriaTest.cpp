/*
 * Tests the withdrawal dialog against a real database, in both its free and its closing mode. The
 * fixture seeds two open registers with known balances and a third that receives the money, and
 * each test builds the dialog on the connection shared with TControleCaixa. What was posted is
 * read twice where it matters: through that connection, which sees its own uncommitted rows, and
 * through Db(), which sees only what was committed. The difference shows who ended the
 * transaction. The dialogs are shown without being modal, so a test can click and check in
 * sequence.
 */
#include "finance/ControleCaixa.h"
#include "finance/TelasCaixa.h"
#include "finance/forms/Sangria.h"
#include "finance/forms/TelasCaixaForms.h"
#include "foundation/Sessao.h"
#include "foundation/forms/ComboBoxEx2.h"
#include "foundation/forms/EditNumericEx.h"
#include "foundation/tests/QtPrinters.h"
#include "platform/db/Connection.h"
#include "platform/dialogs/DialogService.h"
#include "platform/os/Clock.h"
#include "platform/ui/tests/Controle.h"
#include "platform/ui/tests/OrdemTab.h"
#include "platform/ui/tests/Typing.h"
#include "test_support/TestDatabase.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

Currency Money(const char *texto) { return *Currency::parse(QString::fromLatin1(texto), QLatin1Char('.')); }

// Register 1 (the workstation's) and register 2 open since 08:00 with cash and card money;
// register 3 receives the withdrawals.
class SangriaTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // seeding would go on without a usable database.
        if (HasFatalFailure()) return;
        // Fixed at 18:00 on the day of the seeded shifts, after their opening at 08:00 and the
        // entries at 09:00, so the result does not depend on the real date.
        Clock::SetFixed(QDateTime(QDate(2024, 5, 10), QTime(18, 0)));
        Caixa().SetTelas(TelasCaixaForms());
        SessaoPrograma().IdCaixa = 1;
        SessaoPrograma().IdOperador = 8;
        Db().Exec(QStringLiteral("CREATE TABLE IF NOT EXISTS acesso_operadores (idOperador INT NOT NULL PRIMARY KEY, "
                                 "login VARCHAR(30), nomeExibicao VARCHAR(30))"));
        Db().Exec(QStringLiteral("INSERT INTO acesso_operadores VALUES (7, 'maria', 'Maria'), (8, 'joao', 'João')"));
        Db().Exec(QStringLiteral("INSERT INTO caixas VALUES (1, 'Caixa 1', 'C'), (2, 'Caixa 2', 'C'), (3, 'Cofre', 'C')"));
        Db().Exec(QStringLiteral("INSERT INTO tipo_pg (idTipoPg, codTipoPg, descricao) VALUES (1, '01', 'Dinheiro'), "
                                 "(2, '03', 'Cartão de Crédito')"));
        Db().Exec(QStringLiteral("INSERT INTO entrada_operadores (idEntradaOperador, idCaixa, idOprAbertura, dtHrEntrada) "
                                 "VALUES (1, 1, 8, '2024-05-10 08:00:00'), (2, 2, 7, '2024-05-10 08:00:00')"));
        Db().Exec(QStringLiteral("INSERT INTO livro_caixa (idLivroCaixa, dtLancamento, tipo, valor, codContasCaixa, idCaixa, "
                                 "codTipoPg) VALUES (1, '2024-05-10 09:00:00', 'C', 100, '1.1', 1, '01'), "
                                 "(2, '2024-05-10 09:00:00', 'C', 30, '1.1', 1, '03'), "
                                 "(3, '2024-05-10 09:00:00', 'C', 70.5, '1.1', 2, '01'), "
                                 "(4, '2024-05-10 09:00:00', 'C', 80, '1.1', 2, '03')"));
        // The counter starts past the four seeded entries, so new postings do not collide with
        // them and Sangrias can pick them out by id.
        Db().Exec(QStringLiteral("INSERT INTO id_contador VALUES ('livro_caixa', 10) ON DUPLICATE KEY UPDATE ultimo = 10"));
    }
    void TearDown() override
    {
        // The shared instance was created on this test's connection, so it has to go before the
        // base fixture is torn down. The session and the clock are global too and would carry over
        // into the next test.
        TControleCaixa::DeleteInstance();
        SessaoPrograma().IdCaixa = 0;
        SessaoPrograma().IdOperador = 0;
        Clock::Reset();
        DbTest::TearDown();
    }
    // Deletes before inserting, so a setting can be changed in the middle of a test. An empty
    // value leaves the setting absent.
    void Config(const char *chave, const char *valor)
    {
        Db().Exec(QStringLiteral("DELETE FROM configuracoes WHERE chave = UPPER('%1')").arg(QLatin1String(chave)));
        if (*valor)
            Db().Exec(QStringLiteral("INSERT INTO configuracoes VALUES ('INFOGERAL', UPPER('%1'), '%2')")
                          .arg(QLatin1String(chave), QLatin1String(valor)));
    }
    // The complete valid setup, for the tests that are not about missing settings.
    void Contas()
    {
        Config("idCaixaSuprimentoSangria", "3");
        Config("codContasCaixaSangria", "2.1");
        Config("codContasCaixaSuprimento", "1.2");
    }
    TControleCaixa &Caixa() { return TControleCaixa::GetInstance(&Conexao()); }
    // Lists the new entries in posting order as register|type|amount|payment type|operator:
    // "1|D|100|01|8" is 100 in cash leaving register 1 by operator 8. The cast to DOUBLE keeps
    // trailing zeros out of the expected text. With no new entries the result compares equal to an
    // empty string.
    QString Sangrias(bool naConexao)
    {
        const QString sql = QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', idCaixa, tipo, CAST(valor AS DOUBLE), codTipoPg, "
                                           "caixa) ORDER BY idLivroCaixa SEPARATOR '; ') FROM livro_caixa WHERE idLivroCaixa > 4");
        return naConexao ? Conexao().ExecSQLScalar(sql).toString() : Db().Value(sql);
    }

    ScopedScriptedDialogs fDialogos;
};

}  // namespace

// No settings exist at the start, so the first OK stops at the first rule, and each later step
// removes one obstacle to reach the next.
TEST_F(SangriaTest, AFreeWithdrawalChecksInOrderAndCommitsItself)
{
    TfrmSangria frm(Caixa(), SessaoPrograma().IdCaixa);
    frm.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frm));
    EXPECT_EQ(Controle<TComboBoxEx2>(&frm, "cbOperador")->GetText(), QStringLiteral("João"));
    EXPECT_EQ(Controle<TComboBoxEx2>(&frm, "cbTipoSangria")->Items(), (QStringList{QStringLiteral("- Todos"), QStringLiteral("[01]  Dinheiro"),
                                                       QStringLiteral("[03]  Cartão de Crédito")}));
    EXPECT_TRUE(Controle<TComboBoxEx2>(&frm, "cbTipoSangria")->isEnabled());
    EXPECT_EQ(Controle<TComboBoxEx2>(&frm, "cbTipoSangria")->ItemIndex(), 1);
    EXPECT_EQ(Controle<TEditNumericEx>(&frm, "edtValor")->Value(), Money("100"));
    EXPECT_FALSE(Controle<TEditNumericEx>(&frm, "edtValor")->ReadOnlyEx());

    struct Passo {
        const char *regra;
        std::function<void()> preparar;
        const char *mensagem;
    };
    // Returns an action to run later, when its step is reached. The text pointer can be captured
    // as it is because the callers pass string literals.
    const auto valor = [&frm](const char *v) { return [&frm, v] { Controle<TEditNumericEx>(&frm, "edtValor")->SetValue(Money(v)); }; };
    // The steps build on each other and cannot be reordered: each one corrects what the step
    // before was refused for and leaves the next rule as the first one broken.
    const Passo passos[] = {
        {"no destination register", [] {}, "Selecione o Caixa de Destino."},
        {"no withdrawal account", [this] { Config("idCaixaSuprimentoSangria", "3"); },
         "Selecione o Cod. de Conta do Caixa para Sangria."},
        {"no supply account", [this] { Config("codContasCaixaSangria", "2.1"); },
         "Selecione o Cod. de Conta do Caixa para Suprimento."},
        {"zero",
         [this, valor] {
             Config("codContasCaixaSuprimento", "1.2");
             valor("0")();
         },
         "O valor da sangria deve ser maior que zero."},
        {"a cent above the balance", valor("100.01"), "O valor da sangria não deve exceder 100."},
        {"no payment type",
         [&frm, valor] {
             valor("100")();
             // The amount is back within the balance, so the missing type is what stops the
             // withdrawal.
             Controle<TComboBoxEx2>(&frm, "cbTipoSangria")->SetItemIndex(-1);
         },
         "Selecione uma forma da sangria"},
        {"the destination is the origin",
         [this, &frm] {
             // A type is chosen again first; otherwise the previous message would hide this one.
             // Register 1 is both the origin and, after the next line, the destination.
             Controle<TComboBoxEx2>(&frm, "cbTipoSangria")->SetItemIndex(1);
             Config("idCaixaSuprimentoSangria", "1");
         },
         "O caixa para suprimento/sangria NÃO pode ser igual ao caixa padrão."},
    };
    for (const Passo &p : passos) {
        SCOPED_TRACE(p.regra);
        p.preparar();
        // Cleared for each step, so the count of one proves that a single rule was reported.
        fDialogos.shownMessages.clear();
        fDialogos.QueueAnswer(mrOk);
        Controle<QPushButton>(&frm, "BtnOk")->click();
        ASSERT_EQ(fDialogos.shownMessages.size(), 1);
        EXPECT_EQ(fDialogos.shownMessages[0].text, QString::fromUtf8(p.mensagem));
        EXPECT_TRUE(fDialogos.shownMessages[0].caption.startsWith(QStringLiteral("Sangria")));
        EXPECT_EQ(frm.ModalResult(), mrNone);
    }
    // The list still holds the last step's message, the one rule reported as a warning instead of
    // an error.
    EXPECT_EQ(fDialogos.shownMessages[0].kind, DialogKind::Warning);
    // Read through the dialog's own connection, so even an uncommitted posting would show up here.
    EXPECT_EQ(Sangrias(true), QString());

    // Exactly the balance is accepted: part of the drawer's money, committed by the dialog.
    Config("idCaixaSuprimentoSangria", "3");
    Controle<QPushButton>(&frm, "BtnOk")->click();
    EXPECT_EQ(frm.ModalResult(), mrOk);
    EXPECT_FALSE(Conexao().InTransaction());
    // Read from outside the dialog's connection, so the commit did happen. The withdrawal makes a
    // pair of entries: a debit in the origin and a credit in the destination.
    EXPECT_EQ(Sangrias(false), QStringLiteral("1|D|100|01|8; 3|C|100|01|8"));
}

// Register 2 is used, not the session's register 1, to show that the money leaves the drawer given
// to the constructor.
TEST_F(SangriaTest, InClosingModeEverythingLeavesTheClosedRegisterUncommitted)
{
    Contas();
    TfrmSangria frm(Caixa(), 2);
    frm.SetFechamentoCaixa(true);
    frm.SetValorTotal(Money("150.5"));
    frm.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frm));
    EXPECT_FALSE(Controle<TComboBoxEx2>(&frm, "cbTipoSangria")->isEnabled());
    EXPECT_EQ(Controle<TComboBoxEx2>(&frm, "cbTipoSangria")->currentText(), QStringLiteral("- Todos"));
    // This amount comes from the balance in the database, 70.5 + 80, not from SetValorTotal, which
    // only takes part in choosing the modal result.
    EXPECT_EQ(Controle<TEditNumericEx>(&frm, "edtValor")->Value(), Money("150.5"));
    EXPECT_TRUE(Controle<TEditNumericEx>(&frm, "edtValor")->ReadOnlyEx());
    Teclar(&frm, Qt::Key_Return);
    EXPECT_EQ(frm.ModalResult(), mrYesToAll);
    EXPECT_TRUE(fDialogos.shownMessages.isEmpty());
    // Posted in the close's unit, which commits once the shift can close.
    EXPECT_EQ(Sangrias(true), QStringLiteral("2|D|70.5|01|8; 3|C|70.5|01|8; 2|D|80|03|8; 3|C|80|03|8"));
    // From outside nothing is visible yet: the entries exist only in the transaction still open on
    // the dialog's connection.
    EXPECT_EQ(Sangrias(false), QString());
    EXPECT_TRUE(Conexao().InTransaction());
    // The test stands in for the close, which owns the transaction and has to end it.
    Conexao().Rollback();
}

TEST_F(SangriaTest, AFreeWithdrawalLeavesAnotherCallersUnitAlone)
{
    Contas();
    TfrmSangria frm(Caixa(), SessaoPrograma().IdCaixa);
    frm.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frm));
    // A write that is not committed leaves a transaction open on the connection, as another
    // screen's unfinished work would.
    Conexao().ExecSQL(QStringLiteral("INSERT INTO configuracoes VALUES ('OUTRA', 'TELA', 'x')"));
    fDialogos.QueueAnswer(mrOk);
    Controle<QPushButton>(&frm, "BtnOk")->click();
    ASSERT_EQ(fDialogos.shownMessages.size(), 1);
    EXPECT_EQ(fDialogos.shownMessages[0].text, QStringLiteral("TfrmSangria.BtnOkClick\rExiste uma transação em aberto na "
                                                              "conexão; conclua-a antes de continuar."));
    EXPECT_EQ(frm.ModalResult(), mrNone);
    EXPECT_TRUE(Conexao().InTransaction());
    EXPECT_EQ(Sangrias(true), QString());
    // The other caller's row is still there: the refusal neither committed nor rolled back.
    EXPECT_EQ(Conexao().ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM configuracoes WHERE grupo = 'OUTRA'")).toInt64(), 1);
    // Ends that foreign transaction, so the same dialog can now go through with its withdrawal.
    Conexao().Rollback();

    // "- Todos" withdraws every type's balance; Esc closes the dialog without one.
    Controle<TComboBoxEx2>(&frm, "cbTipoSangria")->SetItemIndex(0);
    // Emitted by hand to run cbTipoSangriaChange, as a choice made by the operator would; the
    // amount then becomes 100 + 30 = 130.
    emit Controle<TComboBoxEx2>(&frm, "cbTipoSangria")->OnChange();
    EXPECT_EQ(Controle<TEditNumericEx>(&frm, "edtValor")->Value(), Money("130"));
    Controle<QPushButton>(&frm, "BtnOk")->click();
    EXPECT_EQ(frm.ModalResult(), mrYesToAll);
    EXPECT_EQ(Sangrias(false), QStringLiteral("1|D|100|01|8; 3|C|100|01|8; 1|D|30|03|8; 3|C|30|03|8"));
    TfrmSangria outro(Caixa(), SessaoPrograma().IdCaixa);
    outro.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&outro));
    Teclar(&outro, Qt::Key_Escape);
    EXPECT_EQ(outro.ModalResult(), mrCancel);
}

TEST_F(SangriaTest, AFailedPostingUndoesOnlyWhatTheDialogOwns)
{
    Contas();
    // Makes the database refuse any insert into the cash book, so the posting fails after the
    // dialog's checks have passed.
    Db().Exec(QStringLiteral("CREATE TRIGGER livro_recusado BEFORE INSERT ON livro_caixa FOR EACH ROW "
                             "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'livro travado'"));
    // Free: the dialog's own unit is rolled back and the dialog stays open for another try.
    TfrmSangria livre(Caixa(), SessaoPrograma().IdCaixa);
    livre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&livre));
    fDialogos.QueueAnswer(mrOk);
    Controle<QPushButton>(&livre, "BtnOk")->click();
    ASSERT_EQ(fDialogos.shownMessages.size(), 1);
    // Each level puts its own name in front of the message, so the text shows the path of the
    // failure, outermost first.
    EXPECT_TRUE(fDialogos.shownMessages[0].text.startsWith(QStringLiteral("TfrmSangria.BtnOkClick\rTControleCaixa.LancaSuprimentoSangria\r")));
    EXPECT_TRUE(fDialogos.shownMessages[0].text.contains(QStringLiteral("livro travado")));
    EXPECT_EQ(livre.ModalResult(), mrNone);
    EXPECT_FALSE(Conexao().InTransaction());

    // In closing mode the close's unit also holds its count: the dialog gives up (the close then
    // rolls everything back) instead of leaving a unit without its count to be committed.
    Conexao().ExecSQL(QStringLiteral("INSERT INTO configuracoes VALUES ('OUTRA', 'CONTAGEM', 'x')"));
    // The row just written plays the count, so a transaction is already open when the dialog
    // starts; in closing mode that is accepted.
    TfrmSangria fechamento(Caixa(), 2);
    fechamento.SetFechamentoCaixa(true);
    fechamento.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fechamento));
    fDialogos.QueueAnswer(mrOk);
    Controle<QPushButton>(&fechamento, "BtnOk")->click();
    // The messages add up over both dialogs: one from the free attempt and one from this one.
    EXPECT_EQ(fDialogos.shownMessages.size(), 2);
    EXPECT_EQ(fechamento.ModalResult(), mrCancel);
    // The count's row is still visible in the open transaction, so the dialog left the rollback to
    // its owner.
    EXPECT_EQ(Conexao().ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM configuracoes WHERE grupo = 'OUTRA'")).toInt64(), 1);
    Conexao().Rollback();
}

// The dialog is never shown, so its lists stay empty; the order depends only on how the
// constructor builds the form.
TEST_F(SangriaTest, TabGoesFromTheOperatorThroughTheFormAndTheValueToTheButtons)
{
    TfrmSangria frm(Caixa(), SessaoPrograma().IdCaixa);
    EXPECT_EQ(OrdemDoTab(&frm), (std::vector<std::string>{"cbOperador", "cbTipoSangria", "edtValor", "BtnOk", "BtnCancel"}));
}
