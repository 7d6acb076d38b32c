#include "data/ObjLstDto.h"
#include "data/tests/TestDtos.h"

#include <gtest/gtest.h>

namespace {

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
    list.InsertRange(1, std::move(more));
    EXPECT_EQ(Ids(list), QStringLiteral("3,4,5,1,2"));

    TTesteDto *quatro = list[1];
    std::unique_ptr<TTesteDto> taken = list.Extract(quatro);
    EXPECT_EQ(taken.get(), quatro);
    EXPECT_EQ(list.Extract(quatro), nullptr);
    EXPECT_EQ(list.Remove(list[0]), 0);
    list.Delete(0);
    EXPECT_EQ(Ids(list), QStringLiteral("1,2"));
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
    EXPECT_EQ(list.Find("Valor", Variant("10,50")), list[1]);
    EXPECT_EQ(list.Find("Nome", Variant("ana")), nullptr);  // texts are exact
    EXPECT_EQ(list.Find("Nome", Variant("Ana")), list[0]);
    EXPECT_EQ(list.Find("IdTeste", Variant("x")), nullptr);
    EXPECT_EQ(list.Find("Inexistente", Variant(9)), nullptr);

    TTesteDto amostra;
    EXPECT_EQ(list.Find(amostra.Valor(), Variant(Money("9"))), list[0]);
    TObjLstDto<TTesteDto> vazia;
    EXPECT_EQ(vazia.Find(amostra.Valor(), Variant(1)), nullptr);
}

TEST(ObjLstDto, LocateByTextWithOptions)
{
    TObjLstDto<TTesteDto> list;
    list.Add(Item(1, "Bruno", "1"));
    list.Add(Item(2, "MARIANA", "1"));
    EXPECT_FALSE(list.Locate("Nome", Variant("ana")));
    EXPECT_EQ(list.Registro(), nullptr);
    EXPECT_TRUE(list.Locate("Nome", Variant("ana"), int(TLocateOption::CaseInsensitive) | int(TLocateOption::PartialKey)));
    EXPECT_EQ(list.Registro(), list[1]);
    EXPECT_FALSE(list.Locate("Nome", Variant("ana"), int(TLocateOption::PartialKey)));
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
    EXPECT_EQ(Ids(list), QStringLiteral("10,9,1"));
    list.Sort("IdTeste", TOrdem::Crescente);
    EXPECT_EQ(Ids(list), QStringLiteral("1,9,10"));
    TTesteDto amostra;
    list.Sort(amostra.Valor(), TOrdem::Decrecente);
    EXPECT_EQ(Ids(list), QStringLiteral("9,1,10"));
    list.Sort("Nome", TOrdem::Crescente);
    EXPECT_EQ(Ids(list), QStringLiteral("9,10,1"));
    EXPECT_THROW(list.Sort("Inexistente", TOrdem::Crescente), Exception);

    TObjLstDto<TTesteDto> vazia;
    vazia.Sort(amostra.Valor(), TOrdem::Crescente);
    EXPECT_TRUE(vazia.IsEmpty());
}
