/*
 * Exercises an in-memory data set with no server behind it: how the cursor moves, how records go
 * through edit, post and cancel, and how sorting, searching, calculated fields and observers
 * behave. Each test owns its table, so nothing carries over from one to the next. Most tests shape
 * the table with Build, which also opens it, and then fill it with Add, which posts one complete
 * record per call. Observers are attached before the changes they should hear about, and their
 * collected text is compared as a whole, so both the order and the number of notifications count.
 */
#include "platform/db/DatabaseError.h"
#include "platform/db/MemTable.h"

#include <gtest/gtest.h>

namespace {

// Turns every notification into a short text, so that a whole sequence can be compared as one
// string. Row numbers in it count from zero, unlike RecNo, which counts from one.
class Recorder : public TDataSetObserver {
public:
    QStringList log;
    void DataSetReset(TDataSet &) override { log << "reset"; }
    void RowsInserted(TDataSet &, int first, int last) override { log << QStringLiteral("ins %1-%2").arg(first).arg(last); }
    void RowRemoved(TDataSet &, int row) override { log << QStringLiteral("del %1").arg(row); }
    void RowChanged(TDataSet &, int row) override { log << QStringLiteral("chg %1").arg(row); }
};

// A table of products: codigo, nome, preco, validade.
void Build(TFDMemTable &t)
{
    // The last argument makes codigo the one required field; the test of a refused post depends on
    // it.
    t.FieldDefs().Add("codigo", ftInteger, 0, true);
    t.FieldDefs().Add("nome", ftString, 40);
    t.FieldDefs().Add("preco", ftCurrency);
    t.FieldDefs().Add("validade", ftDate);
    t.CreateDataSet();
}

void Add(TFDMemTable &t, int codigo, const QString &nome, const char *preco)
{
    t.Append();
    t.FieldByName("codigo").AsInteger = codigo;
    t.FieldByName("nome").AsString = nome;
    // The price goes in as text and so passes through the conversion that takes a comma as decimal
    // separator: "10,5" is ten and a half.
    t.FieldByName("preco").AsString = QString::fromLatin1(preco);
    t.Post();
}

}  // namespace

TEST(MemTable, AppendsNavigatesEditsAndDeletes)
{
    TFDMemTable t;
    Build(t);
    EXPECT_TRUE(t.IsEmpty());
    EXPECT_TRUE(t.Eof());
    Add(t, 1, "Arroz", "10,5");
    Add(t, 2, "Feijão", "7,25");
    Add(t, 3, "Café", "15");
    EXPECT_EQ(t.RecordCount(), 3);
    // Posting an appended row leaves the cursor on it, so the third Add ends at record 3.
    EXPECT_EQ(t.RecNo(), 3);

    QStringList names;
    // The name is given in upper case on purpose. The loop ends when Next fails to move beyond the
    // last row: Eof becomes true but the record number stays 3, which is why one Prior then
    // reaches record 2.
    for (t.First(); !t.Eof(); t.Next()) names << t.FieldByName("NOME").AsString();
    EXPECT_EQ(names, QStringList({"Arroz", "Feijão", "Café"}));
    EXPECT_EQ(t.RecNo(), 3);
    t.Prior();
    EXPECT_EQ(t.FieldByName("codigo").AsInteger(), 2);
    // The raw form of a Currency counts ten-thousandths: 7.25 is 72500.
    EXPECT_EQ(t.FieldByName("preco").AsCurrency(), Currency::fromRaw(72500));
    EXPECT_EQ(t.FieldByName("preco").AsString(), QStringLiteral("7,25"));

    t.Edit();
    t.FieldByName("preco").AsCurrency = Currency::fromInt(8);
    // While the edit is open, OldValue still gives the price from before it, 7.25, although the
    // field already holds 8.
    EXPECT_EQ(t.FieldByName("preco").OldValue(), Variant(Currency::fromRaw(72500)));
    t.Cancel();
    EXPECT_EQ(t.FieldByName("preco").AsString(), QStringLiteral("7,25"));

    t.Edit();
    t.FieldByName("validade").AsString = QStringLiteral("31/12/2025");
    t.Next();  // moving posts the change
    t.Prior();
    EXPECT_EQ(t.FieldByName("validade").AsString(), QStringLiteral("31/12/2025"));

    // The cursor is on codigo 2. After its removal the row that followed, codigo 3, becomes the
    // current one.
    t.Delete();
    EXPECT_EQ(t.RecordCount(), 2);
    EXPECT_EQ(t.FieldByName("codigo").AsInteger(), 3);
    t.Delete();  // the last one: the cursor falls back onto the new last row
    EXPECT_EQ(t.FieldByName("codigo").AsInteger(), 1);
    EXPECT_TRUE(t.Eof());

    // Emptying drops the rows but leaves the data set open, so it can take new records at once.
    t.EmptyDataSet();
    EXPECT_TRUE(t.IsEmpty());
    EXPECT_TRUE(t.Active());
    t.Edit();  // on an empty data set, editing starts a new record
    EXPECT_EQ(t.State(), dsInsert);
    t.Cancel();
    EXPECT_TRUE(t.IsEmpty());
}

TEST(MemTable, FieldsAreFoundWithoutRegardToCaseAndUnknownOnesAreNamed)
{
    TFDMemTable t;
    Build(t);
    // The addresses are compared: both lookups must give the same field object. For an unknown
    // name FindField answers null, while FieldByName throws.
    EXPECT_EQ(&t.FieldByName("PreCo"), t.FindField("preco"));
    EXPECT_EQ(t.FindField("nada"), nullptr);
    try {
        t.FieldByName("quantidade");
        FAIL();
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.Message().contains("quantidade"));
    }
    EXPECT_EQ(t.FieldCount(), 4);
    // A text field takes its display width from its declared size, and its label is the field name
    // until one is set.
    EXPECT_EQ(t.FieldByName("nome").DisplayWidth(), 40);
    t.FieldByName("nome").DisplayLabel = QStringLiteral("Descrição");
    EXPECT_EQ(t.FieldByName("nome").DisplayLabel(), QStringLiteral("Descrição"));
    EXPECT_EQ(t.FieldByName("codigo").DisplayLabel(), QStringLiteral("codigo"));
}

TEST(MemTable, WritingOutsideEditAndBadTextsAreRefused)
{
    TFDMemTable t;
    Build(t);
    Add(t, 1, "Arroz", "1");
    // Add has posted, so the table is only browsing, and a write without Edit is refused.
    EXPECT_THROW(t.FieldByName("nome").AsString = QStringLiteral("x"), EDatabaseError);
    t.Edit();
    struct Case {
        const char *field, *text, *message;
    };
    // A day February does not have, a letter after digits and a second separator. The edit
    // survives all three refusals, since the assignment after the loop still works without another
    // Edit.
    for (const Case &c : {Case{"validade", "31/02/2025", "'31/02/2025' is not a valid date"},
                          Case{"codigo", "12a", "'12a' is not a valid integer value"},
                          Case{"preco", "1,2,3", "'1,2,3' is not a valid floating point value"}}) {
        SCOPED_TRACE(c.field);
        try {
            t.FieldByName(c.field).AsString = QString::fromLatin1(c.text);
            FAIL();
        } catch (const EConvertError &e) {
            EXPECT_EQ(e.Message(), QString::fromLatin1(c.message));
        }
    }
    // An empty text clears a number or a date.
    t.FieldByName("preco").AsString = QString();
    EXPECT_TRUE(t.FieldByName("preco").IsNull());
    EXPECT_EQ(t.FieldByName("preco").AsCurrency(), Currency());
}

TEST(MemTable, RequiredFieldStopsThePostAndThePostErrorHandlerCanRetry)
{
    TFDMemTable t;
    Build(t);
    t.Append();
    t.FieldByName("nome").AsString = QStringLiteral("Sem código");
    try {
        t.Post();
        FAIL();
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.Message().contains("codigo"));
    }
    // The refused record is still being inserted with its nome intact, so the second Post below
    // works on the same record.
    EXPECT_EQ(t.State(), dsInsert);

    int calls = 0;
    // The handler supplies the missing value and asks for another try. That try succeeds, so it is
    // called exactly once.
    t.OnPostError = [&](TDataSet &ds, const Exception &, TDataAction &action) {
        ++calls;
        ds.FieldByName("codigo").AsInteger = 99;
        action = daRetry;
    };
    t.Post();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(t.FieldByName("codigo").AsInteger(), 99);
    EXPECT_EQ(t.State(), dsBrowse);

    // With daAbort the caller gets EAbort in place of the original error.
    t.OnPostError = [](TDataSet &, const Exception &, TDataAction &action) { action = daAbort; };
    t.Append();
    EXPECT_THROW(t.Post(), EAbort);
}

TEST(MemTable, SortsByIndexFieldNamesAndLocates)
{
    TFDMemTable t;
    Build(t);
    Add(t, 3, "banana", "3");
    Add(t, 1, "Abacate", "10");
    Add(t, 2, "abacaxi", "2");
    Add(t, 4, "Banana", "2");
    // Walks the whole table in its current order and joins the codes, leaving the cursor at the
    // end.
    auto order = [&] {
        QStringList codes;
        for (t.First(); !t.Eof(); t.Next()) codes << t.FieldByName("codigo").AsString();
        return codes.join(QLatin1Char(' '));
    };
    // Suffix D sorts downwards: the prices run 10, 3, 2, 2.
    t.SetIndexFieldNames("preco:D");
    EXPECT_EQ(order(), QStringLiteral("1 3 2 4"));  // equal prices keep their order
    t.SetIndexFieldNames("nome");
    EXPECT_EQ(order(), QStringLiteral("1 4 2 3"));  // case counts: upper case first
    // Suffix N ignores case, so both bananas tie and the second key decides: codigo downwards puts
    // 4 before 3.
    t.SetIndexFieldNames("nome:N;codigo:D");
    EXPECT_EQ(order(), QStringLiteral("1 2 4 3"));
    Add(t, 5, "Aaa", "1");  // a posted row takes its place in the order
    EXPECT_EQ(order(), QStringLiteral("5 1 2 4 3"));

    // "ABACA" begins both Abacate and abacaxi; the first in the current order wins, which is code
    // 1. Without loPartialKey the whole text has to match, and nothing does.
    EXPECT_TRUE(t.Locate("nome", Variant("ABACA"), loCaseInsensitive | loPartialKey));
    EXPECT_EQ(t.FieldByName("codigo").AsInteger(), 1);
    EXPECT_FALSE(t.Locate("nome", Variant("ABACA"), loCaseInsensitive));
    // Several fields take a list of values in the same order. The text "3" matches the currency 3,
    // and exact case keeps Banana out.
    EXPECT_TRUE(t.Locate("nome;preco", QList<Variant>{Variant("banana"), Variant("3")}));
    EXPECT_EQ(t.FieldByName("codigo").AsInteger(), 3);
}

TEST(MemTable, CalculatedFieldsFollowTheRecord)
{
    TFDMemTable t;
    t.FieldDefs().Add("qtde", ftBCD);
    t.FieldDefs().Add("valor", ftCurrency);
    // The calculated field is added before the table is created and comes after the two stored
    // ones, at index 2.
    t.AddField("total", ftCurrency, 0, fkCalculated);
    t.OnCalcFields = [](TDataSet &ds) {
        // Inside this handler a calculated field may be written. 1.5 times 3.33 is 4.995, which
        // fits in four decimals without rounding.
        ds.FieldByName("total").AsCurrency = ds.FieldByName("qtde").AsCurrency() * ds.FieldByName("valor").AsCurrency();
    };
    t.CreateDataSet();
    t.Append();
    t.FieldByName("qtde").AsString = QStringLiteral("1,5");
    t.FieldByName("valor").AsString = QStringLiteral("3,33");
    EXPECT_EQ(t.FieldByName("total").AsString(), QStringLiteral("4,995"));  // recalculated while editing
    t.Post();
    EXPECT_EQ(t.FieldByName("total").AsString(), QStringLiteral("4,995"));
    EXPECT_EQ(t.Fields()[2].FieldName(), QStringLiteral("total"));
    EXPECT_THROW(t.FieldByName("total").AsCurrency = Currency::fromInt(1), EDatabaseError);
}

TEST(MemTable, TellsObserversAboutEveryRowChange)
{
    TFDMemTable t;
    Recorder r;
    // Attached before Build, so that the reset sent by CreateDataSet is the first entry of the
    // log.
    t.AddObserver(&r);
    Build(t);
    Add(t, 1, "a", "1");
    t.Insert();  // before the current row
    t.FieldByName("codigo").AsInteger = 2;
    t.Post();
    t.Append();
    t.Cancel();
    t.Delete();
    t.Close();
    // Cancelling the append leaves the cursor on the last row, which Delete removes.
    EXPECT_EQ(r.log.join(", ").toStdString(),
              "reset, ins 0-0, chg 0, chg 0, chg 0, chg 0, ins 0-0, chg 0, chg 0, ins 2-2, del 2, del 1, reset");
    // The recorder is declared after the table and dies before it, so it is taken out while both
    // still exist.
    t.RemoveObserver(&r);
}

// A data-aware control shows the current record when a row goes; while it is told, the erased row
// is read no more (it once read past the rows' end when the last one went).
TEST(MemTable, AnObserverToldOfARemovedRowReadsNoRecord)
{
    // Reads a field from inside the notification, the moment when the removed row is gone but the
    // cursor may not have settled yet.
    struct Leitor : TDataSetObserver {
        QStringList lidos;
        void RowRemoved(TDataSet &d, int row) override
        {
            TField &nome = d.FieldByName("nome");
            lidos << QStringLiteral("%1:%2").arg(row).arg(nome.IsNull() ? QStringLiteral("nenhum") : nome.AsString());
        }
    };
    TFDMemTable t;
    Build(t);
    Add(t, 1, "a", "1");
    Add(t, 2, "b", "2");
    Add(t, 3, "c", "3");
    Leitor leitor;
    t.AddObserver(&leitor);
    t.Append();  // a new last row, given up
    // This value makes a stale read visible: the log would show "novo" instead of "nenhum".
    t.FieldByName("nome").AsString = QStringLiteral("novo");
    t.Cancel();
    t.Last();
    t.Delete();  // the last stored row
    t.First();
    t.Delete();  // a row with another after it
    // Rows 3, 2 and 0 go in turn: the cancelled one, then c, then a. Only b is left, and once the
    // notification is over its field reads normally again.
    EXPECT_EQ(leitor.lidos, QStringList({"3:nenhum", "2:nenhum", "0:nenhum"}));
    EXPECT_EQ(t.FieldByName("nome").AsString, QStringLiteral("b"));
    t.RemoveObserver(&leitor);
}
