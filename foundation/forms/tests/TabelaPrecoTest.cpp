#include "foundation/forms/DBGridEx.h"
#include "foundation/forms/EditEx.h"
#include "foundation/forms/frmTabelaPreco.h"
#include "platform/dialogs/DialogService.h"
#include "platform/ui/tests/Typing.h"
#include "platform/ui/tests/WhenModal.h"
#include "test_support/TestDatabase.h"

#include <QTest>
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
    // The picker as its caller opens it.
    void Abrir(TfrmTabelaPreco &frm, int id)
    {
        frm.zrqAuxiliar.SetConnection(&Conexao());
        frm.fId = id;
        frm.zrqAuxiliar.Open();
    }
    static QStringList Lista(TfrmTabelaPreco &frm)
    {
        QStringList nomes;
        for (int r = 0; r < frm.cdsTabelaPrecos.RecordCount(); ++r)
            nomes << frm.cdsTabelaPrecos.RowValue(r, 1).toString();
        return nomes;
    }
    static int IdAtual(TfrmTabelaPreco &frm) { return frm.cdsTabelaPrecos.FieldByName("ID").AsInteger(); }
};

}  // namespace

TEST_F(TabelaPrecoTest, WithoutAnActiveTableTheCallerHasNothingToShow)
{
    Db().Exec("INSERT INTO tabela_precos (idTabelaPreco, nome, status) VALUES (3, 'Antiga', 'I')");
    TfrmTabelaPreco frm;
    Abrir(frm, 0);
    EXPECT_TRUE(frm.zrqAuxiliar.IsEmpty());
}

TEST_F(TabelaPrecoTest, ShowsTheActiveTablesUnderPadraoAndEnterPicksTheSelectedRow)
{
    Tabelas();
    TfrmTabelaPreco frm;
    Abrir(frm, 2);
    QStringList vista;
    int atual = -1;
    WhenModal([&](QWidget *dialogo) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialogo));
        vista = Lista(frm);
        atual = IdAtual(frm);
        // The operator moves up one row, to Varejo, and presses Enter.
        QTest::keyClick(frm.DBGrid1, Qt::Key_Up);
        Teclar(&frm, Qt::Key_Return);
    });
    ASSERT_EQ(frm.ShowModal(), mrOk);
    EXPECT_EQ(vista, (QStringList{"Padrão", "Varejo", "Atacado", "Revenda"}));
    EXPECT_EQ(atual, 2);  // the table chosen last
    EXPECT_EQ(IdAtual(frm), 1);
}

TEST_F(TabelaPrecoTest, TypingSearchesAfterASecondAndEnterFirstSearchesWhatWasTyped)
{
    Tabelas();
    TfrmTabelaPreco frm;
    Abrir(frm, 0);
    QStringList depoisDoTempo, depoisDoEnter, aposSetas;
    QString buscaAposSetas;
    WhenModal([&](QWidget *dialogo) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialogo));
        Digitar(frm.DBGrid1, QStringLiteral("atac"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !frm.Timer1->isActive(); }, 3000));
        depoisDoTempo = Lista(frm);  // the inactive one is not listed
        // Left and right scroll the columns and never touch the search text.
        QTest::keyClick(frm.DBGrid1, Qt::Key_Left);
        QTest::keyClick(frm.DBGrid1, Qt::Key_Right);
        buscaAposSetas = frm.edtConsulta->text();
        // Backspace shortens the search; Enter searches at once and keeps the dialog open.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(frm.DBGrid1, Qt::Key_Backspace);
        Digitar(frm.DBGrid1, QStringLiteral("d'avila \\"));
        Teclar(&frm, Qt::Key_Return);
        depoisDoEnter = Lista(frm);
        // The operator picks Padrão and presses Enter again.
        frm.DBGrid1->setCurrentIndex(frm.DBGrid1->model()->index(0, 1));
        Teclar(&frm, Qt::Key_Return);
    });
    ASSERT_EQ(frm.ShowModal(), mrOk);
    EXPECT_EQ(depoisDoTempo, (QStringList{"Padrão", "Atacado"}));
    EXPECT_EQ(buscaAposSetas, QStringLiteral("ATAC"));
    EXPECT_EQ(depoisDoEnter, (QStringList{"Padrão", "Revenda"}));
    EXPECT_EQ(IdAtual(frm), 0);
}

TEST_F(TabelaPrecoTest, ATitleClickOrdersTheTablesAndEscapeCancels)
{
    Tabelas();
    TfrmTabelaPreco frm;
    Abrir(frm, 4);
    QStringList ordenada;
    int atual = -1;
    WhenModal([&](QWidget *dialogo) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialogo));
        emit frm.DBGrid1->OnTitleClick(1);
        ordenada = Lista(frm);
        atual = IdAtual(frm);
        Teclar(&frm, Qt::Key_Escape);
    });
    EXPECT_EQ(frm.ShowModal(), mrCancel);
    EXPECT_EQ(ordenada, (QStringList{"Padrão", "Atacado", "Revenda", "Varejo"}));
    EXPECT_EQ(atual, 4);  // the row the operator was on
}
