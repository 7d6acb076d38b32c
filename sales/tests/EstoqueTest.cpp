#include "sales/Estoque.h"
#include "test_support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

Currency Money(const char *text) { return *Currency::parse(QString::fromLatin1(text), QLatin1Char('.')); }

class EstoqueTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        Db().Exec("INSERT INTO produtos (idProduto, nome, status, valVenda, un, controleLote) VALUES"
                  " (1, 'Arroz 5kg', 'A', 10, 'UN', 'S'), (2, 'Feijão', 'A', 7.5, 'KG', 'N'), (3, 'Inativo', 'I', 1, 'UN', 'N')");
        Db().Exec("INSERT INTO tabela_precos (idTabelaPreco, nome, descricao, status, comissaoVenda) VALUES"
                  " (1, 'Atacado 50', 'A partir de 50', 'I', 3), (2, 'Atacado 10', 'A partir de 10', 'A', 2),"
                  " (3, 'Varejo', 'Preço de balcão', 'A', 1)");
        // Keys in the opposite order of the minimum quantities: the tiers must come back by quantity.
        Db().Exec("INSERT INTO precos (idProduto, idTabelaPreco, valVenda, qtde) VALUES"
                  " (1, 1, 8.1234, 50), (1, 3, 9.9, 0), (1, 2, 9, 10), (2, 2, 0, 10)");
    }
    void TearDown() override
    {
        TEstoque::DeleteInstance();
        DbTest::TearDown();
    }
    TEstoque &Estoque(const char *modoVenda)
    {
        Db().Exec(QStringLiteral("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('INFOGERAL', 'MODOVENDA', '%1')")
                      .arg(QLatin1String(modoVenda)));
        return TEstoque::GetInstance(Conexao());
    }
};

}  // namespace

TEST_F(EstoqueTest, QuantityTiersFollowTheOwnPriceInAscendingMinimumQuantity)
{
    TEstoque &estoque = Estoque("2");
    ASSERT_EQ(estoque.ModoVenda, mvAtacarejo);
    const std::unique_ptr<TProdutoDto> produto = estoque.GetSaida(QStringLiteral("1"));
    ASSERT_EQ(produto->ID, 1);
    EXPECT_EQ(produto->nome, QStringLiteral("Arroz 5kg"));
    EXPECT_TRUE(produto->controleLote);
    ASSERT_EQ(produto->ListaPrecos.Count(), 4);

    const TListaPrecosDto &precos = produto->ListaPrecos;
    EXPECT_EQ(precos[0]->ID, 0);
    EXPECT_EQ(precos[0]->Valor(), Money("10"));
    EXPECT_EQ(precos[0]->QtdeMinima, 0);
    struct Faixa {
        qint32 tabela, qtdeMinima;
        const char *nome, *valor, *comissao;
    };
    // The tier of an inactive table counts too.
    const Faixa esperadas[] = {{3, 0, "Varejo", "9.9", "1"}, {2, 10, "Atacado 10", "9", "2"}, {1, 50, "Atacado 50", "8.123", "3"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TPrecoDto *p = precos[i + 1];
        EXPECT_EQ(p->ID, esperadas[i].tabela);
        EXPECT_EQ(p->QtdeMinima, esperadas[i].qtdeMinima);
        EXPECT_EQ(p->Nome, QLatin1String(esperadas[i].nome));
        EXPECT_EQ(p->Valor(), Money(esperadas[i].valor));
        EXPECT_EQ(p->PComissao, Money(esperadas[i].comissao));
    }
    EXPECT_EQ(precos[2]->Descricao, QStringLiteral("A partir de 10"));

    struct Caso {
        const char *qtde;
        qint32 tabela;
    };
    for (const Caso &c : {Caso{"9", 3}, Caso{"10", 2}, Caso{"49.5", 2}, Caso{"50", 1}, Caso{"1000", 1}}) {
        SCOPED_TRACE(c.qtde);
        EXPECT_EQ(produto->GetValorVenda(Money(c.qtde))->ID, c.tabela);
    }
}

TEST_F(EstoqueTest, RoundedTiersAndNoTiersWithoutAnActiveTable)
{
    TEstoque &estoque = Estoque("2");
    estoque.Arredondar = true;
    EXPECT_EQ(estoque.GetSaida(QStringLiteral("1"))->ListaPrecos.Last()->Valor(), Money("8.12"));

    Db().Exec("UPDATE tabela_precos SET status = 'I'");
    const std::unique_ptr<TProdutoDto> produto = estoque.GetSaida(QStringLiteral("1"));
    ASSERT_EQ(produto->ListaPrecos.Count(), 1);
    EXPECT_EQ(produto->ListaPrecos[0]->Valor(), Money("10"));
}

TEST_F(EstoqueTest, RetailPriceComesFromThePriceTableOrTheProduct)
{
    TEstoque &estoque = Estoque("0");
    estoque.IdTabelaPreco = 2;
    std::unique_ptr<TProdutoDto> produto = estoque.GetSaida(QStringLiteral(" 1 "));
    ASSERT_EQ(produto->ListaPrecos.Count(), 1);
    EXPECT_EQ(produto->ListaPrecos[0]->Valor(), Money("9"));
    EXPECT_EQ(produto->ListaPrecos[0]->PComissao, Money("2"));
    EXPECT_EQ(produto->ListaPrecos[0]->ID, 2);

    // A table price of 0 falls back to the product's own price.
    produto = estoque.GetSaida(QStringLiteral("2"));
    ASSERT_EQ(produto->ListaPrecos.Count(), 1);
    EXPECT_EQ(produto->ListaPrecos[0]->Valor(), Money("7.5"));

    for (const char *texto : {"3", "99", "abc", "", "-1"}) {
        SCOPED_TRACE(texto);
        produto = estoque.GetSaida(QLatin1String(texto));
        EXPECT_EQ(produto->ID, 0);
        EXPECT_TRUE(produto->ListaPrecos.IsEmpty());
    }
}

TEST_F(EstoqueTest, TheSettingsDefaultTableServesWhenNoneIsSet)
{
    Db().Exec("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('INFOGERAL', 'IDPRECOPADRAOVENDA', '3')");
    TEstoque &estoque = Estoque("1");
    const std::unique_ptr<TProdutoDto> produto = estoque.GetSaida(QStringLiteral("1"));
    ASSERT_EQ(produto->ListaPrecos.Count(), 1);
    EXPECT_EQ(produto->ListaPrecos[0]->Valor(), Money("9.9"));
    EXPECT_EQ(produto->ListaPrecos[0]->ID, 3);
    EXPECT_EQ(estoque.IdTabelaPreco, -1);

    // -2 skips the settings: the operator is to choose.
    estoque.IdTabelaPreco = -2;
    EXPECT_EQ(estoque.GetSaida(QStringLiteral("1"))->ListaPrecos[0]->Valor(), Money("10"));
}

TEST_F(EstoqueTest, AnUnknownSaleModeRaises)
{
    TEstoque &estoque = Estoque("3");
    try {
        estoque.GetSaida(QStringLiteral("1"));
        FAIL() << "mode 3 was accepted";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Defina um modo de operação em Manutenção >> Configurações livres >> Venda >> Modo de venda."));
    }
}

TEST_F(EstoqueTest, OneInstanceResetByEveryGetInstance)
{
    TEstoque &estoque = Estoque("2");
    estoque.IdTabelaPreco = 5;
    estoque.IdOperacao = 900;
    estoque.Arredondar = true;
    estoque.ExibirFracionados = false;
    TEstoque &denovo = TEstoque::GetInstance(Conexao());
    EXPECT_EQ(&denovo, &estoque);
    EXPECT_EQ(denovo.ModoVenda, mvAtacarejo);
    EXPECT_EQ(denovo.IdTabelaPreco, -1);
    EXPECT_EQ(denovo.IdTabelaEstoque, -1);
    EXPECT_EQ(denovo.IdOperacao, -1);
    EXPECT_FALSE(denovo.Arredondar);
    EXPECT_TRUE(denovo.ExibirFracionados);
    EXPECT_TRUE(denovo.ExibirRestaurante);
    EXPECT_TRUE(denovo.MensagemProduto);
}
