/*
 * Checks a grid view bound to an in-memory table: its column layout stored as ini text and
 * restored, the signals for what the operator does, the sort arrow, and the link between selected
 * row and current record. The fixture fills a table of three records, binds it to the view and
 * creates the columns; tests then move, resize or hide columns through the header or the view.
 * Disposicao reads the view's own column list and Titulos the header as shown, so comparing both
 * catches the two drifting apart.
 */
#include "platform/db/MemTable.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/GridTableView.h"
#include "platform/values/Exception.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Also opens the table: a view already bound to it gets its fields at this moment, which the
// restore test relies on.
void Preencher(TFDMemTable &t)
{
    t.FieldDefs().Add("codigo", ftInteger);
    t.FieldDefs().Add("nome", ftString, 30);
    t.FieldDefs().Add("preco", ftCurrency);
    t.CreateDataSet();
    // The last Post leaves record 3 current, and the view starts from that record when it is
    // bound.
    for (int i = 1; i <= 3; ++i) {
        t.Append();
        t.FieldByName("codigo").AsInteger = i;
        t.FieldByName("nome").AsString = QStringLiteral("Nome %1").arg(i);
        t.FieldByName("preco").AsString = QStringLiteral("%1,50").arg(i);
        t.Post();
    }
}

// "codigo:80:1 nome:120:0": the columns in order with width and visibility.
QString Disposicao(const TGridTableView &v)
{
    QStringList s;
    for (const TGridTableView::TColumn &c : v.Columns())
        s << QStringLiteral("%1:%2:%3").arg(c.FieldName).arg(c.Width).arg(int(c.Visible));
    return s.join(QLatin1Char(' '));
}

// The header as the operator sees it: the titles of the shown sections, left to right.
QStringList Titulos(const TGridTableView &v)
{
    QStringList s;
    const QHeaderView *h = v.horizontalHeader();
    for (int visual = 0; visual < h->count(); ++visual) {
        // count() includes hidden sections, and both the hidden test and the model take logical
        // indexes, so the visual position is translated first.
        const int logical = h->logicalIndex(visual);
        if (!h->isSectionHidden(logical)) s << v.model()->headerData(logical, Qt::Horizontal).toString();
    }
    return s;
}

class GridTableView : public ::testing::Test {
protected:
    void SetUp() override
    {
        Preencher(fTabela);
        // Gives one column a title that differs from its field name, so a test can tell which of
        // the two the header shows.
        fTabela.FieldByName("preco").DisplayLabel = QStringLiteral("Preço $");
        // The object name heads the sections of the stored text, and a restore refuses text
        // written under another name.
        fView.setObjectName(QStringLiteral("cxGrid1DBTableView1"));
        fView.resize(600, 300);
        fView.SetDataSet(&fTabela);
        fView.CreateAllItems();
        fView.show();
    }
    // The logical index is the model's column and stays the same when the operator moves the
    // section.
    int Logico(const char *campo) { return fView.Model()->Column(QString::fromLatin1(campo)); }
    // What the operator does with the mouse, as the header does it.
    void Mover(const char *campo, int destino)
    {
        // moveSection takes visual positions for both arguments, so the field's logical index is
        // converted first.
        fView.horizontalHeader()->moveSection(fView.horizontalHeader()->visualIndex(Logico(campo)), destino);
    }
    // Declared before the view, so it is destroyed after it and the view never outlives its data
    // set.
    TFDMemTable fTabela;
    TGridTableView fView;
};

}  // namespace

TEST_F(GridTableView, TheLayoutTravelsAsTextAndComesBackInAnotherView)
{
    // Changes order, width and visibility together, so the text has to carry all three to the
    // second view.
    Mover("preco", 0);
    fView.horizontalHeader()->resizeSection(Logico("nome"), 150);
    fView.SetColumnVisible(QStringLiteral("codigo"), false);
    EXPECT_EQ(Titulos(fView), (QStringList{"Preço $", "nome"}));
    const QString texto = fView.StoreToIniText();
    EXPECT_TRUE(texto.startsWith(QStringLiteral("[cxGrid1DBTableView1]\nColumnCount=3\n"))) << texto.toStdString();

    TGridTableView outra;
    // Must match the first view's name, or the restore below would throw.
    outra.setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    outra.SetDataSet(&fTabela);
    outra.CreateAllItems();
    outra.RestoreFromIniText(texto);
    EXPECT_EQ(Disposicao(outra), Disposicao(fView));
    EXPECT_EQ(Titulos(outra), (QStringList{"Preço $", "nome"}));
    EXPECT_EQ(outra.columnWidth(outra.Model()->Column("nome")), 150);
    EXPECT_TRUE(Disposicao(outra).contains(QStringLiteral("nome:150:1")));
}

TEST_F(GridTableView, ARestoreCreatesTheColumnsItLacksKeepsTheOthersAndWaitsForTheirFields)
{
    // Before the data set opens the view has no columns: the layout's wait for their fields.
    TFDMemTable fechada;
    TGridTableView v;
    v.setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    v.SetDataSet(&fechada);
    // `preco` will get a field later and `sumiu` never does; both are kept as columns meanwhile.
    v.RestoreFromIniText(QStringLiteral("[cxGrid1DBTableView1]\nColumnCount=2\n"
                                        "[cxGrid1DBTableView1/Column0]\nFieldName=preco\nWidth=90\nVisible=1\n"
                                        "[cxGrid1DBTableView1/Column1]\nFieldName=sumiu\nWidth=40\nVisible=1\n"));
    EXPECT_EQ(Disposicao(v), QStringLiteral("preco:90:1 sumiu:40:1"));
    Preencher(fechada);
    // `sumiu` has a column but no field, while `codigo` and `nome` have fields but no column yet,
    // so one title is left.
    EXPECT_EQ(Titulos(v), (QStringList{"preco"})) << "a field without a column is not shown";
    EXPECT_EQ(v.columnWidth(v.Model()->Column("preco")), 90);
    // The view's own columns stay, after those of the text.
    v.CreateAllItems();
    // The text names `nome` alone: it moves to the front and is hidden, and the columns the text
    // leaves out follow it.
    v.RestoreFromIniText(QStringLiteral("[cxGrid1DBTableView1]\nColumnCount=1\n"
                                        "[cxGrid1DBTableView1/Column0]\nFieldName=nome\nWidth=70\nVisible=0\n"));
    EXPECT_TRUE(Disposicao(v).startsWith(QStringLiteral("nome:70:0 preco:90:1 sumiu:40:1 codigo:"))) << Disposicao(v).toStdString();
    EXPECT_EQ(Titulos(v), (QStringList{"preco", "codigo"}));
}

TEST_F(GridTableView, TextThatIsNoLayoutOfTheViewIsRefusedAndChangesNothing)
{
    // Moves a column first, so a refused restore that fell back to the default order would be
    // noticed.
    Mover("nome", 0);
    const QString antes = Disposicao(fView);
    // A valid start with one column; each case that uses it adds a body that breaks a single rule.
    const QString coluna = QStringLiteral("[cxGrid1DBTableView1]\nColumnCount=1\n[cxGrid1DBTableView1/Column0]\n");
    struct Caso { const char *regra; QString texto; };
    // The last case repeats a field as `nome` and `NOME`, so field names are compared without
    // regard to case. The case of another grid has a valid count of 0 and is refused for its name.
    for (const Caso &c : {Caso{"lixo", QStringLiteral("\x01\x02 não é ini")},
                          Caso{"vazio", QString()},
                          Caso{"de outra grade", QStringLiteral("[outraView]\nColumnCount=0\n")},
                          Caso{"contagem que não é número", QStringLiteral("[cxGrid1DBTableView1]\nColumnCount=x\n")},
                          Caso{"coluna que falta", QStringLiteral("[cxGrid1DBTableView1]\nColumnCount=2\n[cxGrid1DBTableView1/Column0]\nFieldName=nome\nWidth=9\nVisible=1\n")},
                          Caso{"coluna sem campo", coluna + QStringLiteral("Width=9\nVisible=1\n")},
                          Caso{"largura negativa", coluna + QStringLiteral("FieldName=nome\nWidth=-5\nVisible=1\n")},
                          Caso{"visível que não é 0 nem 1", coluna + QStringLiteral("FieldName=nome\nWidth=9\nVisible=talvez\n")},
                          Caso{"linha sem chave", coluna + QStringLiteral("FieldName=nome\nWidth=9\nVisible=1\nsolta\n")},
                          Caso{"campo repetido", QStringLiteral("[cxGrid1DBTableView1]\nColumnCount=2\n"
                                                                "[cxGrid1DBTableView1/Column0]\nFieldName=nome\nWidth=9\nVisible=1\n"
                                                                "[cxGrid1DBTableView1/Column1]\nFieldName=NOME\nWidth=9\nVisible=1\n")}}) {
        SCOPED_TRACE(c.regra);
        EXPECT_THROW(fView.RestoreFromIniText(c.texto), Exception);
        // Checked after each refusal, so a text that fails late, such as one whose second column
        // is missing, must not leave its first column applied.
        EXPECT_EQ(Disposicao(fView), antes);
    }
    EXPECT_EQ(Titulos(fView), (QStringList{"nome", "codigo", "Preço $"}));
}

TEST_F(GridTableView, TheSignalsTellWhatTheOperatorDidNeverWhatCodeOrARestoreDid)
{
    QSignalSpy movidas(&fView, &TGridTableView::ColumnPosChanged);
    QSignalSpy largura(&fView, &TGridTableView::ColumnSizeChanged);
    QSignalSpy cliques(&fView, &TGridTableView::ColumnHeaderClick);
    // Taken before the changes, so restoring it later really moves and resizes columns and could
    // raise signals.
    const QString layout = fView.StoreToIniText();

    Mover("preco", 0);
    ASSERT_EQ(movidas.count(), 1);
    // takeFirst also empties the spy, so the next count starts from zero.
    EXPECT_EQ(movidas.takeFirst().at(0).toString(), QStringLiteral("preco"));
    EXPECT_TRUE(Disposicao(fView).startsWith(QStringLiteral("preco:")));

    // A drag reports its width once, when the button is let go.
    const QHeaderView *h = fView.horizontalHeader();
    QWidget *cabecalho = h->viewport();
    // One pixel inside the section's right edge, where the header takes a press as the start of a
    // resize.
    const QPoint borda(h->sectionViewportPosition(Logico("nome")) + h->sectionSize(Logico("nome")) - 1, 5);
    QTest::mousePress(cabecalho, Qt::LeftButton, {}, borda);
    // Three widths during one press stand for the steps of a drag: no signal until the release,
    // then one, with 110 as the stored width.
    for (int w : {90, 100, 110}) fView.horizontalHeader()->resizeSection(Logico("nome"), w);
    EXPECT_EQ(largura.count(), 0);
    QTest::mouseRelease(cabecalho, Qt::LeftButton, {}, borda);
    ASSERT_EQ(largura.count(), 1);
    EXPECT_EQ(largura.takeFirst().at(0).toString(), QStringLiteral("nome"));
    EXPECT_TRUE(Disposicao(fView).contains(QStringLiteral("nome:110:1")));

    // Worked out after the move and the resize, since both shift where `codigo` starts.
    const int x = fView.horizontalHeader()->sectionViewportPosition(Logico("codigo")) + 5;
    QTest::mouseClick(cabecalho, Qt::LeftButton, {}, QPoint(x, 5));
    ASSERT_EQ(cliques.count(), 1);
    EXPECT_EQ(cliques.takeFirst().at(0).toString(), QStringLiteral("codigo"));

    movidas.clear();
    largura.clear();
    fView.RestoreFromIniText(layout);
    fView.SetColumnVisible(QStringLiteral("nome"), false);
    // Closing and reopening makes the view take up the fields again; that must raise no signal,
    // and `nome` must stay hidden.
    fTabela.Close();
    fTabela.Open();
    EXPECT_EQ(movidas.count() + largura.count(), 0);
    EXPECT_EQ(Titulos(fView), (QStringList{"codigo", "Preço $"}));
}

TEST_F(GridTableView, TheDataSetsSortShowsAsTheHeadersArrowAndIsNoPartOfTheLayout)
{
    const QString antes = fView.StoreToIniText();
    fTabela.SetIndexFieldNames(QStringLiteral("nome:D"));
    // Called after the index is set, so the header takes its arrow from the data set's order.
    fView.UpdateSortIndicator();
    const QHeaderView *h = fView.horizontalHeader();
    EXPECT_TRUE(h->isSortIndicatorShown());
    EXPECT_EQ(h->sortIndicatorSection(), Logico("nome"));
    EXPECT_EQ(h->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(fView.StoreToIniText(), antes);
    // Descending by name puts the third record in row 0, so the rows follow the index as well as
    // the arrow.
    EXPECT_EQ(fView.model()->data(fView.model()->index(0, Logico("nome"))).toString(), QStringLiteral("Nome 3"));
}

TEST_F(GridTableView, TheSelectedRowAndTheCurrentRecordFollowEachOther)
{
    EXPECT_EQ(fView.currentIndex().row(), 2) << "the record current when the data set was given";
    // RecNo counts from 1 and view rows from 0, so record 2 is row 1.
    fTabela.SetRecNo(2);
    EXPECT_EQ(fView.currentIndex().row(), 1);
    // The other direction: choosing row 0 in the view must make record 1 current.
    fView.setCurrentIndex(fView.model()->index(0, Logico("nome")));
    EXPECT_EQ(fTabela.RecNo(), 1);
    QSignalSpy duplos(&fView, &TGridTableView::CellDblClick);
    const QRect celula = fView.visualRect(fView.model()->index(1, Logico("preco")));
    // A plain click first, then a double click on the same cell: the spy must still count one
    // signal, with the row from 0 and the field's name.
    QTest::mouseClick(fView.viewport(), Qt::LeftButton, {}, celula.center());
    QTest::mouseDClick(fView.viewport(), Qt::LeftButton, {}, celula.center());
    ASSERT_EQ(duplos.count(), 1);
    EXPECT_EQ(duplos.at(0).at(0).toInt(), 1);
    EXPECT_EQ(duplos.at(0).at(1).toString(), QStringLiteral("preco"));
}
