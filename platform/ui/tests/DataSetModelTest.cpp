/*
 * Checks that the item model mirrors a dataset: its columns, rows, signals, cursor and lifetime,
 * first on in-memory tables and then on a database query fetched in blocks. The tests drive the
 * dataset, not the model, and watch what the model reports. In most of them Qt's model tester is
 * attached as well and aborts the run at the first breach of the model contract.
 */
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/ui/DataSetModel.h"
#include "test_support/TestDatabase.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The order of the definitions fixes the column numbers used below: codigo 0, nome 1, preco 2.
void Criar(TFDMemTable &t)
{
    t.FieldDefs().Add("codigo", ftInteger);
    t.FieldDefs().Add("nome", ftString, 30);
    t.FieldDefs().Add("preco", ftCurrency);
    t.CreateDataSet();
}

// The price is passed as text with a decimal comma, as in "1234,5". The new record is the current
// one afterwards.
void Incluir(TFDMemTable &t, int codigo, const QString &nome, const QString &preco)
{
    t.Append();
    t.FieldByName("codigo").AsInteger = codigo;
    t.FieldByName("nome").AsString = nome;
    t.FieldByName("preco").AsString = preco;
    t.Post();
}

QString Texto(const TDataSetModel &m, int row, int column) { return m.data(m.index(row, column)).toString(); }

// The model's signals between two moments.
struct Sinais {
    // The spies record from construction on, so it is created after the rows are filled in;
    // Limpar() then starts each step from zero.
    explicit Sinais(TDataSetModel &m)
        : inseridas(&m, &QAbstractItemModel::rowsInserted), removidas(&m, &QAbstractItemModel::rowsRemoved),
          alteradas(&m, &QAbstractItemModel::dataChanged), reinicios(&m, &QAbstractItemModel::modelReset)
    {
    }
    void Limpar()
    {
        inseridas.clear();
        removidas.clear();
        alteradas.clear();
        reinicios.clear();
    }
    QSignalSpy inseridas, removidas, alteradas, reinicios;
};

}  // namespace

TEST(DataSetModel, ColumnsComeFromTheFieldsAndRowsFromTheRecords)
{
    TFDMemTable t;
    Criar(t);
    t.FieldByName("nome").DisplayLabel = QStringLiteral("Nome do cliente");
    t.FieldByName("nome").DisplayWidth = 25;
    t.FieldByName("preco").DisplayFormat = QStringLiteral("#,##0.00");
    // A hidden field still counts as a column: the model has three, and only VisibleRole tells
    // them apart.
    t.FieldByName("codigo").Visible = false;
    Incluir(t, 1, "Ana", "1234,5");
    Incluir(t, 2, "Bia", "7");

    TDataSetModel m;
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    m.SetDataSet(&t);

    ASSERT_EQ(m.columnCount(), 3);
    ASSERT_EQ(m.rowCount(), 2);
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome do cliente"));
    EXPECT_EQ(m.headerData(0, Qt::Horizontal).toString(), QStringLiteral("codigo"));  // no label: the name
    EXPECT_EQ(m.headerData(1, Qt::Horizontal, TDataSetModel::DisplayWidthRole).toInt(), 25);
    EXPECT_EQ(m.headerData(1, Qt::Horizontal, TDataSetModel::FieldNameRole).toString(), QStringLiteral("nome"));
    EXPECT_FALSE(m.headerData(0, Qt::Horizontal, TDataSetModel::VisibleRole).toBool());
    EXPECT_TRUE(m.headerData(1, Qt::Horizontal, TDataSetModel::VisibleRole).toBool());
    EXPECT_EQ(Texto(m, 0, 1), QStringLiteral("Ana"));
    // The display format shapes the text: 1234,5 comes out with a thousands dot and two decimals.
    EXPECT_EQ(Texto(m, 0, 2), QStringLiteral("1.234,50"));
    EXPECT_EQ(Texto(m, 1, 2), QStringLiteral("7,00"));
    // Field names are found whatever their case, and an unknown one gives -1.
    EXPECT_EQ(m.Column("PRECO"), 2);
    EXPECT_EQ(m.Column("outro"), -1);
}

TEST(DataSetModel, SignalsAcrossPostDeleteAndAFreshOpen)
{
    TFDMemTable t;
    Criar(t);
    Incluir(t, 1, "Ana", "1");
    Incluir(t, 2, "Bia", "2");
    Incluir(t, 3, "Caio", "3");

    TDataSetModel m;
    m.SetDataSet(&t);
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    Sinais s(m);

    // An edit posted: the row changes, nothing is inserted, removed or reset.
    t.SetRecNo(2);
    t.Edit();
    t.FieldByName("nome").AsString = QStringLiteral("Beatriz");
    // Cleared after Edit() and the assignment, so that only the signals of Post() are counted.
    s.Limpar();
    t.Post();
    EXPECT_EQ(s.alteradas.count(), 1);
    EXPECT_EQ(s.alteradas.at(0).at(0).toModelIndex().row(), 1);
    EXPECT_EQ(s.inseridas.count() + s.removidas.count() + s.reinicios.count(), 0);
    EXPECT_EQ(Texto(m, 1, 1), QStringLiteral("Beatriz"));

    // A record appended is one row inserted at the end; the edit buffer shows while it is typed.
    s.Limpar();
    t.Append();
    EXPECT_EQ(s.inseridas.count(), 1);
    // The arguments of rowsInserted are parent, first and last; the first new row is 3, after the
    // rows 0 to 2.
    EXPECT_EQ(s.inseridas.at(0).at(1).toInt(), 3);
    t.FieldByName("nome").AsString = QStringLiteral("Duda");
    // Read before Post(): the model shows the unsaved value of the record being edited.
    EXPECT_EQ(Texto(m, 3, 1), QStringLiteral("Duda"));
    t.Post();
    EXPECT_EQ(m.rowCount(), 4);
    EXPECT_EQ(s.reinicios.count(), 0);

    // A delete removes exactly its row.
    t.SetRecNo(1);
    s.Limpar();
    t.Delete();
    ASSERT_EQ(s.removidas.count(), 1);
    // Record 1 was row 0, and the rows after it move up by one.
    EXPECT_EQ(s.removidas.at(0).at(1).toInt(), 0);
    EXPECT_EQ(s.reinicios.count() + s.inseridas.count(), 0);
    EXPECT_EQ(m.rowCount(), 3);
    EXPECT_EQ(Texto(m, 0, 1), QStringLiteral("Beatriz"));

    // Closing and opening again: one reset each, the rows arrive inside the reset.
    s.Limpar();
    t.Close();
    EXPECT_EQ(m.rowCount(), 0);
    t.Open();
    // One reset from Close() and one from Open(). Rows announced as inserted on top of a reset
    // would be counted twice by a view.
    EXPECT_EQ(s.reinicios.count(), 2);
    EXPECT_EQ(s.inseridas.count(), 0);
}

TEST(DataSetModel, FollowsTheCursorAndMarksTheCurrentRecord)
{
    TFDMemTable t;
    Criar(t);
    Incluir(t, 1, "Ana", "1");
    Incluir(t, 2, "Bia", "2");
    TDataSetModel m;
    m.SetDataSet(&t);
    QSignalSpy cursor(&m, &TDataSetModel::CurrentChanged);
    // The last record added is current, so First() really moves the cursor, from row 1 to row 0.
    t.First();
    ASSERT_EQ(cursor.count(), 1);
    EXPECT_EQ(cursor.at(0).at(0).toInt(), 0);
    // The vertical header marks the current record: its row has a text there, the others none.
    EXPECT_FALSE(m.headerData(0, Qt::Vertical).toString().isEmpty());
    EXPECT_TRUE(m.headerData(1, Qt::Vertical).toString().isEmpty());

    // A record inserted before the current one becomes the current one.
    t.Insert();
    EXPECT_EQ(cursor.last().at(0).toInt(), 0);
    // Cancelling takes the unposted row out again, back to two.
    t.Cancel();
    EXPECT_EQ(m.rowCount(), 2);
}

TEST(DataSetModel, ADataSetFreedBeforeTheModelLeavesItEmpty)
{
    TDataSetModel m;
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    {
        // The table is destroyed at the end of this block while the model still refers to it; the
        // model has to let go of it by itself.
        auto t = std::make_unique<TFDMemTable>();
        Criar(*t);
        Incluir(*t, 1, "Ana", "1");
        m.SetDataSet(t.get());
        EXPECT_EQ(m.rowCount(), 1);
    }
    EXPECT_EQ(m.DataSet(), nullptr);
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_EQ(m.columnCount(), 0);
}

// The fixture supplies the database through Db() and the connection through Conexao().
class DataSetModelQuery : public DbTest {};

TEST_F(DataSetModelQuery, FetchesTheRowsOfAQueryAsTheViewAsksForThem)
{
    Db().Exec("CREATE TABLE grade_teste (id INT NOT NULL PRIMARY KEY, nome VARCHAR(20) NOT NULL)");
    // seq_1_to_450 is a virtual table of MariaDB's sequence engine, giving the numbers 1 to 450
    // without a loop.
    Db().Exec("INSERT INTO grade_teste SELECT seq, CONCAT('N', seq) FROM seq_1_to_450");
    TFDQuery q(&Conexao());
    q.SQL.Add("SELECT id, nome FROM grade_teste ORDER BY id");
    TDataSetModel m;
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    m.SetDataSet(&q);
    // Attaching a closed query neither opens it nor shows rows.
    EXPECT_EQ(m.rowCount(), 0);
    q.Open();
    // 450 rows arrive in blocks of 200: 200, then 400, then the remaining 50. The count is of rows
    // fetched so far, not of the whole result.
    EXPECT_EQ(m.rowCount(), 200);  // the first block
    ASSERT_TRUE(m.canFetchMore(QModelIndex()));
    m.fetchMore(QModelIndex());
    EXPECT_EQ(m.rowCount(), 400);
    m.fetchMore(QModelIndex());
    EXPECT_EQ(m.rowCount(), 450);
    EXPECT_FALSE(m.canFetchMore(QModelIndex()));
    // Row 449 is the last one, with id 450, which shows that the blocks join in order.
    EXPECT_EQ(Texto(m, 449, 1), QStringLiteral("N450"));
}
