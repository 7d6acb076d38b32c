/*
 * Tests the in-memory movement record, its item list and the database access to variant rows. The
 * record tests fill every column with PreencherTudo and compare whole records through Valores, so
 * a column added to a Colunas table is checked without editing them. Totals and lookups run on
 * bare objects. Only ItensGradeTest needs a database: rows posted through TItensGradeBlo are read
 * back joined to names from the grade table.
 */
#include "movements/ItensGradeBlo.h"
#include "movements/Movimentacao.h"
#include "movements/tests/MovimentosTeste.h"
#include "test_support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// The row id and the item id stay unset; a caller that posts the row fills in IdMovimentacaoItem
// first.
std::unique_ptr<TItensGradeDto> Grade(qint64 idGrade, qint32 qtde)
{
    auto g = std::make_unique<TItensGradeDto>();
    g->IdGrade().SetValue(idGrade);
    g->Qtde().SetValue(qtde);
    return g;
}

// Seeds 100 and 200 give different numbers and amounts, but the digit texts repeat because they
// use n % 100. The one variant attached here lets the clone test show that variants are left
// behind.
std::unique_ptr<TItemMovimentacaoDto> ItemCheio(int semente)
{
    auto item = std::make_unique<TItemMovimentacaoDto>();
    PreencherTudo(TItemMovimentacaoDto::Colunas(), *item, semente);
    item->ItensGrade.Add(Grade(7, 2));
    return item;
}

}  // namespace

TEST(Movimentacao, ANewMovementAndAClearedOneAreTheSame)
{
    const TMovimentacao nova;
    EXPECT_EQ(nova.StMov, QStringLiteral("M"));
    EXPECT_EQ(nova.TpNota, QStringLiteral("-"));
    EXPECT_EQ(nova.TpEmissao, QStringLiteral("1"));
    EXPECT_TRUE(nova.ModoMov.isEmpty());
    EXPECT_TRUE(nova.Itens.IsEmpty());
    EXPECT_TRUE(nova.LstNFRef.IsEmpty());

    TMovimentacao m;
    PreencherTudo(TMovimentacao::Colunas(), m, 0);
    m.Itens.Add(ItemCheio(100));
    m.LstNFRef.Add(std::make_unique<TNotasReferenciadas>());
    // Guards the comparison below, which would prove nothing if the filled record still equalled a
    // new one.
    ASSERT_NE(Valores(TMovimentacao::Colunas(), m), Valores(TMovimentacao::Colunas(), nova));
    m.Clear();
    EXPECT_EQ(Valores(TMovimentacao::Colunas(), m), Valores(TMovimentacao::Colunas(), nova));
    // Valores sees only the columns of the table, so the owned lists need checks of their own.
    EXPECT_TRUE(m.Itens.IsEmpty());
    EXPECT_TRUE(m.LstNFRef.IsEmpty());

    TItemMovimentacaoDto item;
    PreencherTudo(TItemMovimentacaoDto::Colunas(), item, 0);
    item.ItensGrade.Add(Grade(1, 1));
    item.Clear();
    EXPECT_EQ(Valores(TItemMovimentacaoDto::Colunas(), item), Valores(TItemMovimentacaoDto::Colunas(), TItemMovimentacaoDto()));
    EXPECT_EQ(item.Cancelado, QStringLiteral("N"));
    EXPECT_TRUE(item.ItensGrade.IsEmpty());
}

TEST(Movimentacao, CloneCopiesTheHeaderTheItemsWithoutVariantsAndTheReferencedDocuments)
{
    TMovimentacao m;
    PreencherTudo(TMovimentacao::Colunas(), m, 0);
    m.Itens.Add(ItemCheio(100));
    m.Itens.Add(ItemCheio(200));
    auto nota = std::make_unique<TNotasReferenciadas>();
    nota->Tipo = nfrNFCe;
    nota->RefNFe = QStringLiteral("35240112345678000195650010000000011011405090");
    // 2^33 does not fit in 32 bits, so a copy that narrowed the id would show up as a different
    // number.
    nota->IdMovimentacao = qint64(1) << 33;
    m.LstNFRef.Add(std::move(nota));

    const std::unique_ptr<TMovimentacao> copia = m.Clone();
    EXPECT_EQ(Valores(TMovimentacao::Colunas(), *copia), Valores(TMovimentacao::Colunas(), m));
    ASSERT_EQ(copia->Itens.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        // Different pointers but equal columns: the copy has its own items, and changing one does
        // not touch the original.
        EXPECT_NE(copia->Itens[i], m.Itens[i]);
        EXPECT_EQ(Valores(TItemMovimentacaoDto::Colunas(), *copia->Itens[i]), Valores(TItemMovimentacaoDto::Colunas(), *m.Itens[i]));
        EXPECT_TRUE(copia->Itens[i]->ItensGrade.IsEmpty());
    }
    ASSERT_EQ(copia->LstNFRef.Count(), 1);
    EXPECT_EQ(copia->LstNFRef[0]->Tipo, nfrNFCe);
    EXPECT_EQ(copia->LstNFRef[0]->RefNFe, m.LstNFRef[0]->RefNFe);
    EXPECT_EQ(copia->LstNFRef[0]->IdMovimentacao, qint64(1) << 33);
}

// GetTotal brings Qtde x ValUn to two places first, then subtracts the discount and adds the
// surcharge: 3 x 0.333 = 0.999 becomes 1.00, and 1.00 - 0.10 + 0.05 = 0.95. Kind C, in either
// case, cuts instead of rounding.
TEST(Movimentacao, ItemTotalRoundsTheProductOnceThenAppliesDiscountAndSurcharge)
{
    struct Caso {
        const char *regra, *qtde, *valUn, *tipo, *desconto, *acrescimo, *total;
    };
    const Caso casos[] = {
        {"kind C cuts 0.999", "3", "0.333", "C", "0", "0", "0.99"},
        {"kind c cuts too", "3", "0.333", "c", "0", "0", "0.99"},
        {"any other kind rounds 0.999", "3", "0.333", "", "0", "0", "1.00"},
        {"discount and surcharge on the rounded subtotal", "3", "0.333", "X", "0.10", "0.05", "0.95"},
        {"2.99999997 is cut, not first kept as 3.0000", "1.0001", "2.9997", "C", "0", "0", "2.99"},
        {"2.99999997 rounds to 3.00", "1.0001", "2.9997", "", "0", "0", "3.00"},
        {"a tie keeps the even digit (ABNT)", "1", "0.125", "", "0", "0", "0.12"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        TItemMovimentacaoDto item;
        item.Qtde = Dinheiro(c.qtde);
        item.ValUn = Dinheiro(c.valUn);
        item.Tipo = QString::fromLatin1(c.tipo);
        item.ValDesconto = Dinheiro(c.desconto);
        item.ValAcrescimo = Dinheiro(c.acrescimo);
        item.Subtotal = Dinheiro("999");  // not read
        EXPECT_EQ(item.GetTotal(), Dinheiro(c.total));
    }
}

TEST(Movimentacao, FindComparesTheSaleLineIdAsANumber)
{
    TListaItemMovimentacao lista;
    EXPECT_EQ(lista.Find(Variant(3)), nullptr);
    // Two lines share id 3, so the lookups below also fix which duplicate wins: the earlier one,
    // at index 1.
    for (qint32 id : {5, 3, 3}) {
        auto item = std::make_unique<TItemMovimentacaoDto>();
        item->IdItem = id;
        lista.Add(std::move(item));
    }
    EXPECT_EQ(lista.Find(Variant(3)), lista[1]);
    EXPECT_EQ(lista.Find(Variant(QStringLiteral("5"))), lista[0]);
    EXPECT_EQ(lista.Find(Variant(qint64(4))), nullptr);
    // Text that is no number and a null Variant both find nothing instead of raising an error.
    EXPECT_EQ(lista.Find(Variant(QStringLiteral("abc"))), nullptr);
    EXPECT_EQ(lista.Find(Variant()), nullptr);

    // The new item at index 1 no longer has id 3, so the search must go on to the second duplicate
    // at index 2.
    lista.SetObject(1, std::make_unique<TItemMovimentacaoDto>());
    EXPECT_EQ(lista.Find(Variant(3)), lista.GetObject(2));
}

// Uses the plain DbTest database, without the session, clock and sale of MovimentosTest.
class ItensGradeTest : public DbTest {};

TEST_F(ItensGradeTest, VariantRowsOfAnItemComeWithTheVariantNames)
{
    // Variant 99, posted below, is left out on purpose to see what a row without a matching name
    // gives.
    Db().Exec(QStringLiteral("INSERT INTO grade (idGrade, idProduto, nome) VALUES (1, 6, 'Branca'), (2, 6, 'Preta')"));
    TItensGradeBlo blo(&Conexao());
    for (auto [idItem, idGrade, qtde] : {std::tuple{10, 1, 2}, std::tuple{10, 2, 3}, std::tuple{11, 1, 1},
                                         std::tuple{10, 99, 4}}) {
        std::unique_ptr<TItensGradeDto> g = Grade(idGrade, qtde);
        g->IdMovimentacaoItem().SetValue(idItem);
        // The business object gets a bare pointer while g keeps ownership, so g must live through
        // Post. The generated key is then read from this same object.
        blo.SetDto(g.get());
        auto r = TReturnBoolean::Falha(QString());
        blo.Post(r);
        ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
        EXPECT_GT(g->IdItensGrade().Value(), 0);
    }

    auto r = TItensGradeBlo::TResultado::Falha(QString());
    blo.SelectByIdMovimentacaoItem(10, r);
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    // Four rows were posted; the one of item 11 must not come back.
    ASSERT_EQ(r.Value->Count(), 3);
    QStringList linhas;
    for (TItensGradeDto *g : *r.Value)
        linhas << QStringLiteral("%1 %2 %3").arg(g->IdGrade().Value()).arg(g->Grade().Value()).arg(g->Qtde().Value());
    // Sorting makes the check independent of the order in which the query returns rows.
    linhas.sort();
    // The double space in "99  4" is an empty name: a row whose variant is not in grade is still
    // returned.
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("1 Branca 2"), QStringLiteral("2 Preta 3"), QStringLiteral("99  4")}));
}
