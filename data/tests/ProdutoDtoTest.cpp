/*
 * Checks the product rules that need no database, hence the null connection: choosing a price tier
 * by quantity, rounding, the extended name, the kind letter, and copying or clearing. Tiers are
 * owned by the product's ListaPrecos, and both the sale price and the tax shown in the extended
 * name go through the tier that the quantity reaches. The last two tests cover the totals of an
 * extra and the list that holds extras.
 */
#include "data/OpcionalDto.h"
#include "data/ProdutoDto.h"
#include "data/tests/TestDtos.h"

#include <gtest/gtest.h>

namespace {

void Faixa(TProdutoDto &produto, qint32 id, qint32 qtdeMinima, const char *valor)
{
    auto preco = std::make_unique<TPrecoDto>();
    preco->ID = id;
    preco->QtdeMinima = qtdeMinima;
    preco->SetValor(Money(valor));
    produto.ListaPrecos.Add(std::move(preco));
}

}  // namespace

TEST(ProdutoDto, PriceTierIsTheLargestMinimumTheQuantityReaches)
{
    TProdutoDto produto(nullptr);
    // With no tiers the result is null, so callers must check it before reading a price.
    EXPECT_EQ(produto.GetValorVenda(Money("5")), nullptr);
    Faixa(produto, 1, 1, "10");
    Faixa(produto, 2, 10, "9");
    Faixa(produto, 3, 50, "8");
    struct Caso {
        const char *qtde;
        qint32 tabela;  // 0: no tier
    };
    // The minimums are 1, 10 and 50. A quantity of 49.9999 reaches 10 but not 50 and gets tier 2,
    // while 0.5 is below them all and gets none.
    for (const Caso &c : {Caso{"0.5", 0}, Caso{"1", 1}, Caso{"9.5", 1}, Caso{"10", 2}, Caso{"49.9999", 2},
                          Caso{"50", 3}, Caso{"1000", 3}}) {
        SCOPED_TRACE(c.qtde);
        const TPrecoDto *preco = produto.GetValorVenda(Money(c.qtde));
        EXPECT_EQ(preco ? preco->ID : 0, c.tabela);
    }
}

TEST(ProdutoDto, TierPriceReadsAtThreePlaces)
{
    TPrecoDto preco;
    preco.SetValor(Money("2.3457"));
    EXPECT_EQ(preco.Valor(), Money("2.346"));
    preco.SetValor(Money("2.3455"));
    EXPECT_EQ(preco.Valor(), Money("2.346"));  // ABNT: the 5 follows an odd digit
    preco.SetValor(Money("2.3445"));
    // Here the 5 follows an even digit, so the value goes down to 2.344, where 2.3455 went up.
    EXPECT_EQ(preco.Valor(), Money("2.344"));
    EXPECT_EQ(preco.Clone()->Valor(), Money("2.344"));
}

TEST(ProdutoDto, ExtendedNameShowsTaxBurdenAndCest)
{
    struct Caso {
        const char *regra, *cest, *pImposto, *qtde, *esperado;
        bool comFaixa;
    };
    // In the third case the tier price of 5 times 2 is 10, and 10% of that is 1,00. In the fourth,
    // 12.345% of 15 is 1.85175, shown as 1,85. The percentage itself shows as 12,35, so a 5 after
    // an even digit goes up there, unlike in the tier price. Without a tier the base is 4 times 3,
    // and 10% of 12 gives 1,20.
    for (const Caso &c : {Caso{"plain name", "", "0", "2", "Arroz", true},
                          Caso{"CEST only", "1234567", "0", "2", "CEST1234567 Arroz", true},
                          Caso{"tax on the tier price", "1234567", "10", "2", "CEST1234567 Arroz Impostos: 10,00% 1,00$", true},
                          Caso{"tax rounded to two places", "", "12.345", "3", "Arroz Impostos: 12,35% 1,85$", true},
                          Caso{"no tier: the product's own price", "", "10", "3", "Arroz Impostos: 10,00% 1,20$", false}}) {
        SCOPED_TRACE(c.regra);
        TProdutoDto produto(nullptr);
        produto.nome = QStringLiteral("Arroz");
        produto.cest = QString::fromLatin1(c.cest);
        produto.PercentIBPTax = Money(c.pImposto);
        produto.valVenda = Money("4");
        // The minimum of 0 lets any quantity in the table reach this tier, whose 5 then takes
        // precedence over the product's own 4.
        if (c.comFaixa) Faixa(produto, 1, 0, "5");
        EXPECT_EQ(produto.GetNomeEstendido(Money(c.qtde)), QString::fromUtf8(c.esperado));
    }
}

TEST(ProdutoDto, KindLetterInAnyCase)
{
    struct Caso {
        const char *tipo;
        TTipoGrupo grupo;
    };
    // An unknown letter or an empty text falls back to tgProduto.
    for (const Caso &c : {Caso{"P", tgProduto}, Caso{"s", tgServico}, Caso{"V", tgVeiculo}, Caso{"m", tgMedicamento},
                          Caso{"C", tgCombustivel}, Caso{"G", tgGas}, Caso{"d", tgDiarias}, Caso{"X", tgProduto},
                          Caso{"", tgProduto}}) {
        SCOPED_TRACE(c.tipo);
        TProdutoDto produto(nullptr);
        produto.Tipo = QString::fromLatin1(c.tipo);
        EXPECT_EQ(produto.GetTipoToEnum(), c.grupo);
    }
}

TEST(ProdutoDto, CloneHasItsOwnTiersAndNoPromotionMark)
{
    TProdutoDto produto(nullptr);
    produto.ID = 42;
    produto.nome = QStringLiteral("Feijão");
    produto.promocional = QStringLiteral("S");
    produto.controleLote = true;
    Faixa(produto, 7, 0, "6.5");

    std::unique_ptr<TProdutoDto> copia = produto.Clone();
    EXPECT_EQ(copia->ID, 42);
    EXPECT_EQ(copia->nome, QStringLiteral("Feijão"));
    EXPECT_TRUE(copia->controleLote);
    // The promotion mark is the one value here that is not copied: S on the original becomes N.
    EXPECT_EQ(copia->promocional, QStringLiteral("N"));
    ASSERT_EQ(copia->ListaPrecos.Count(), 1);
    // The tiers are copied as new objects, so the price change below must not reach the original.
    EXPECT_NE(copia->ListaPrecos[0], produto.ListaPrecos[0]);
    copia->ListaPrecos[0]->SetValor(Money("1"));
    EXPECT_EQ(produto.ListaPrecos[0]->Valor(), Money("6.5"));
}

TEST(ProdutoDto, ClearEmptiesValuesAndTiers)
{
    TProdutoDto produto(nullptr);
    produto.ID = 42;
    produto.promocional = QStringLiteral("S");
    produto.controleNumSerie = true;
    produto.Estoque = Money("3");
    produto.dtCadastro = TDateTime(45000);
    Faixa(produto, 7, 0, "6.5");
    produto.Clear();
    EXPECT_EQ(produto.ID, 0);
    // The cleared mark is the letter N and not an empty text.
    EXPECT_EQ(produto.promocional, QStringLiteral("N"));
    EXPECT_FALSE(produto.controleNumSerie);
    EXPECT_EQ(produto.Estoque, Currency());
    EXPECT_TRUE(produto.dtCadastro.IsZero());
    EXPECT_TRUE(produto.ListaPrecos.IsEmpty());
}

TEST(OpcionalDto, TotalsAndPercentages)
{
    TOpcionalDto opcional;
    opcional.Valor = Money("2.5");
    opcional.Acrescimo = Money("1");
    opcional.Desconto = Money("0.75");
    // With a quantity of 0 the subtotal is zero, and the percentages of it read as zero instead of
    // failing.
    EXPECT_EQ(opcional.GetSubTotal(), Currency());
    EXPECT_EQ(opcional.GetPAcrescimoTotal(), Currency());
    EXPECT_EQ(opcional.GetPDescontoTotal(), Currency());
    opcional.Qtde = 3;
    EXPECT_EQ(opcional.GetSubTotal(), Money("7.5"));
    // Surcharge and discount apply once to the line, not per unit: 7.5 + 1 - 0.75 = 7.75. Their
    // percentages are taken of the subtotal, so 1 of 7.5 is 13.333 and 0.75 of 7.5 is 10.
    EXPECT_EQ(opcional.GetTotal(), Money("7.75"));
    EXPECT_EQ(opcional.GetPAcrescimoTotal(), Money("13.333"));
    EXPECT_EQ(opcional.GetPDescontoTotal(), Money("10"));
}

TEST(ListaOpcionaisDto, CloneKeepsOrderAndLastReadsTheEnd)
{
    TListaOpcionaisDto lista;
    EXPECT_THROW(lista.Last(), EListIndexError);
    for (qint64 id : {5, 6}) {
        auto opcional = std::make_unique<TOpcionalDto>();
        opcional->IdProduto = id;
        lista.Add(std::move(opcional));
    }
    const TListaOpcionaisDto copia = lista.Clone();
    ASSERT_EQ(copia.Count(), 2);
    EXPECT_EQ(copia[0]->IdProduto, 5);
    EXPECT_EQ(copia.Last()->IdProduto, 6);
    // The clone holds its own copies of the extras, not the same pointers.
    EXPECT_NE(copia.Last(), lista.Last());
    EXPECT_THROW(copia.Objects(2), EListIndexError);
}
