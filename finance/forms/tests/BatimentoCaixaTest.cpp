/*
 * Drives the count dialog as an operator would, with real key presses and clicks, and checks the
 * focus, the editable cells, the red rows and the rows returned. ShowModal blocks, so each modal
 * test registers its steps with WhenModal first, and they run while the dialog is open. The same
 * three rows serve those tests, with system balances of 100, 50 and 0. Only the test that switches
 * the reasons off needs a database, because the setting is read from the connection.
 */
#include "finance/forms/BatimentoCaixa.h"
#include "foundation/forms/DBGridEx.h"
#include "foundation/tests/QtPrinters.h"
#include "platform/db/Connection.h"
#include "platform/dialogs/DialogService.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/tests/Controle.h"
#include "platform/ui/tests/OrdemTab.h"
#include "platform/ui/tests/Typing.h"
#include "platform/ui/tests/WhenModal.h"
#include "test_support/TestDatabase.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

Currency Money(const char *texto) { return *Currency::parse(QString::fromLatin1(texto), QLatin1Char('.')); }

// The zero balance of the third row matters: a counted 0 is a valid answer that matches the
// system, while an empty cell is not an answer.
void Linhas(TfrmBatimentoCaixa &frm)
{
    frm.AdicionarLinha(QStringLiteral("01"), QStringLiteral("Dinheiro"), Money("100"));
    frm.AdicionarLinha(QStringLiteral("03"), QStringLiteral("Cartão de Crédito"), Money("50"));
    frm.AdicionarLinha(QStringLiteral("04"), QStringLiteral("Cartão de Débito"), Money("0"));
}

// The grid's current cell as "row:field".
TDBGridEx *Grade(TfrmBatimentoCaixa &frm) { return Controle<TDBGridEx>(&frm, "DBGridEx1"); }

// "1:motivo" is the reason cell of the second row. The field name is used instead of the column
// number, so the checks survive a change in the column order.
QString Celula(TfrmBatimentoCaixa &frm)
{
    const QModelIndex i = Grade(frm)->currentIndex();
    return QStringLiteral("%1:%2").arg(i.row()).arg(Grade(frm)->Campo(i.column())->FieldName());
}

// Asks the model for the cell's flags, so editability is checked without moving the focus or
// typing.
bool Editavel(TfrmBatimentoCaixa &frm, int row, const char *campo)
{
    TDataSetModel *m = Grade(frm)->Modelo();
    return m->flags(m->index(row, m->Column(QString::fromLatin1(campo)))) & Qt::ItemIsEditable;
}

// A row without a style of its own counts as not red.
bool Vermelha(TfrmBatimentoCaixa &frm, int row)
{
    const auto estilo = Grade(frm)->EstiloLinha(row);
    return estilo && estilo->Texto == QColor(Qt::red);
}

}  // namespace

// Without a connection the setting is not read and the dialog keeps its default of asking for
// reasons, so both stages run in one modal session.
TEST(BatimentoCaixa, CountingThenGivingTheReasonsOfTheDifferences)
{
    ScopedScriptedDialogs dialogos;
    TfrmBatimentoCaixa frm;
    Linhas(frm);
    int resultado = mrNone;
    WhenModal([&](QWidget *janela) {
        // Keys go to the focused widget, so typing before the window is active could be lost.
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela));
        // Counting: the reasons are hidden and the counted value of the first row has the focus.
        EXPECT_TRUE(Grade(frm)->isColumnHidden(Grade(frm)->Modelo()->Column(QStringLiteral("motivo"))));
        EXPECT_TRUE(Grade(frm)->isColumnHidden(Grade(frm)->Modelo()->Column(QStringLiteral("ValorSistema"))));
        EXPECT_EQ(Celula(frm), QStringLiteral("0:ValorInformado"));
        EXPECT_FALSE(Editavel(frm, 0, "descricao"));
        DigitarNoFoco(janela, QStringLiteral("100"));
        Teclar(janela, Qt::Key_Return);
        EXPECT_EQ(Celula(frm), QStringLiteral("1:ValorInformado"));
        // 45 against a system balance of 50 makes this the only row that differs; the second stage
        // depends on it.
        DigitarNoFoco(janela, QStringLiteral("45"));
        Teclar(janela, Qt::Key_Return);
        EXPECT_FALSE(Vermelha(frm, 1));  // no colours while counting

        // A row left empty keeps the dialog open, with the focus on it.
        Controle<QPushButton>(&frm, "BtnOk")->click();
        EXPECT_EQ(frm.ModalResult(), mrNone);
        EXPECT_EQ(Celula(frm), QStringLiteral("2:ValorInformado"));
        // Typing 0 fills the last empty cell, so the next OK ends the count instead of being
        // refused.
        DigitarNoFoco(janela, QStringLiteral("0"));
        Controle<QPushButton>(&frm, "BtnOk")->click();

        // Giving the reasons: the counted values are fixed and the row that differs is red.
        EXPECT_EQ(frm.ModalResult(), mrNone);
        EXPECT_FALSE(Grade(frm)->isColumnHidden(Grade(frm)->Modelo()->Column(QStringLiteral("motivo"))));
        EXPECT_FALSE(Editavel(frm, 1, "ValorInformado"));
        EXPECT_TRUE(Editavel(frm, 1, "motivo"));
        // The second stage starts at the first row even though its 100 matches and needs no
        // reason; the refused OK below is what moves the focus to row 1.
        EXPECT_EQ(Celula(frm), QStringLiteral("0:motivo"));
        EXPECT_FALSE(Vermelha(frm, 0));
        EXPECT_TRUE(Vermelha(frm, 1));
        EXPECT_FALSE(Vermelha(frm, 2));
        // The answer must be queued before the click, because the message box opens inside it.
        dialogos.QueueAnswer(mrOk);
        Controle<QPushButton>(&frm, "BtnOk")->click();
        // One message in the whole session also proves that the OK refused for the empty count
        // showed no box.
        ASSERT_EQ(dialogos.shownMessages.size(), 1);
        EXPECT_EQ(dialogos.shownMessages[0].text, QStringLiteral("Informe o motivo da diferença do valor no caixa."));
        EXPECT_TRUE(dialogos.shownMessages[0].caption.startsWith(QStringLiteral("Batimento do Caixa")));
        EXPECT_EQ(Celula(frm), QStringLiteral("1:motivo"));
        DigitarNoFoco(janela, QStringLiteral("troco"));
        Controle<QPushButton>(&frm, "BtnOk")->click();
        resultado = frm.ModalResult();
    });
    EXPECT_EQ(frm.ShowModal(), mrOk);
    EXPECT_EQ(resultado, mrOk);
    const std::vector<TLinhaBatimento> linhas = frm.Linhas();
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(linhas[0].ValorInformado, Money("100"));
    EXPECT_EQ(linhas[1].ValorInformado, Money("45"));
    EXPECT_EQ(linhas[1].Motivo, QStringLiteral("troco"));
    // The typed 0 comes back as a zero amount, with no reason because it equals the system
    // balance.
    EXPECT_EQ(linhas[2].ValorInformado, Currency());
    EXPECT_TRUE(linhas[2].Motivo.isEmpty());
}

class BatimentoCaixaSemMotivo : public DbTest {};

// 90 against 100 and 1 against 0 both differ, yet the dialog ends after the count, since the
// setting "N" removes the second stage.
TEST_F(BatimentoCaixaSemMotivo, WithoutReasonsEnterPastTheLastRowSaves)
{
    Db().Exec(QStringLiteral("INSERT INTO configuracoes VALUES ('INFOGERAL', 'INFORMARMOTIVODIFERENCA', 'N')"));
    TfrmBatimentoCaixa frm(&Conexao());
    Linhas(frm);
    WhenModal([&](QWidget *janela) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela));
        for (const char *valor : {"90", "50", "1"}) {
            DigitarNoFoco(janela, QString::fromLatin1(valor));
            // The first two Enters move down a row. The third, on the last row, has nowhere to go
            // and only tries the move; the fourth, after the loop, saves.
            Teclar(janela, Qt::Key_Return);
        }
        EXPECT_EQ(frm.ModalResult(), mrNone);  // the move past the last row was tried
        Teclar(janela, Qt::Key_Return);
    });
    EXPECT_EQ(frm.ShowModal(), mrOk);
    const std::vector<TLinhaBatimento> linhas = frm.Linhas();
    EXPECT_EQ(linhas[0].ValorInformado, Money("90"));
    EXPECT_EQ(linhas[2].ValorInformado, Money("1"));
}

TEST(BatimentoCaixa, CancelarEndsWithCancel)
{
    TfrmBatimentoCaixa frm;
    Linhas(frm);
    // A direct click needs no keyboard focus, so there is no wait for the window to become active.
    WhenModal([&](QWidget *) { Controle<QPushButton>(&frm, "BtnCancel")->click(); });
    EXPECT_EQ(frm.ShowModal(), mrCancel);
}

// The order is read from a dialog that is never shown and has no rows.
TEST(BatimentoCaixa, TabGoesFromTheCountToTheButtons)
{
    TfrmBatimentoCaixa frm;
    EXPECT_EQ(OrdemDoTab(&frm), (std::vector<std::string>{"DBGridEx1", "BtnOk", "BtnCancel"}));
}
