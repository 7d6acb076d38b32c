/*
 * Drives the stock service through its real dialogs and checks the product that GetSaida hands
 * back. The fixture seeds a small catalogue and installs its own windows object for the service to
 * use. As GetSaida does not return while a dialog is open, each test first leaves a handler with
 * WhenModal, which presses the keys once the dialog is up. What the handler sees is copied into
 * locals and compared after the call, next to the product's id, location and price.
 */
#include "sales/forms/EstoqueJanelasQt.h"
#include "sales/forms/EstoqueTela.h"

#include "foundation/Sessao.h"
#include "foundation/forms/DBGridEx.h"
#include "foundation/forms/frmTabelaPreco.h"
#include "foundation/forms/lstAuxiliar.h"
#include "foundation/forms/tests/PaginaAuxiliar.h"
#include "platform/dialogs/DialogService.h"
#include "platform/ui/tests/Controle.h"
#include "platform/ui/tests/Typing.h"
#include "platform/ui/tests/WhenModal.h"
#include "sales/forms/frmTabelaEstoque.h"
#include "test_support/TestDatabase.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// The stock service with its real windows, as the order screens use it.
class EstoqueJanelasTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The service is given a plain pointer to a member of this fixture, so TearDown has to
        // withdraw it before the fixture is gone.
        SetEstoqueJanelas(&fJanelas);
        SessaoPrograma().MultiEstoque = false;
        Db().Exec("INSERT INTO grupo_produtos (idGrupoProduto, descricao, tipo, SubTipo, tpFracionado) VALUES (1, 'Tintas', 'P', '00', 'N')");
        Db().Exec("INSERT INTO produtos (idProduto, nome, status, valVenda, un, idGrupoProduto) VALUES"
                  " (1, 'Tinta acrílica branca', 'A', 329, 'GL', 1), (2, 'Tinta esmalte azul', 'A', 89, 'GL', 1),"
                  " (3, 'Rolo de lã', 'A', 27.9, 'UN', 1)");
        // Product 2 is the one with no stock, which the list of the second test is expected to
        // show in red.
        Db().Exec("INSERT INTO produtos_estoque (idProduto, estoque) VALUES (1, 5), (2, 0), (3, 12)");
        Db().Exec("INSERT INTO estoque (idEstoque, descricao, status) VALUES (1, 'Loja', 'A'), (2, 'Depósito', 'A')");
        Db().Exec("INSERT INTO tabela_precos (idTabelaPreco, nome, descricao, status) VALUES (1, 'Varejo', 'Balcão', 'A'),"
                  " (2, 'Atacado', 'Obras', 'A')");
        // One price stands apart from the product's own: product 1 costs 329 by itself and 299 in
        // table 2. A result of 299 therefore proves that the chosen table was used.
        Db().Exec("INSERT INTO precos (idProduto, idTabelaPreco, valVenda, qtde) VALUES (1, 2, 299, 0)");
    }
    void TearDown() override
    {
        // The service is released first, while its windows and the database connection are still
        // in place.
        fEstoque.reset();
        SetEstoqueJanelas(nullptr);
        DbTest::TearDown();
    }
    // The service as an order screen keeps it.
    TEstoque &Estoque() { return EstoqueDaTela(fEstoque, nullptr, Conexao(), SessaoPrograma()); }
    TEstoqueJanelasQt fJanelas;
    std::unique_ptr<TEstoque> fEstoque;
};

}  // namespace

TEST_F(EstoqueJanelasTest, ThePickersChooseTheLocationAndTheTable)
{
    TEstoque &estoque = Estoque();
    estoque.IdTabelaPreco = -2;
    QString primeiro, segundo;
    WhenModal([&](QWidget *dialogo) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialogo));
        primeiro = dialogo->windowTitle();
        ASSERT_NE(qobject_cast<TfrmTabelaEstoque *>(dialogo), nullptr);
        QTest::keyClick(Controle<TDBGridEx>(dialogo, "DBGrid1"), Qt::Key_Down);  // Depósito
        Teclar(dialogo, Qt::Key_Return);
        // The handler for the second dialog is left from inside the first one, right after the
        // Return that answers it, so the two pickers are dealt with in the order they open.
        WhenModal([&](QWidget *tabelas) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(tabelas));
            segundo = tabelas->windowTitle();
            auto *picker = qobject_cast<TfrmTabelaPreco *>(tabelas);
            ASSERT_NE(picker, nullptr);
            // Padrão, Varejo, Atacado: the operator takes Atacado.
            QTest::keyClick(Controle<TDBGridEx>(picker, "DBGrid1"), Qt::Key_Down);
            QTest::keyClick(Controle<TDBGridEx>(picker, "DBGrid1"), Qt::Key_Down);
            Teclar(tabelas, Qt::Key_Return);
        }, dialogo);
    });
    const std::unique_ptr<TProdutoDto> produto = estoque.GetSaida(QStringLiteral("1"));
    EXPECT_EQ(primeiro, QStringLiteral("Tabela de Estoque"));
    EXPECT_EQ(segundo, QStringLiteral("Tabela de Preços"));
    ASSERT_EQ(produto->ID, 1);
    EXPECT_EQ(produto->IdEstoque, 2);
    EXPECT_EQ(estoque.IdTabelaEstoque, 2);
    EXPECT_EQ(estoque.IdTabelaPreco, 2);
    EXPECT_EQ(produto->ListaPrecos[0]->Valor(), Currency::fromInt(299));
}

TEST_F(EstoqueJanelasTest, SeveralProductsOpenTheListOnAConnectionOfItsOwn)
{
    // With a location and a price table configured here, the first dialog to come up is the
    // product list and not one of the pickers.
    Db().Exec("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('INFOGERAL', 'IDESTOQUEPADRAOVENDA', '1'),"
              " ('INFOGERAL', 'IDPRECOPADRAOVENDA', '0')");
    TEstoque &estoque = Estoque();
    QString titulo;
    int linhas = 0;
    bool conexaoPropria = false;
    bool vermelho = false;
    WhenModal([&](QWidget *dialogo) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialogo));
        auto *lista = qobject_cast<TlstAuxiliar *>(dialogo);
        ASSERT_NE(lista, nullptr);
        const TPaginaAuxiliar pagina(lista);
        titulo = lista->windowTitle();
        linhas = pagina.Ids().size();
        conexaoPropria = &lista->Sessao() != &Conexao();
        // The product without stock is marked.
        const auto estilo = pagina.Grade()->EstiloLinha(1);
        vermelho = estilo && estilo->Texto == QColor(Qt::red);
        QTest::keyClick(pagina.Grade(), Qt::Key_Down);
        Teclar(dialogo, Qt::Key_Return);
    });
    const std::unique_ptr<TProdutoDto> produto = estoque.GetSaida(QStringLiteral("tinta"));
    EXPECT_EQ(titulo, QStringLiteral("Lista auxiliar de produtos"));
    EXPECT_EQ(linhas, 2);
    EXPECT_TRUE(conexaoPropria);
    EXPECT_TRUE(vermelho);
    EXPECT_EQ(produto->ID, 2);
    EXPECT_EQ(produto->ListaPrecos[0]->Valor(), Currency::fromInt(89));

    // Cancelled: nothing.
    WhenModal([&](QWidget *dialogo) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialogo));
        Teclar(dialogo, Qt::Key_Escape);
    });
    // Escape yields a product object with ID 0 and not a null pointer, which is why the result is
    // dereferenced without a check.
    EXPECT_EQ(Estoque().GetSaida(QString())->ID, 0);
}
