/*
 * Exercises an owning list of DTOs, first on its own and then with a mirror, an in-memory table
 * whose rows follow the items. The plain tests cover ownership, lookup by a Variant and sorting by
 * column. The mirror tests construct the list with true and check both directions: a setter on an
 * item writes into its row, and a posted or deleted row changes the list. Row and item are tied by
 * the _index column, which holds the item's RegId, so a position in the list is no substitute for
 * it.
 */
#include "data/ObjLstDto.h"
#include "data/tests/TestDtos.h"
#include "platform/db/MemTable.h"

#include <gtest/gtest.h>

namespace {

// Fields other than these three stay as the constructor left them, and later tests rely on that: a
// null Ativo, for example, is still found as True.
std::unique_ptr<TTesteDto> Item(int id, const QString &nome, const char *valor)
{
    auto d = std::make_unique<TTesteDto>();
    d->IdTeste().SetValue(id);
    d->Nome().SetValue(nome);
    d->Valor().SetValue(Money(valor));
    return d;
}

QString Ids(const TObjLstDto<TTesteDto> &list)
{
    QStringList ids;
    for (TTesteDto *d : list) ids << QString::number(d->IdTeste().Value());
    return ids.join(',');
}

}  // namespace

TEST(ObjLstDto, OwnsAddsInsertsAndTakesOut)
{
    TObjLstDto<TTesteDto> list;
    EXPECT_EQ(list.First(), nullptr);
    EXPECT_EQ(list.Add(Item(1, "a", "1")), 0);
    EXPECT_EQ(list.Add(Item(2, "b", "2")), 1);
    list.Insert(0, Item(3, "c", "3"));
    EXPECT_EQ(Ids(list), QStringLiteral("3,1,2"));
    std::vector<std::unique_ptr<TTesteDto>> more;
    more.push_back(Item(4, "d", "4"));
    more.push_back(Item(5, "e", "5"));
    // The range goes in before index 1 and keeps its own order, so 3,1,2 becomes 3,4,5,1,2.
    list.InsertRange(1, std::move(more));
    EXPECT_EQ(Ids(list), QStringLiteral("3,4,5,1,2"));

    TTesteDto *quatro = list[1];
    // Extract hands ownership back instead of freeing the item, so quatro stays valid for as long
    // as taken lives. A second Extract of the same pointer returns null and does not throw.
    std::unique_ptr<TTesteDto> taken = list.Extract(quatro);
    EXPECT_EQ(taken.get(), quatro);
    EXPECT_EQ(list.Extract(quatro), nullptr);
    // The order is now 3,5,1,2. Remove drops item 3 and returns the index it had, 0; Delete(0)
    // then drops item 5.
    EXPECT_EQ(list.Remove(list[0]), 0);
    list.Delete(0);
    EXPECT_EQ(Ids(list), QStringLiteral("1,2"));
    // With two items left, index 2 is one past the end. Remove throws for an item that is not in
    // the list, unlike Extract, and neither failed call changes the count.
    EXPECT_THROW(list.Delete(2), Exception);
    EXPECT_THROW(list.Remove(taken.get()), Exception);
    EXPECT_EQ(list.Count(), 2);
    list.Clear();
    EXPECT_TRUE(list.IsEmpty());
}

TEST(ObjLstDto, FindComparesValuesByKind)
{
    TObjLstDto<TTesteDto> list;
    list.Add(Item(10, "Ana", "9"));
    list.Add(Item(9, "MARIANA", "10.5"));
    EXPECT_EQ(list.Find("IdTeste", Variant(9)), list[1]);
    EXPECT_EQ(list.Find("IdTeste", Variant("9")), list[1]);
    // Text sought in a currency field is read as an amount with a decimal comma, so "10,50" equals
    // 10.5 despite the extra zero.
    EXPECT_EQ(list.Find("Valor", Variant("10,50")), list[1]);
    EXPECT_EQ(list.Find("Nome", Variant("ana")), nullptr);  // texts are exact
    EXPECT_EQ(list.Find("Nome", Variant("Ana")), list[0]);
    // Text that is no number matches nothing in a numeric field and raises no error.
    EXPECT_EQ(list.Find("IdTeste", Variant("x")), nullptr);
    // A Boolean by its text, "True" or "False", or as a Boolean.
    list[1]->Ativo().SetValue(false);
    EXPECT_EQ(list.Find("Ativo", Variant("False")), list[1]);
    // Ativo was not set on list[0]; Find compares the default value, true, even though the field
    // is null.
    EXPECT_EQ(list.Find("Ativo", Variant("True")), list[0]);
    EXPECT_EQ(list.Find("Ativo", Variant(false)), list[1]);
    EXPECT_EQ(list.Find("Ativo", Variant("false")), nullptr);
    EXPECT_EQ(list.Find("Ativo", Variant("x")), nullptr);
    EXPECT_EQ(list.Find("Inexistente", Variant(9)), nullptr);

    TTesteDto amostra;
    // The field of a DTO outside the list only picks the column; the value sought is the Variant.
    EXPECT_EQ(list.Find(amostra.Valor(), Variant(Money("9"))), list[0]);
    TObjLstDto<TTesteDto> vazia;
    EXPECT_EQ(vazia.Find(amostra.Valor(), Variant(1)), nullptr);
}

TEST(ObjLstDto, LocateByTextWithOptions)
{
    TObjLstDto<TTesteDto> list;
    list.Add(Item(1, "Bruno", "1"));
    list.Add(Item(2, "MARIANA", "1"));
    // Without options the whole text must match in the same case, and a failed search leaves no
    // current item.
    EXPECT_FALSE(list.Locate("Nome", Variant("ana")));
    EXPECT_EQ(list.Registro(), nullptr);
    // A partial key may match anywhere in the text, as "ana" does at the end of "MARIANA". Both
    // options are needed here: the partial key alone fails below because the case differs.
    EXPECT_TRUE(list.Locate("Nome", Variant("ana"), loCaseInsensitive | loPartialKey));
    EXPECT_EQ(list.Registro(), list[1]);
    EXPECT_FALSE(list.Locate("Nome", Variant("ana"), loPartialKey));
    // This makes MARIANA the current item again, so the null Registro further down comes from the
    // deletion and not from the failed search above.
    EXPECT_TRUE(list.Locate("Nome", Variant("MARIANA")));
    list.Delete(1);
    EXPECT_EQ(list.Registro(), nullptr);  // never left pointing at a freed item
}

TEST(ObjLstDto, SortsNumbersAsNumbers)
{
    TObjLstDto<TTesteDto> list;
    list.Add(Item(10, "b", "1"));
    list.Add(Item(9, "a", "10"));
    list.Add(Item(1, "c", "9"));
    list.Sort("IdTeste", TOrdem::Decrecente);
    // Compared as text, the descending order would be 9,10,1.
    EXPECT_EQ(Ids(list), QStringLiteral("10,9,1"));
    list.Sort("IdTeste", TOrdem::Crescente);
    EXPECT_EQ(Ids(list), QStringLiteral("1,9,10"));
    TTesteDto amostra;
    list.Sort(amostra.Valor(), TOrdem::Decrecente);
    // The amounts are 10 for item 9, 9 for item 1 and 1 for item 10. As text, "9" would come
    // before "10" here.
    EXPECT_EQ(Ids(list), QStringLiteral("9,1,10"));
    list.Sort("Nome", TOrdem::Crescente);
    EXPECT_EQ(Ids(list), QStringLiteral("9,10,1"));
    // Sorting by an unknown name throws, whereas Find with an unknown name just returns null.
    EXPECT_THROW(list.Sort("Inexistente", TOrdem::Crescente), Exception);

    TObjLstDto<TTesteDto> vazia;
    vazia.Sort(amostra.Valor(), TOrdem::Crescente);
    EXPECT_TRUE(vazia.IsEmpty());
}

TEST(ObjLstDtoMirror, WithoutAMirrorThereIsNoTable)
{
    TObjLstDto<TTesteDto> list;
    list.Add(Item(1, "a", "1"));
    EXPECT_EQ(list.FDMenTable(), nullptr);
    // GetObject goes by the table's current row, so without a table it is null even though the
    // list has an item.
    EXPECT_EQ(list.GetObject(), nullptr);
}

TEST(ObjLstDtoMirror, ColumnsFollowTheFields)
{
    TObjLstDto<TTesteDto> list(true);
    TFDMemTable &t = *list.FDMenTable();
    EXPECT_EQ(t.Name(), QStringLiteral("fdmTTesteDto"));
    QStringList names;
    for (TField *f : t.Fields()) names << f->FieldName();
    // The key column comes first. The enum field takes two columns: tipo_calc, visible, with the
    // name as text, and tipo, hidden, with the number.
    EXPECT_EQ(names.join(','),
              QStringLiteral("_index,idTeste,nome,valor,ativo,dtCadastro,dhAlteracao,tipo_calc,tipo,codigo,obs"));
    EXPECT_FALSE(t.FieldByName("_index").Visible());
    EXPECT_EQ(t.FieldByName("_index").DataType(), ftLargeint);
    EXPECT_EQ(t.FieldByName("nome").DataType(), ftString);
    EXPECT_EQ(t.FieldByName("nome").Size(), 45);
    EXPECT_EQ(t.FieldByName("nome").DisplayLabel(), QStringLiteral("Nome"));
    EXPECT_EQ(t.FieldByName("nome").DisplayWidth(), 45);
    EXPECT_EQ(t.FieldByName("valor").DataType(), ftCurrency);
    EXPECT_EQ(t.FieldByName("valor").DisplayFormat(), QStringLiteral("0.00"));
    EXPECT_EQ(t.FieldByName("ativo").DataType(), ftBoolean);
    EXPECT_EQ(t.FieldByName("ativo").DisplayWidth(), 5);
    EXPECT_EQ(t.FieldByName("dtCadastro").DisplayWidth(), 10);  // "Cadastro" is shorter than the date
    EXPECT_FALSE(t.FieldByName("dhAlteracao").Visible());        // no caption: hidden
    EXPECT_TRUE(t.FieldByName("tipo_calc").Visible());
    EXPECT_EQ(t.FieldByName("tipo_calc").DataType(), ftString);
    EXPECT_FALSE(t.FieldByName("tipo").Visible());
    EXPECT_EQ(t.FieldByName("tipo").DataType(), ftInteger);
    EXPECT_EQ(t.FieldByName("obs").DataType(), ftString);  // no limit: a text column without a size

    class TMemoDto : public TDto {
    public:
        TMemoDto() { RegisterFields({{"Texto", &fTexto}, {"Curto", &fCurto}, {"Inteiro", &fInteiro}}); }
        static QString GetTableName() { return QStringLiteral("memo"); }

    private:
        // A size of 1000 makes a memo column, while 999 in the next field still makes a string
        // column.
        TStringField fTexto{this, "texto", "Texto", 1000, "", TKeyField::Normal};
        TStringField fCurto{this, "curto", "Curto", 999, "", TKeyField::Normal};
        TCurrencyField fInteiro{this, "inteiro", "Quantidade em estoque", 0, Currency(), TKeyField::Normal};
    };
    TObjLstDto<TMemoDto> memo(true);
    EXPECT_EQ(memo.FDMenTable()->FieldByName("texto").DataType(), ftMemo);
    EXPECT_EQ(memo.FDMenTable()->FieldByName("curto").Size(), 999);
    // The size of 999 is not used as the display width, which is 50 here, whereas the 45 of nome
    // above was taken whole.
    EXPECT_EQ(memo.FDMenTable()->FieldByName("curto").DisplayWidth(), 50);
    // With no decimal places the format keeps the point but has no digits after it.
    EXPECT_EQ(memo.FDMenTable()->FieldByName("inteiro").DisplayFormat(), QStringLiteral("0."));
    EXPECT_EQ(memo.FDMenTable()->FieldByName("inteiro").DisplayWidth(), 21);  // the caption is wider
}

TEST(ObjLstDtoMirror, RowKeysAreNeverReused)
{
    TObjLstDto<TTesteDto> list(true);
    list.Add(Item(1, "a", "1"));
    list.Add(Item(2, "b", "2"));
    list.Add(Item(3, "c", "3"));
    // This frees key 2, yet the next item gets 4, so an old key cannot lead to another item's row.
    list.Delete(1);
    list.Add(Item(4, "d", "4"));
    TFDMemTable &t = *list.FDMenTable();
    QStringList keys;
    for (t.First(); !t.Eof(); t.Next()) keys << t.FieldByName("_index").AsString();
    EXPECT_EQ(keys.join(','), QStringLiteral("1,3,4"));
    // After a deletion position and key differ: the item at index 2 has key 4.
    EXPECT_EQ(list[2]->Nome().RegId(), 4);
    // When the loop reaches the end, the last row is still the current one, so this reads the row
    // of item 4.
    EXPECT_EQ(t.FieldByName("nome").AsString(), QStringLiteral("d"));

    list.Clear();
    EXPECT_EQ(t.RecordCount(), 0);
}

TEST(ObjLstDtoMirror, ItemChangesReachTheRows)
{
    TObjLstDto<TTesteDto> list(true);
    list.Add(Item(1, "a", "1"));
    list.Add(Item(2, "b", "2"));
    TFDMemTable &t = *list.FDMenTable();
    t.First();
    EXPECT_TRUE(t.FieldByName("dtCadastro").IsNull());  // a zero date leaves the column empty
    EXPECT_EQ(t.FieldByName("tipo_calc").AsString(), QStringLiteral("Sem"));

    TTesteDto &b = *list[1];
    b.Nome().SetValue(QStringLiteral("B"));
    b.Tipo().SetValue(TTipoNFCe::Cheque);
    // SetIsNull empties the column. A field that is merely null when the item is added shows its
    // default instead, as the next test checks.
    b.Valor().SetIsNull();
    b.DtCadastro().SetValue(TDateTime::fromDate(QDate(2024, 1, 2)));
    // FieldByName reads the current row, so the cursor must first move from item 1 to the row with
    // key 2.
    ASSERT_TRUE(t.Locate("_index", Variant(qint64(2))));
    EXPECT_EQ(t.FieldByName("nome").AsString(), QStringLiteral("B"));
    EXPECT_EQ(t.FieldByName("tipo").AsInteger(), 2);
    EXPECT_EQ(t.FieldByName("tipo_calc").AsString(), QStringLiteral("Cheque"));
    EXPECT_TRUE(t.FieldByName("valor").IsNull());
    EXPECT_EQ(t.FieldByName("dtCadastro").AsDateTime(), TDateTime::fromDate(QDate(2024, 1, 2)));
    // GetObject follows the table's cursor, which the Locate above placed on this item's row.
    EXPECT_EQ(list.GetObject(), &b);

    // An item taken out no longer writes into the table.
    std::unique_ptr<TTesteDto> fora = list.Extract(&b);
    EXPECT_EQ(t.RecordCount(), 1);
    fora->Nome().SetValue(QStringLiteral("fora"));
    t.First();
    EXPECT_EQ(t.FieldByName("nome").AsString(), QStringLiteral("a"));
}

// A field that is still null is mirrored with its value (the default); only a zero date stays
// empty. An emptied date cell leaves the item's date as it was.
TEST(ObjLstDtoMirror, NullFieldsShowTheirValueAndAnEmptiedDateCellWritesNothing)
{
    TObjLstDto<TTesteDto> list(true);
    auto novo = std::make_unique<TTesteDto>();
    ASSERT_TRUE(novo->Nome().IsNull());
    ASSERT_TRUE(novo->Ativo().IsNull());
    // The date is the only field given a value, so emptying its cell below has something it could
    // lose.
    novo->DtCadastro().SetRecordedValue(TDateTime::fromDate(QDate(2024, 1, 2)));
    list.Add(std::move(novo));
    TFDMemTable &t = *list.FDMenTable();
    t.First();
    EXPECT_EQ(t.FieldByName("nome").AsVariant(), Variant(QString()));
    EXPECT_EQ(t.FieldByName("ativo").AsVariant(), Variant(true));
    EXPECT_EQ(t.FieldByName("valor").AsVariant(), Variant(Currency()));
    EXPECT_TRUE(t.FieldByName("dhAlteracao").IsNull());

    t.Edit();
    t.FieldByName("dtCadastro").Clear();
    // The name changes in the same Post to show that the row does reach the item and only the
    // emptied date is skipped.
    t.FieldByName("nome").AsString = QStringLiteral("com nome");
    t.Post();
    EXPECT_EQ(list[0]->Nome().Value(), QStringLiteral("com nome"));
    EXPECT_EQ(list[0]->DtCadastro().Value(), TDateTime::fromDate(QDate(2024, 1, 2)));
}

TEST(ObjLstDtoMirror, GridEditsReachTheItems)
{
    TObjLstDto<TTesteDto> list(true);
    list.Add(Item(1, "a", "1"));
    TFDMemTable &t = *list.FDMenTable();

    // An edited row updates its item and moves its state.
    t.First();
    t.Edit();
    t.FieldByName("nome").AsString = QStringLiteral("editado");
    // Posting the number 3 also refreshes tipo_calc, so the text column need not be edited.
    t.FieldByName("tipo").AsInteger = 3;
    t.Post();
    EXPECT_EQ(list[0]->Nome().Value(), QStringLiteral("editado"));
    EXPECT_EQ(list[0]->Tipo().Value(), TTipoNFCe::CartaoCredito);
    EXPECT_EQ(t.FieldByName("tipo_calc").AsString(), QStringLiteral("CartaoCredito"));

    // A row inserted in the grid becomes a new item with the next key.
    t.Append();
    t.FieldByName("idTeste").AsInteger = 9;
    t.FieldByName("nome").AsString = QStringLiteral("novo");
    t.FieldByName("ativo").AsBoolean = false;
    t.Post();
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[1]->IdTeste().Value(), 9);
    EXPECT_EQ(list[1]->Nome().Value(), QStringLiteral("novo"));
    EXPECT_FALSE(list[1]->Ativo().Value());
    // A cell filled with false counts as given, although the default is true; dtCadastro, left
    // alone, stays null in the new item.
    EXPECT_FALSE(list[1]->Ativo().IsNull());
    EXPECT_TRUE(list[1]->DtCadastro().IsNull());
    EXPECT_EQ(list[1]->Nome().RegId(), 2);
    // The key given to the new item is also in the grid's row, which is what lets the setter below
    // find that row.
    EXPECT_EQ(t.FieldByName("_index").AsInt64(), 2);
    EXPECT_EQ(list.GetObject(), list[1]);
    list[1]->Nome().SetValue(QStringLiteral("depois"));
    EXPECT_EQ(t.FieldByName("nome").AsString(), QStringLiteral("depois"));

    // A row deleted in the grid takes its item with it.
    t.First();
    // The cursor was on the appended row, so First is needed for the deletion to hit item 1.
    t.Delete();
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0]->IdTeste().Value(), 9);
}
