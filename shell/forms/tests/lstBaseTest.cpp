/*
 * Exercises a list form and its record form inside the MDI main window, against a real database.
 * Each test creates operators with chosen rights, logs one in with Entrar(), opens the list and
 * then works it by mouse, keys or header moves. The forms share the global dataset gConsultaTeste
 * and the connection FDConnection, so a test that goes on after closing the list must reopen the
 * dataset. Answers to dialogs are queued before the action that shows them, and Mensagens() is
 * compared afterwards. Contar() and Db() look at the tables from another session, which is how the
 * tests tell committed work from pending work.
 */
#include "BasesFixture.h"

#include "foundation/DM1.h"
#include "foundation/forms/DBGridEx.h"
#include "foundation/forms/EditEx.h"
#include "platform/db/Query.h"
#include "platform/print/PreparedReport.h"
#include "platform/print/ReportPreview.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/GridTableView.h"
#include "platform/ui/MdiParentForm.h"
#include "platform/ui/tests/Controle.h"
#include "platform/ui/tests/Typing.h"

#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each right is written as form.button. An operator created with an empty list instead of this one
// gets the refusals checked in the key test.
const QStringList TodosOsDireitos{"lstTeste.BtnAdd", "lstTeste.BtnEdit", "lstTeste.BtnDelete", "fchTeste.BtnOk"};

class lstBaseTest : public BasesTest {
protected:
    // EXPECT_NE is used because the ASSERT macros need a function returning void. A null list is
    // therefore reported here but still returned to the caller.
    TlstTeste *Lista()
    {
        TlstTeste *l = Abrir<TlstTeste>();
        EXPECT_NE(l, nullptr);
        return l;
    }
    static TGridTableView *Grade(const TlstTeste *l) { return Controle<TGridTableView>(l, "cxGrid1DBTableView1"); }
    // Finds the section by field name and asks the header where it is now, so the click still hits
    // the right title after columns were moved. The 5 pixels keep it inside the section, off its
    // left edge.
    static void ClicarTitulo(TlstTeste *l, const char *campo)
    {
        TGridTableView *v = Grade(l);
        const int logico = v->Model()->Column(QString::fromLatin1(campo));
        QTest::mouseClick(v->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(v->horizontalHeader()->sectionViewportPosition(logico) + 5, 5));
    }
    // Walks the visual positions and maps each to its logical column, so the result is the order
    // on screen, without hidden columns.
    static QStringList Titulos(const TGridTableView *v)
    {
        QStringList s;
        const QHeaderView *h = v->horizontalHeader();
        for (int visual = 0; visual < h->count(); ++visual)
            if (!h->isSectionHidden(h->logicalIndex(visual))) s << v->model()->headerData(h->logicalIndex(visual), Qt::Horizontal).toString();
        return s;
    }
    static QString Nome(int linha) { return gConsultaTeste->Fields()[1].TextOf(gConsultaTeste->RowValue(linha, 1)); }
    // Counts rows instead of testing for one, so a save that inserted a second row for the same
    // operator and grid would give 2 and fail.
    int Layouts(int operador)
    {
        return Contar(QStringLiteral("SELECT COUNT(*) FROM config_form WHERE modulo = 'NERP' AND form = 'lstTeste'"
                                     " AND objeto = 'cxGrid1DBTableView1' AND idOperador = %1").arg(operador));
    }
};

}  // namespace

TEST_F(lstBaseTest, ThreeHeaderClicksSortAscendingDescendingAscendingAndSaveTheLayoutWithoutTheSort)
{
    const int ana = CriarOperador(QStringLiteral("ana"), TodosOsDireitos);
    Entrar(QStringLiteral("ana"));
    TlstTeste *l = Lista();
    struct Passo { const char *ordem; const char *primeiro; };
    // The rows start as Carla, Ana, Bruno by id. Ascending by name puts Ana first and descending
    // puts Carla first, so the first click already proves that the rows were reordered.
    for (const Passo &p : {Passo{"nome", "Ana"}, Passo{"nome:D", "Carla"}, Passo{"nome", "Ana"}}) {
        SCOPED_TRACE(p.ordem);
        ClicarTitulo(l, "nome");
        EXPECT_EQ(gConsultaTeste->IndexFieldNames(), QLatin1String(p.ordem));
        EXPECT_EQ(Nome(0), QLatin1String(p.primeiro));
    }
    EXPECT_EQ(Mensagens(), QStringList());
    ASSERT_EQ(Layouts(ana), 1) << "every click saved it, in one row";
    const QString guardado = Db().Value(QStringLiteral("SELECT config FROM config_form"));
    EXPECT_FALSE(guardado.contains(QStringLiteral("nome:D"), Qt::CaseInsensitive));
    // The stored text must equal what the grid writes for its present layout, so nothing about the
    // sort is added on the way to the table.
    EXPECT_EQ(guardado, Grade(l)->StoreToIniText());
}

TEST_F(lstBaseTest, KeysPressTheButtonsOfTheFocusedControlsFormAndTheOperatorsRightsRefuseThem)
{
    CriarOperador(QStringLiteral("ana"), TodosOsDireitos);
    CriarOperador(QStringLiteral("rui"), {});
    // The values index the foco array in the loop below, so both must keep the same order: NaGrade
    // is 0 and picks the grid, NosDados is 3 and picks grdDados.
    enum Foco { NaGrade, NaBusca, NoMemo, NosDados };
    struct Caso {
        const char *regra;
        const char *operador;
        Foco foco;
        Qt::Key tecla;
        const char *mensagem;   // what is shown; nullptr: nothing
        bool fichaAberta;       // the record form opened
        const char *estado;     // the master's state afterwards
    };
    // The same key is tried with different focus and different rights. Delete asks in either grid
    // but stays with the search edit, and the rui rows repeat keys that work for ana, so only the
    // rights can explain the refusals.
    const Caso casos[] = {
        {"Insert adds a row and opens the record form", "ana", NaGrade, Qt::Key_Insert, nullptr, true, "insert"},
        {"F2 edits the current row in the record form", "ana", NaGrade, Qt::Key_F2, nullptr, true, "edit"},
        {"Delete in the list's grid asks to delete", "ana", NaGrade, Qt::Key_Delete, "Deseja apagar o registro atual?", false, "browse"},
        {"Delete in the search edit is the edit's", "ana", NaBusca, Qt::Key_Delete, nullptr, false, "browse"},
        {"Delete in the data grid asks to delete", "ana", NosDados, Qt::Key_Delete, "Deseja apagar o registro atual?", false, "browse"},
        {"no key acts in a memo", "ana", NoMemo, Qt::Key_Insert, nullptr, false, "browse"},
        {"Insert refused by the rights", "rui", NaGrade, Qt::Key_Insert, "Não é possivel inserir registros", false, "browse"},
        {"F2 refused by the rights", "rui", NaGrade, Qt::Key_F2, "Não é possivel editar registros", false, "browse"},
        {"Delete refused by the rights", "rui", NosDados, Qt::Key_Delete, "Não é possivel Apagar registros", false, "browse"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        Entrar(QString::fromLatin1(c.operador));
        TlstTeste *l = Lista();
        ASSERT_NE(l, nullptr);
        // For rui the button is disabled, yet his Insert must still bring up a message: the key
        // may not just be swallowed by a disabled button.
        EXPECT_EQ(Controle(l, "BtnAdd")->isEnabled(), QLatin1String(c.operador) == QLatin1String("ana"));
        QWidget *foco[] = {Grade(l), l->edtBusca, l->mmoNotas, l->grdDados};
        foco[c.foco]->setFocus();
        // No to a question, OK to a refusal.
        if (c.mensagem) fDialogos.QueueAnswer(QLatin1String(c.mensagem).startsWith(QLatin1String("Deseja")) ? int(mrNo) : ScriptedDialogs::PressEscape);
        Teclar(l, c.tecla);
        Assentar();
        // Mensagens() gives only what was shown since its previous call, so each case is compared
        // with its own message and not with those of earlier cases.
        EXPECT_EQ(Mensagens(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList());
        EXPECT_EQ(Ficha() != nullptr, c.fichaAberta);
        const TDataSetState estado = gConsultaTeste->State();
        EXPECT_STREQ(estado == dsInsert ? "insert" : estado == dsEdit ? "edit" : "browse", c.estado);
        // Drops the pending insert or edit before the record form closes, so that the next case
        // starts from the same rows.
        if (TfchTeste *f = Ficha()) {
            gConsultaTeste->Cancel();
            f->Close();
        }
        l->Close();
        Assentar();
        // Closing the list closed its master, as checked at the end of this test, so it is
        // reopened for the next case.
        gConsultaTeste->Open();
    }

    Entrar(QStringLiteral("ana"));
    TlstTeste *l = Lista();
    Grade(l)->setFocus();
    Teclar(l, Qt::Key_F3);
    EXPECT_EQ(l->fBuscas, 1) << "F3 presses Buscar";
    Teclar(l, Qt::Key_Escape);
    Assentar();
    EXPECT_TRUE(Principal().MDIChildren().isEmpty()) << "Esc presses Sair";
    EXPECT_FALSE(gConsultaTeste->Active()) << "closing the list closes its master";
}

TEST_F(lstBaseTest, ApagarCommitsOnlyAfterARowWasDeleted)
{
    CriarOperador(QStringLiteral("ana"), TodosOsDireitos);
    Entrar(QStringLiteral("ana"));
    TlstTeste *l = Lista();
    // Another screen's work, not committed yet, on the shared connection.
    DM().FDConnection.ExecSQL(QStringLiteral("INSERT INTO cadastro_teste (nome) VALUES ('Pendente')"));

    fDialogos.QueueAnswer(mrNo);
    QTest::mouseClick(Controle<QPushButton>(l, "BtnDelete"), Qt::LeftButton);
    // The table holds 3 committed rows. The pending insert would make it 4, but the counting
    // session cannot see it until the shared connection commits.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM cadastro_teste")), 3) << "answered No: nothing committed";
    EXPECT_TRUE(DM().FDConnection.InTransaction());

    fDialogos.QueueAnswer(mrYes);
    QTest::mouseClick(Controle<QPushButton>(l, "BtnDelete"), Qt::LeftButton);
    // Yes deletes the current row, Carla with id 1, and the commit that follows covers the whole
    // transaction on the shared connection. Pendente is therefore stored along with the deletion.
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT GROUP_CONCAT(nome ORDER BY id) FROM cadastro_teste")), QStringLiteral("Ana,Bruno,Pendente"));
    EXPECT_EQ(Mensagens(), (QStringList{"Deseja apagar o registro atual?", "Deseja apagar o registro atual?"}));
}

TEST_F(lstBaseTest, ApagarOfARowTheDatabaseRefusesShowsTheRefusalAndKeepsTheRow)
{
    // With no ON DELETE clause InnoDB refuses to delete a parent row that is still referenced. The
    // row inserted next points at id 1.
    Db().Exec(QStringLiteral("CREATE TABLE ref_teste (id INT PRIMARY KEY, idCadastro INT NOT NULL,"
                             " FOREIGN KEY (idCadastro) REFERENCES cadastro_teste (id)) ENGINE=InnoDB"));
    Db().Exec(QStringLiteral("INSERT INTO ref_teste VALUES (1, 1)"));
    CriarOperador(QStringLiteral("ana"), TodosOsDireitos);
    Entrar(QStringLiteral("ana"));
    TlstTeste *l = Lista();
    // Moves to id 1, Carla, the only row that the foreign key protects.
    gConsultaTeste->First();
    Grade(l)->setFocus();
    // The answers are used in order: Yes for the question, then OK for the database's refusal.
    fDialogos.QueueAnswer(mrYes);
    fDialogos.QueueAnswer(mrOk);
    Teclar(l, Qt::Key_Delete);
    Assentar();
    const QStringList m = Mensagens();
    // Fatal, because m[0] and m[1] are read right after it.
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[0], QStringLiteral("Deseja apagar o registro atual?"));
    // Only a fixed part of the server's message is compared; the rest carries schema and
    // constraint names.
    EXPECT_TRUE(m[1].contains(QStringLiteral("foreign key constraint fails"))) << m[1].toStdString();
    // The row must survive in three places: the dataset's count, its current record and the table
    // itself.
    EXPECT_EQ(gConsultaTeste->RecordCount(), 3);
    EXPECT_EQ(gConsultaTeste->FieldByName(QStringLiteral("nome")).AsString, QStringLiteral("Carla"));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM cadastro_teste")), 3);
}

TEST_F(lstBaseTest, EditarAndApagarOnAnEmptyListDoNothing)
{
    CriarOperador(QStringLiteral("ana"), TodosOsDireitos);
    Entrar(QStringLiteral("ana"));
    Db().Exec(QStringLiteral("DELETE FROM cadastro_teste"));
    // The rows were deleted behind the dataset's back, from another session, so it has to be
    // refreshed before the list opens on it.
    gConsultaTeste->Refresh();
    TlstTeste *l = Lista();
    fDialogos.QueueAnswer(ScriptedDialogs::PressEnter);
    QTest::mouseClick(Controle<QPushButton>(l, "BtnEdit"), Qt::LeftButton);
    Assentar();
    EXPECT_EQ(Mensagens(), QStringList{"Não existe registro para exibir."});
    EXPECT_EQ(Ficha(), nullptr);
    EXPECT_EQ(gConsultaTeste->State(), dsBrowse);

    // One Enter is enough because an empty list gives a notice instead of the Yes/No question.
    fDialogos.QueueAnswer(ScriptedDialogs::PressEnter);
    QTest::mouseClick(Controle<QPushButton>(l, "BtnDelete"), Qt::LeftButton);
    Assentar();
    EXPECT_EQ(Mensagens(), QStringList{"A tabela não possui registros."}) << "nothing to ask about";
}

TEST_F(lstBaseTest, LayoutsAreSavedOnTheirOwnConnectionPerOperatorAndComeBackAfterTheOperatorLogsIn)
{
    const int ana = CriarOperador(QStringLiteral("ana"), TodosOsDireitos);
    const int rui = CriarOperador(QStringLiteral("rui"), TodosOsDireitos);
    Entrar(QStringLiteral("ana"));
    TlstTeste *l = Lista();
    EXPECT_EQ(Titulos(Grade(l)), (QStringList{"id", "nome", "obs"}));

    // A layout save while the shared connection holds another screen's insert.
    DM().FDConnection.ExecSQL(QStringLiteral("INSERT INTO cadastro_teste (nome) VALUES ('Pendente')"));
    QHeaderView *h = Grade(l)->horizontalHeader();
    // Turns id, nome, obs into obs, id, nome. No save is called here: moving the column has to
    // trigger it.
    h->moveSection(2, 0);
    EXPECT_EQ(Layouts(ana), 1) << "committed on FDConnectionAux, seen from another session";
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM cadastro_teste WHERE nome = 'Pendente'")), 0)
        << "the shared connection's insert stays uncommitted";
    EXPECT_TRUE(DM().FDConnection.InTransaction());
    // Drops the pending insert, so the shared connection is out of its transaction before the
    // operators change.
    DM().FDConnection.Rollback();

    // Another operator: his own row, and his layout (none yet: the grid keeps what it shows).
    Entrar(QStringLiteral("rui"));
    l->update();
    Assentar();
    EXPECT_EQ(Titulos(Grade(l)), (QStringList{"obs", "id", "nome"}));
    h->resizeSection(Grade(l)->Model()->Column("nome"), 150);
    // moveSection() takes visual positions, while Column() gives the logical one, hence the
    // conversion. Moving nome from position 2 to 0 turns obs, id, nome into nome, obs, id.
    h->moveSection(h->visualIndex(Grade(l)->Model()->Column("nome")), 0);
    // A resize and a move were made, and there is still a single row for rui.
    EXPECT_EQ(Layouts(rui), 1);
    l->Close();
    Assentar();

    // Each operator gets his own back when the list opens, and when he logs in while it is open.
    Entrar(QStringLiteral("ana"));
    l = Lista();
    EXPECT_EQ(Titulos(Grade(l)), (QStringList{"obs", "id", "nome"}));
    Entrar(QStringLiteral("rui"));
    l->update();
    Assentar();
    EXPECT_EQ(Titulos(Grade(l)), (QStringList{"nome", "obs", "id"}));
    // This list was opened anew for ana, so the width of 150 can only come from rui's stored
    // layout.
    EXPECT_EQ(Grade(l)->columnWidth(Grade(l)->Model()->Column("nome")), 150);
    EXPECT_EQ(Mensagens(), QStringList());
}

TEST_F(lstBaseTest, CtrlTabDoesNotSwitchTheMdiChildrenWhileTheListIsOpen)
{
    CriarOperador(QStringLiteral("ana"), TodosOsDireitos);
    Entrar(QStringLiteral("ana"));
    auto *outra = new TForm;
    outra->setObjectName(QStringLiteral("TOutra"));
    Principal().AddMDIChild(outra);
    TlstTeste *l = Lista();
    QMdiArea *area = Principal().MdiArea();
    ASSERT_EQ(area->activeSubWindow(), l->SubWindow());
    Grade(l)->setFocus();
    for (Qt::KeyboardModifiers m : {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ControlModifier | Qt::ShiftModifier}) {
        // Qt reports Shift+Tab as Key_Backtab, so the backward case has to send that key.
        QTest::keyClick(Grade(l), m & Qt::ShiftModifier ? Qt::Key_Backtab : Qt::Key_Tab, m);
        // QMdiArea completes a Ctrl+Tab switch when Ctrl is released. Without this event the
        // active window would stay the same even if the list blocked nothing.
        QTest::keyRelease(Grade(l), Qt::Key_Control);
        Assentar();
        EXPECT_EQ(area->activeSubWindow(), l->SubWindow());
    }
    l->Close();
    Assentar();
    // Without the list the keys switch again.
    area->setActiveSubWindow(outra->SubWindow());
    auto *terceira = new TForm;
    Principal().AddMDIChild(terceira);
    // The counterpart of the loop above: the same keys must now leave the new window, which shows
    // that the list was what held them back.
    QTest::keyClick(terceira, Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyRelease(terceira, Qt::Key_Control);
    Assentar();
    EXPECT_NE(area->activeSubWindow(), terceira->SubWindow());
}

TEST_F(lstBaseTest, ImprimirPreviewsTheVisibleColumnsUnderTheFormsCaption)
{
    CriarOperador(QStringLiteral("ana"), TodosOsDireitos);
    Entrar(QStringLiteral("ana"));
    TlstTeste *l = Lista();
    Grade(l)->SetColumnVisible(QStringLiteral("obs"), false);
    // Record 2 is neither the first nor the last, so a print run that left the cursor at either
    // end would be noticed below.
    gConsultaTeste->SetRecNo(2);
    QStringList textos;
    // Collects the page texts in place of the normal preview. The handler refers to a local of
    // this test, so the previous one is put back before the test ends.
    const PreviewHandler antes = SetPreviewHandler([&](const PreparedReport &r, int) {
        for (const PreparedPage &p : r.pages) textos << p.Texts();
    });
    QTest::mouseClick(Controle<QPushButton>(l, "BtnPrint"), Qt::LeftButton);
    SetPreviewHandler(antes);
    // The texts come as caption, titles, then cells row by row. With obs hidden each row gives
    // two: 1 and Carla, 2 and Ana, 3 and Bruno.
    EXPECT_EQ(textos, (QStringList{"Lista de Teste", "id", "nome", "1", "Carla", "2", "Ana", "3", "Bruno"}));
    EXPECT_EQ(gConsultaTeste->RecNo(), 2) << "the current record stays";
    EXPECT_FALSE(Controle(l, "BtnLocalizar")->isHidden());
}
