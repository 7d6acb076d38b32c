#include "sales/forms/frmTabelaEstoque.h"

#include "foundation/forms/DBGridEx.h"
#include "foundation/forms/EditEx.h"
#include "foundation/forms/tests/PaginaSeletor.h"
#include "platform/db/Connection.h"
#include "platform/dialogs/DialogService.h"
#include "platform/ui/tests/Controle.h"
#include "platform/ui/tests/OrdemTab.h"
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
    // The reload after typing comes sooner.
    static void Apressar(TfrmTabelaEstoque &frm) { Controle<QTimer>(&frm, "Timer1")->setInterval(50); }
    // The statements the test's session has prepared so far: a search sent with its text bound.
    qint64 Preparadas()
    {
        return Conexao()
            .ExecSQLScalar(QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS"
                                          " WHERE VARIABLE_NAME = 'COM_STMT_PREPARE'"))
            .toInt64();
    }
};

}  // namespace

TEST_F(TabelaEstoqueTest, TheActiveLocationsAndThePreselectedOne)
{
    TfrmTabelaEstoque frm;
    QList<int> vista;
    int atual = 0;
    WhenModal([&](QWidget *dialogo) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialogo));
        vista = TPaginaSeletor(dialogo).Ids();
        atual = TPaginaSeletor(dialogo).IdAtual();
        Teclar(dialogo, Qt::Key_Escape);
    });
    EXPECT_EQ(frm.Escolher(Conexao(), 3), std::nullopt);
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Tabela de Estoque"));
    EXPECT_EQ(vista, (QList<int>{1, 2, 3, 5}));
    EXPECT_EQ(atual, 3);
}

TEST_F(TabelaEstoqueTest, TypingReloadsAfterTheIntervalAndEnterTakesTheNewListsRow)
{
    TfrmTabelaEstoque frm;
    Apressar(frm);
    QList<int> palavras, vazia, aspas;
    QString busca;
    qint64 antesDoEnter = -1;
    WhenModal([&](QWidget *dialogo) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialogo));
        TDBGridEx *grade = TPaginaSeletor(dialogo).Grade();
        const QTimer *timer = Controle<QTimer>(dialogo, "Timer1");
        // Two words with two blanks between them, in this order: only "Centro de Distribuição".
        Digitar(grade, QStringLiteral("c  d"));
        EXPECT_TRUE(timer->isActive());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !timer->isActive(); }, 3000));
        palavras = TPaginaSeletor(dialogo).Ids();
        busca = Controle<TEditEx>(dialogo, "edtConsulta")->text();
        // Backspace past the start leaves the box empty and reloads everything.
        for (int i = 0; i < 6; ++i) QTest::keyClick(grade, Qt::Key_Backspace);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !timer->isActive(); }, 3000));
        vazia = TPaginaSeletor(dialogo).Ids();
        // A quote is only a character of the search; Tab types nothing.
        QTest::keyClick(grade, Qt::Key_Tab);
        grade->setFocus();
        Digitar(grade, QStringLiteral("d'á"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !timer->isActive(); }, 3000));
        aspas = TPaginaSeletor(dialogo).Ids();
        // Enter right after typing: the list reloads and its row is taken.
        for (int i = 0; i < 3; ++i) QTest::keyClick(grade, Qt::Key_Backspace);
        Digitar(grade, QStringLiteral("central"));
        antesDoEnter = Preparadas();
        Teclar(dialogo, Qt::Key_Return);
    });
    EXPECT_EQ(frm.Escolher(Conexao(), 0), 2);
    EXPECT_EQ(busca, QStringLiteral("C  D"));
    EXPECT_EQ(palavras, QList<int>{3});
    EXPECT_EQ(vazia, (QList<int>{1, 2, 3, 5}));
    EXPECT_EQ(aspas, QList<int>{5});
    EXPECT_EQ(Preparadas(), antesDoEnter + 1);  // Enter's reload went with its text bound
}

TEST_F(TabelaEstoqueTest, TabGoesFromTheListThroughTheSearchToTheButtons)
{
    TfrmTabelaEstoque frm;
    EXPECT_EQ(OrdemDoTab(&frm), (std::vector<std::string>{"DBGrid1", "DBMemo", "edtConsulta", "BtnOk", "BtnCancel"}));
}
