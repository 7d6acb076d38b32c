#include "sales/forms/frmTabelaEstoque.h"

#include "foundation/forms/DBGridEx.h"
#include "foundation/forms/EditEx.h"
#include "platform/dialogs/DialogService.h"
#include "platform/ui/tests/Typing.h"
#include "platform/ui/tests/WhenModal.h"
#include "test_support/TestDatabase.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class TabelaEstoqueTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        Db().Exec("INSERT INTO estoque (idEstoque, descricao, status) VALUES (1, 'Loja Centro', 'A'),"
                  " (2, 'Depósito Central', 'A'), (3, 'Centro de Distribuição', 'A'), (4, 'Antigo centro', 'I'),"
                  " (5, 'D''Ávila', 'A')");
    }
    void Abrir(TfrmTabelaEstoque &frm)
    {
        frm.zrqAuxiliar.SetConnection(&Conexao());
        frm.Timer1->setInterval(50);
    }
    static QList<int> Lista(TfrmTabelaEstoque &frm)
    {
        QList<int> ids;
        for (int r = 0; r < frm.cdsEstoque.RecordCount(); ++r) ids << frm.cdsEstoque.RowValue(r, 0).toInt();
        return ids;
    }
    static int Atual(TfrmTabelaEstoque &frm) { return frm.cdsEstoque.FieldByName(QStringLiteral("ID")).AsInteger(); }
};

}  // namespace

TEST_F(TabelaEstoqueTest, TheActiveLocationsAndThePreselectedOne)
{
    TfrmTabelaEstoque frm;
    Abrir(frm);
    frm.IdTabelaEstoque = 3;
    QList<int> vista;
    int atual = 0;
    WhenModal([&](QWidget *dialogo) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialogo));
        vista = Lista(frm);
        atual = Atual(frm);
        Teclar(&frm, Qt::Key_Escape);
    });
    EXPECT_EQ(frm.ShowModal(), mrCancel);
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Tabela de Estoque"));
    EXPECT_EQ(vista, (QList<int>{1, 2, 3, 5}));
    EXPECT_EQ(atual, 3);
}

TEST_F(TabelaEstoqueTest, TypingReloadsAfterTheIntervalAndEnterTakesTheNewListsRow)
{
    TfrmTabelaEstoque frm;
    Abrir(frm);
    QList<int> palavras, vazia, aspas;
    QString busca;
    WhenModal([&](QWidget *dialogo) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialogo));
        // Two words with two blanks between them, in this order: only "Centro de Distribuição".
        Digitar(frm.DBGrid1, QStringLiteral("c  d"));
        EXPECT_TRUE(frm.Timer1->isActive());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !frm.Timer1->isActive(); }, 3000));
        palavras = Lista(frm);
        busca = frm.edtConsulta->text();
        // Backspace past the start leaves the box empty and reloads everything.
        for (int i = 0; i < 6; ++i) QTest::keyClick(frm.DBGrid1, Qt::Key_Backspace);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !frm.Timer1->isActive(); }, 3000));
        vazia = Lista(frm);
        // A quote is only a character of the search; Tab types nothing.
        QTest::keyClick(frm.DBGrid1, Qt::Key_Tab);
        frm.DBGrid1->setFocus();
        Digitar(frm.DBGrid1, QStringLiteral("d'á"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !frm.Timer1->isActive(); }, 3000));
        aspas = Lista(frm);
        // Enter right after typing: the list reloads and its row is taken.
        for (int i = 0; i < 3; ++i) QTest::keyClick(frm.DBGrid1, Qt::Key_Backspace);
        Digitar(frm.DBGrid1, QStringLiteral("central"));
        Teclar(&frm, Qt::Key_Return);
    });
    ASSERT_EQ(frm.ShowModal(), mrOk);
    EXPECT_EQ(busca, QStringLiteral("C  D"));
    EXPECT_EQ(palavras, QList<int>{3});
    EXPECT_EQ(vazia, (QList<int>{1, 2, 3, 5}));
    EXPECT_EQ(aspas, QList<int>{5});
    EXPECT_EQ(Atual(frm), 2);
    EXPECT_FALSE(frm.zrqAuxiliar.SQL.Text().contains(QStringLiteral("CENTRAL")));  // the search went bound
}
