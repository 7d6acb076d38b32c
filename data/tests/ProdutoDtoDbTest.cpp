/*
 * Checks the product calls that go to the database: the list of extras with their prices, and the
 * batch control flag. Assigning ID loads nothing; each getter queries for the ID the product has
 * when it is called.
 */
#include "data/ProdutoDto.h"
#include "data/TamanhoDto.h"
#include "data/tests/TestDtos.h"
#include "test_support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class ProdutoDtoDbTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Product 4 is inactive, so it must be missing from the extras of product 1 although it is
        // linked below.
        Db().Exec("INSERT INTO produtos (idProduto, nome, status, valVenda, controleLote) VALUES"
                  " (1, 'Pizza', 'A', 40, 'S'), (2, 'Borda recheada', 'A', 3, 'N'), (3, 'Bacon', 'A', 4, NULL),"
                  " (4, 'Catupiry', 'I', 5, 'N'), (5, 'Suco', 'A', 6, 'N')");
        Db().Exec("INSERT INTO produtos_opcionais (idProduto, idOpcional) VALUES (1, 2), (1, 3), (1, 4), (5, 2)");
        // Only Bacon has a price for size 9. The Borda price is for size 8, so with size 9 it
        // keeps its own price of 3.
        Db().Exec("INSERT INTO produtos_tamanho (idProduto, idTamanho, valor) VALUES (3, 9, 5.5), (2, 8, 1)");
    }

    // The extras by product id, "id:price" each.
    static QString Opcionais(const TListaOpcionaisDto &lista)
    {
        std::vector<const TOpcionalDto *> itens(lista.begin(), lista.end());
        // The order of the extras is not part of what is checked, so they are sorted by id before
        // comparing.
        std::sort(itens.begin(), itens.end(), [](auto a, auto b) { return a->IdProduto < b->IdProduto; });
        QStringList texto;
        for (const TOpcionalDto *o : itens) {
            EXPECT_TRUE(o->Checked);
            EXPECT_EQ(o->Qtde, 0);
            texto << QStringLiteral("%1:%2").arg(o->IdProduto).arg(o->Valor.toString());
        }
        return texto.join(QLatin1Char(' '));
    }
};

}  // namespace

TEST_F(ProdutoDtoDbTest, ExtrasAreActiveLinkedProductsPricedForTheSizeWhenItHasAPrice)
{
    TProdutoDto produto(&Conexao());
    produto.ID = 1;
    EXPECT_EQ(Opcionais(produto.GetOpcionais(nullptr)), QStringLiteral("2:3 3:4"));
    TTamanhoDto tamanho;
    tamanho.ID = 9;
    EXPECT_EQ(Opcionais(produto.GetOpcionais(&tamanho)), QStringLiteral("2:3 3:5,5"));
    const TListaOpcionaisDto nomes = produto.GetOpcionais(nullptr);
    ASSERT_EQ(nomes.Count(), 2);
    EXPECT_TRUE(nomes[0]->Nome == QStringLiteral("Borda recheada") || nomes[0]->Nome == QStringLiteral("Bacon"));

    // Product 2 is an extra of others but has none linked to itself.
    produto.ID = 2;
    EXPECT_TRUE(produto.GetOpcionais(&tamanho).IsEmpty());
}

TEST_F(ProdutoDtoDbTest, BatchControlIsReadAgainFromTheStoredProduct)
{
    TProdutoDto produto(&Conexao());
    produto.ID = 1;
    EXPECT_TRUE(produto.GetControleLote());
    EXPECT_TRUE(produto.controleLote);
    produto.ID = 3;  // NULL column
    EXPECT_FALSE(produto.GetControleLote());
    // Without a stored product the value stays as it was.
    produto.controleLote = true;
    produto.ID = 77;
    EXPECT_TRUE(produto.GetControleLote());
    produto.ID = 0;
    EXPECT_TRUE(produto.GetControleLote());
}
