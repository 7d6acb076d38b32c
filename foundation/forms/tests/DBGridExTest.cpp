/*
 * Checks a grid over a data set: what its cells show, how its rows are coloured, how its current
 * row and the current record follow each other, and how typed text reaches the record. The first
 * case reads a database table through a query; the others use tables in memory. The colour cases
 * show the window, grab the painted viewport and compare single pixels. In the editing cases
 * CommitEdit moves the cell's text into the record, and SetPostOnRowExit decides whether the
 * record is posted then or only when the cursor leaves its row.
 */
#include "foundation/forms/DBGridEx.h"
#include "foundation/forms/tests/Janela.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/dialogs/DialogService.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/tests/Typing.h"
#include "test_support/TestDatabase.h"

#include <QHeaderView>
#include <gtest/gtest.h>

namespace {

// Gives the cell's text as displayed, with the field's format applied, and an empty string for
// NULL. Row and column count from 0.
QString Celula(const TDBGridEx &grade, int row, int column)
{
    return grade.model()->data(grade.model()->index(row, column)).toString();
}

// Creates the table and numbers its records from 1, so until it is sorted record n has code n and
// stands in grid row n - 1. The cursor is left on the last record.
void Preencher(TFDMemTable &t, int linhas)
{
    t.FieldDefs().Add("codigo", ftInteger);
    t.FieldDefs().Add("nome", ftString, 30);
    t.CreateDataSet();
    for (int i = 1; i <= linhas; ++i) {
        t.Append();
        t.FieldByName("codigo").AsInteger = i;
        t.FieldByName("nome").AsString = QStringLiteral("Nome %1").arg(i);
        t.Post();
    }
}

}  // namespace

// A suite name of its own is needed because GoogleTest does not allow TEST and TEST_F with
// different fixtures in one suite, and DBGridEx below uses plain TEST.
class DBGridExQuery : public DbTest {};

TEST_F(DBGridExQuery, ShowsTheRowsOfAQueryUnderTheFieldsLabels)
{
    Db().Exec("CREATE TABLE grade_pessoas (id INT NOT NULL PRIMARY KEY, nome VARCHAR(40) NOT NULL,"
              " limite DECIMAL(18,4) NULL, obs TEXT NULL)");
    // The doubled backslash sends the characters \n to the server, which stores a line break; the
    // memo cell is compared with a real one further down.
    Db().Exec("INSERT INTO grade_pessoas VALUES (1, 'Ana', 1500.5, 'primeira linha\\nsegunda'), (2, 'Bia', NULL, NULL)");
    TFDQuery q(&Conexao());
    q.SQL.Add("SELECT id, nome, limite, obs FROM grade_pessoas ORDER BY id");
    Janela janela;
    auto *grade = janela.Add(new TDBGridEx);
    grade->SetDataSet(&q);
    q.Open();
    q.FieldByName("nome").DisplayLabel = QStringLiteral("Nome do cliente");
    q.FieldByName("limite").DisplayFormat = QStringLiteral("#,##0.00");
    q.FieldByName("id").Visible = false;
    // Called once the label, format and visibility are set, so that the columns take them over.
    grade->AtualizarColunas();
    janela.Mostrar();

    ASSERT_EQ(grade->model()->rowCount(), 2);
    // A hidden field keeps its column, so "nome" stays column 1 and the indexes below still follow
    // the order of the SELECT.
    EXPECT_TRUE(grade->isColumnHidden(0));
    EXPECT_FALSE(grade->isColumnHidden(1));
    EXPECT_EQ(grade->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome do cliente"));
    EXPECT_EQ(Celula(*grade, 0, 1), QStringLiteral("Ana"));
    EXPECT_EQ(Celula(*grade, 0, 2), QStringLiteral("1.500,50"));
    EXPECT_EQ(Celula(*grade, 0, 3), QStringLiteral("primeira linha\nsegunda"));  // a memo shows its text
    EXPECT_EQ(Celula(*grade, 1, 2), QString());
    // Wider for a wider field.
    EXPECT_GT(grade->columnWidth(1), grade->columnWidth(2));
}

TEST(DBGridEx, RowsWithAnOddRecordNumberTakeTheStripeColourAndTheSelectedRowItsHighlight)
{
    TFDMemTable t;
    Preencher(t, 6);
    Janela janela;
    auto *grade = janela.Add(new TDBGridEx);
    const TColor verde = 0x00C000;
    grade->SetCorZebrado(verde);
    grade->SetColor(clWhite);
    grade->SetDataSet(&t);
    janela.resize(500, 400);
    janela.Mostrar();
    // Record 4 is row 3, the row the loop below expects in neither of the two plain colours. The
    // move has to come before the grab to be in the picture.
    t.SetRecNo(4);

    const QImage imagem = grade->viewport()->grab().toImage();
    for (int row = 0; row < 6; ++row) {
        SCOPED_TRACE(row + 1);
        const QRect celula = grade->visualRect(grade->model()->index(row, 1));
        // Taken four pixels from the cell's right edge at half height, where a short text such as
        // "Nome 4" leaves the background visible.
        const QColor cor = imagem.pixelColor(celula.right() - 4, celula.center().y());
        if (row == 3) {
            EXPECT_NE(cor, ToQColor(verde));
            EXPECT_NE(cor, QColor(Qt::white));
        } else {
            // Rows count from 0 and records from 1, so an even row is an odd record: rows 0, 2 and
            // 4 are records 1, 3 and 5 and take the stripe.
            EXPECT_EQ(cor, row % 2 == 0 ? ToQColor(verde) : QColor(Qt::white));
        }
    }
}

TEST(DBGridEx, AScreensRowColoursReplaceTheStripesExceptOnTheSelectedRow)
{
    TFDMemTable t;
    Preencher(t, 4);
    Janela janela;
    auto *grade = janela.Add(new TDBGridEx);
    grade->SetCorZebrado(0x00C000);
    grade->SetColor(clWhite);
    grade->SetDataSet(&t);
    // Rows 1 and 3 (from 0) on blue, row 3 being the selected one.
    grade->SetEstiloLinha([](int row) -> std::optional<TDBGridEx::TEstiloLinha> {
        // No value leaves the row its usual look, so rows 0 and 2 keep the stripe.
        if (row % 2 == 0) return std::nullopt;
        return TDBGridEx::TEstiloLinha{QColor(Qt::yellow), QColor(Qt::blue)};
    });
    janela.resize(500, 300);
    janela.Mostrar();
    t.SetRecNo(4);

    const QImage imagem = grade->viewport()->grab().toImage();
    const auto fundo = [&](int row) {
        const QRect celula = grade->visualRect(grade->model()->index(row, 1));
        return imagem.pixelColor(celula.right() - 4, celula.center().y());
    };
    EXPECT_EQ(fundo(0), ToQColor(0x00C000));
    EXPECT_EQ(fundo(1), QColor(Qt::blue));
    EXPECT_EQ(fundo(2), ToQColor(0x00C000));
    // The function does return blue for this row, but it is the selected one and its highlight
    // wins.
    EXPECT_NE(fundo(3), QColor(Qt::blue));
}

TEST(DBGridEx, TheSelectedRowAndTheCurrentRecordFollowEachOther)
{
    TFDMemTable t;
    Preencher(t, 5);
    // The window is not shown here, as following the record does not need it. Declared after the
    // table, the grid is destroyed before the data set it is bound to.
    TDBGridEx grade;
    grade.SetDataSet(&t);
    t.SetRecNo(2);
    EXPECT_EQ(grade.currentIndex().row(), 1);
    grade.setCurrentIndex(grade.model()->index(3, 1));
    EXPECT_EQ(t.RecNo(), 4);
    EXPECT_EQ(t.FieldByName("nome").AsString(), QStringLiteral("Nome 4"));

    // Sorted, the data set keeps its current record and the grid follows it to its new row.
    t.SetIndexFieldNames(QStringLiteral("codigo:D"));
    // In descending order the codes run 5, 4, 3, 2, 1, so "Nome 4" moves from row 3 to row 1 and
    // the current index has to move with it.
    EXPECT_EQ(grade.currentIndex().row(), t.RecNo() - 1);
    EXPECT_EQ(Celula(grade, grade.currentIndex().row(), 1), QStringLiteral("Nome 4"));
}

TEST(DBGridEx, AnEditableGridWritesWhatIsTypedIntoTheCellsRecord)
{
    TFDMemTable t;
    t.FieldDefs().Add("codigo", ftInteger);
    // The size of 5 is what cuts "Joaquim" to "Joaqu" below.
    t.FieldDefs().Add("nome", ftString, 5);
    t.FieldDefs().Add("valor", ftCurrency);
    t.CreateDataSet();
    for (int i = 1; i <= 3; ++i) {
        t.Append();
        t.FieldByName("codigo").AsInteger = i;
        t.Post();
    }
    // Set only after the loop, which still has to write the codes.
    t.FieldByName("codigo").ReadOnly = true;
    // Takes the place of the message dialogs while in scope: it records each message and answers
    // it from the queue, so no window waits for an operator.
    ScopedScriptedDialogs dialogos;
    Janela janela;
    auto *grade = janela.Add(new TDBGridEx);
    grade->SetDataSet(&t);
    EXPECT_FALSE(grade->model()->flags(grade->model()->index(0, 1)) & Qt::ItemIsEditable);
    grade->SetEditable(true);
    janela.Mostrar();
    // Making the grid editable does not open a read-only field: "codigo" stays locked.
    EXPECT_FALSE(grade->model()->flags(grade->model()->index(0, 0)) & Qt::ItemIsEditable);

    // The value goes into the record of the cell's row, cut to the field's size, and is posted.
    grade->setFocus();
    grade->setCurrentIndex(grade->model()->index(1, 1));
    DigitarNoFoco(grade, QStringLiteral("Joaquim"));
    grade->CommitEdit();
    EXPECT_EQ(t.RecNo(), 2);
    EXPECT_EQ(t.FieldByName("nome").AsString(), QStringLiteral("Joaqu"));
    // Without SetPostOnRowExit the commit of a single cell posts the record at once.
    EXPECT_EQ(t.State(), dsBrowse);

    grade->setCurrentIndex(grade->model()->index(2, 2));
    // Typed with a point for thousands and a comma for decimals; the expected value is parsed from
    // "1234.5" with a point as the decimal sign.
    DigitarNoFoco(grade, QStringLiteral("1.234,5"));
    grade->CommitEdit();
    EXPECT_EQ(t.FieldByName("valor").AsCurrency(), *Currency::parse(QStringLiteral("1234.5"), QLatin1Char('.')));

    // A value the field refuses is shown and leaves the record as it was.
    dialogos.QueueAnswer(mrOk);
    grade->setCurrentIndex(grade->model()->index(2, 2));
    DigitarNoFoco(grade, QStringLiteral("abc"));
    grade->CommitEdit();
    ASSERT_EQ(dialogos.shownMessages.size(), 1);
    EXPECT_EQ(t.FieldByName("valor").AsCurrency(), *Currency::parse(QStringLiteral("1234.5"), QLatin1Char('.')));
    EXPECT_EQ(t.State(), dsBrowse);
}

// Row by row, a record keeps what is typed into its cells until the cursor leaves its row; then
// the data set's check runs once for the whole record.
TEST(DBGridEx, RowByRowTheRecordIsCheckedWhenTheCursorLeavesItsRow)
{
    TFDMemTable t;
    t.FieldDefs().Add("nome", ftString, 20);
    t.FieldDefs().Add("local", ftString, 20);
    t.CreateDataSet();
    for (const char *nome : {"A", "B"}) {
        t.Append();
        t.FieldByName("nome").AsString = QString::fromLatin1(nome);
        t.FieldByName("local").AsString = QStringLiteral("LPT1");
        t.Post();
    }
    ScopedScriptedDialogs dialogos;
    int verificados = 0;
    // Set after the two starting records are posted, so they are not counted. The check counts its
    // runs and refuses a record with an empty name or place: it shows a message, cancels the
    // changes and then aborts, which stops the post that called it.
    t.BeforePost = [&](TDataSet &d) {
        ++verificados;
        if (d.FieldByName("nome").AsString().isEmpty() || d.FieldByName("local").AsString().isEmpty()) {
            MessageRequest aviso;
            aviso.text = QStringLiteral("incompleto");
            aviso.buttons = {mrOk};
            dialogos.ShowMessage(aviso);
            d.Cancel();
            Abort();
        }
    };
    Janela janela;
    auto *grade = janela.Add(new TDBGridEx);
    grade->SetDataSet(&t);
    grade->SetEditable(true);
    // From here CommitEdit leaves the record in dsInsert or dsEdit, and the post waits for the
    // cursor to leave the row.
    grade->SetPostOnRowExit(true);
    janela.Mostrar();
    grade->setFocus();

    // Down on the last row adds a record; its two cells are filled before it is checked.
    grade->setCurrentIndex(grade->model()->index(1, 0));
    Teclar(grade, Qt::Key_Down);
    ASSERT_EQ(t.State(), dsInsert);
    ASSERT_EQ(grade->currentIndex().row(), 2);
    DigitarNoFoco(grade, QStringLiteral("C"));
    grade->CommitEdit();
    grade->setCurrentIndex(grade->model()->index(2, 1));
    DigitarNoFoco(grade, QStringLiteral("COM2"));
    grade->CommitEdit();
    EXPECT_EQ(t.State(), dsInsert);
    // Two cells are committed and the check has not run. Posting after the first one would have
    // refused the record, as its place was still empty.
    EXPECT_EQ(verificados, 0);
    // Leaving row 2 posts the new record, with one check for both cells, and the cursor arrives at
    // row 1, which is record 2.
    Teclar(grade, Qt::Key_Up);
    EXPECT_EQ(verificados, 1);
    EXPECT_EQ(t.State(), dsBrowse);
    ASSERT_EQ(t.RecordCount(), 3);
    EXPECT_EQ(Celula(*grade, 2, 1), QStringLiteral("COM2"));
    EXPECT_EQ(t.RecNo(), 2);

    // A record added with Insert and left untouched goes; the row the operator moved to stays his.
    grade->setCurrentIndex(grade->model()->index(0, 0));
    Teclar(grade, Qt::Key_Insert);
    ASSERT_EQ(t.RecordCount(), 4);
    // The untouched record is dropped and not posted, so the check has nothing to refuse. The
    // count returns to 3 and "A" is at row 0 again.
    Teclar(grade, Qt::Key_Down);
    EXPECT_EQ(t.RecordCount(), 3);
    EXPECT_EQ(t.FieldByName("nome").AsString(), QStringLiteral("A"));
    EXPECT_EQ(grade->currentIndex().row(), 0);

    // A record the check refuses loses its changes, is told once and keeps the cursor.
    grade->setCurrentIndex(grade->model()->index(1, 1));
    // Changed through the data set and not by typing, which leaves record 2 in dsEdit with an
    // empty place for the check to find.
    t.Edit();
    t.FieldByName("local").Clear();  // the cell emptied
    dialogos.QueueAnswer(mrOk);
    // The move tries to post record 2 and the check refuses it. Its Cancel restores "LPT1", and
    // the grid has to return from row 2 to row 1 to match the current record.
    grade->setCurrentIndex(grade->model()->index(2, 1));
    EXPECT_EQ(dialogos.shownMessages.size(), 1);
    EXPECT_EQ(t.RecNo(), 2);
    EXPECT_EQ(grade->currentIndex().row(), 1);
    EXPECT_EQ(Celula(*grade, 1, 1), QStringLiteral("LPT1"));

    // Esc drops what was typed into the record being edited.
    DigitarNoFoco(grade, QStringLiteral("USB"));
    // The commit puts "USB" into the record but does not post it, so Escape has to cancel the
    // record's edit and not just close a cell editor.
    grade->CommitEdit();
    EXPECT_EQ(t.State(), dsEdit);
    Teclar(grade, Qt::Key_Escape);
    EXPECT_EQ(t.State(), dsBrowse);
    EXPECT_EQ(Celula(*grade, 1, 1), QStringLiteral("LPT1"));
}
