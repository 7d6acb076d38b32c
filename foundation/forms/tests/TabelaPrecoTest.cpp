/*
 * Drives the modal price-table picker with simulated keys and clicks against a test database.
 * Escolher blocks until the dialog closes, so each test that calls it first hands WhenModal a
 * lambda playing the operator. The lambda copies what it sees into locals, which are checked once
 * Escolher has returned. The result is a table's id, 0 for the fixed Padrão row, or nullopt on
 * cancel.
 */
#include "foundation/forms/DBGridEx.h"
#include "foundation/forms/EditEx.h"
#include "foundation/forms/frmTabelaPreco.h"
#include "foundation/forms/tests/PaginaSeletor.h"
#include "platform/dialogs/DialogService.h"
#include "platform/ui/tests/Controle.h"
#include "platform/ui/tests/OrdemTab.h"
#include "platform/ui/tests/Typing.h"
#include "platform/ui/tests/WhenModal.h"
#include "test_support/TestDatabase.h"

#include <QHeaderView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class TabelaPrecoTest : public DbTest {
protected:
    void Tabelas()
    {
        Db().Exec("INSERT INTO tabela_precos (idTabelaPreco, nome, descricao, status) VALUES"
                  " (1, 'Varejo', 'VENDA NO BALCAO', 'A'), (2, 'Atacado', 'ATACADO ACIMA DE 10', 'A'),"
                  " (3, 'Antiga', 'ATACADO ANTIGO', 'I'), (4, 'Revenda', 'D''AVILA \\\\ REVENDA', 'A')");
    }
};

}  // namespace

TEST_F(TabelaPrecoTest, WithoutAnActiveTableOnlyPadraoIsListed)
{
    Db().Exec("INSERT INTO tabela_precos (idTabelaPreco, nome, status) VALUES (3, 'Antiga', 'I')");
    TfrmTabelaPreco frm;
    QStringList vista;
    WhenModal([&](QWidget *dialogo) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialogo));
        vista = TPaginaSeletor(dialogo).Textos();
        Teclar(dialogo, Qt::Key_Return);
    });
    // The current table passed in, 3, is inactive and so not listed; Enter then returns Padrão's 0
    // and not the stale id.
    EXPECT_EQ(frm.Escolher(Conexao(), 3), 0);
    EXPECT_EQ(vista, QStringList{"Padrão"});
}

TEST_F(TabelaPrecoTest, ShowsTheActiveTablesUnderPadraoAndEnterPicksTheSelectedRow)
{
    Tabelas();
    TfrmTabelaPreco frm;
    QStringList vista;
    int atual = -1;
    WhenModal([&](QWidget *dialogo) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialogo));
        vista = TPaginaSeletor(dialogo).Textos();
        atual = TPaginaSeletor(dialogo).IdAtual();
        // The operator moves up one row, to Varejo, and presses Enter.
        QTest::keyClick(Controle<TDBGridEx>(dialogo, "DBGrid1"), Qt::Key_Up);
        Teclar(dialogo, Qt::Key_Return);
    });
    // Starting on id 2, the third row, one step up lands on Varejo, whose id 1 is returned.
    EXPECT_EQ(frm.Escolher(Conexao(), 2), 1);
    EXPECT_EQ(vista, (QStringList{"Padrão", "Varejo", "Atacado", "Revenda"}));
    EXPECT_EQ(atual, 2);  // the table chosen last
}

TEST_F(TabelaPrecoTest, TypingSearchesAfterASecondAndEnterFirstSearchesWhatWasTyped)
{
    Tabelas();
    TfrmTabelaPreco frm;
    QStringList depoisDoTempo, depoisDoEnter, aposSetas;
    QString buscaAposSetas;
    WhenModal([&](QWidget *dialogo) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialogo));
        TDBGridEx *grade = Controle<TDBGridEx>(dialogo, "DBGrid1");
        const QTimer *timer = Controle<QTimer>(dialogo, "Timer1");
        Digitar(grade, QStringLiteral("atac"));
        // Typing only starts the timer, so the rows are read after it has stopped; 3000 ms bounds
        // the wait.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !timer->isActive(); }, 3000));
        depoisDoTempo = TPaginaSeletor(dialogo).Textos();  // the inactive one is not listed
        // Left and right scroll the columns and never touch the search text.
        QTest::keyClick(grade, Qt::Key_Left);
        QTest::keyClick(grade, Qt::Key_Right);
        buscaAposSetas = Controle<TEditEx>(dialogo, "edtConsulta")->text();
        // Backspace shortens the search; Enter searches at once and keeps the dialog open.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(grade, Qt::Key_Backspace);
        // The four Backspaces have emptied "atac", so this is the whole search text. It ends in a
        // single backslash, and both that and the quote have to match literally to find Revenda.
        Digitar(grade, QStringLiteral("d'avila \\"));
        Teclar(dialogo, Qt::Key_Return);
        depoisDoEnter = TPaginaSeletor(dialogo).Textos();
        // The operator picks Padrão and presses Enter again.
        grade->setCurrentIndex(grade->model()->index(0, 1));
        Teclar(dialogo, Qt::Key_Return);
    });
    EXPECT_EQ(frm.Escolher(Conexao(), 0), 0);
    EXPECT_EQ(depoisDoTempo, (QStringList{"Padrão", "Atacado"}));
    EXPECT_EQ(buscaAposSetas, QStringLiteral("ATAC"));
    EXPECT_EQ(depoisDoEnter, (QStringList{"Padrão", "Revenda"}));
}

TEST_F(TabelaPrecoTest, ATitleClickOrdersTheTablesAndEscapeCancels)
{
    Tabelas();
    TfrmTabelaPreco frm;
    QStringList ordenada;
    int atual = -1;
    WhenModal([&](QWidget *dialogo) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialogo));
        const QHeaderView *titulos = Controle<TDBGridEx>(dialogo, "DBGrid1")->horizontalHeader();
        // Aims at the middle of the column 1 title, since a press near a section's edge could
        // start a resize instead of a sort.
        QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                          QPoint(titulos->sectionViewportPosition(1) + titulos->sectionSize(1) / 2, titulos->height() / 2));
        ordenada = TPaginaSeletor(dialogo).Textos();
        atual = TPaginaSeletor(dialogo).IdAtual();
        Teclar(dialogo, Qt::Key_Escape);
    });
    // Cancel gives nullopt, which callers can tell apart from 0, a real choice of Padrão.
    EXPECT_EQ(frm.Escolher(Conexao(), 4), std::nullopt);
    // Padrão stays on top whatever the order; sorted by name it would fall between Atacado and
    // Revenda.
    EXPECT_EQ(ordenada, (QStringList{"Padrão", "Atacado", "Revenda", "Varejo"}));
    EXPECT_EQ(atual, 4);  // the row the operator was on
}

TEST_F(TabelaPrecoTest, TabGoesFromTheListThroughTheSearchToTheButtons)
{
    TfrmTabelaPreco frm;
    EXPECT_EQ(OrdemDoTab(&frm), (std::vector<std::string>{"DBGrid1", "DBMemo", "edtConsulta", "BtnOk", "BtnCancel"}));
}
