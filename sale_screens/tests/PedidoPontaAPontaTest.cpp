/*
 * Takes one pre-sale through the real screens by keys and clicks, then compares the stored rows
 * with figures worked out by hand. SetUp adds products, stock, settings and the release password
 * to the inherited shop; the test logs in, fills the order, saves it and looks for it in the list.
 * Dialogs block the action that opens them, so each answer is queued before the key or click that
 * needs it.
 */
#include "ListaVendasFixture.h"
#include "PaginaPedido.h"

#include "finance/ControleCaixa.h"
#include "foundation/DM1.h"
#include "foundation/forms/EditNumericEx.h"
#include "foundation/forms/EditEx.h"
#include "foundation/forms/MDI.h"
#include "foundation/forms/lstAuxiliar.h"
#include "foundation/forms/tests/PaginaAuxiliar.h"
#include "platform/ui/MdiParentForm.h"
#include "platform/ui/tests/Typing.h"
#include "sale_screens/EditFiltros.h"
#include "platform/ui/tests/WhenModal.h"
#include "sale_screens/TelasVendas.h"
#include "sale_screens/lstVendas.h"
#include "sales/Estoque.h"
#include "sales/Senha.h"
#include "sales/forms/EstoqueJanelasQt.h"
#include "sales/forms/EstoqueTela.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {

// The station from the login to a saved pre-sale, with the real order form: the shop of the sales
// list's tests plus two products with stock, the price and stock settings of the sales and the
// supervisor's discount release password.
class PedidoPontaAPontaTest : public ListaVendasTest {
protected:
    void SetUp() override
    {
        ListaVendasTest::SetUp();
        // A fatal failure in the base SetUp only returns from that method, so it is checked here
        // before anything builds on a half-made shop.
        if (HasFatalFailure()) return;
        RegistrarTelasVendas();  // the order form itself opens, not the fixture's recorder
        // The instance is dropped first so that the one created next starts from this test's
        // connection.
        TControleCaixa::DeleteInstance();
        TControleCaixa::GetInstance(&DM().FDConnection);
        SetEstoqueJanelas(&fJanelas);
        Db().Exec("INSERT INTO grupo_produtos (idGrupoProduto, descricao, tipo, SubTipo, comissaoVenda, tpFracionado, tpRestaurante)"
                  " VALUES (1, 'Ferragens', 'P', '00', 0, 'N', 'N')");
        Db().Exec("INSERT INTO produtos (idProduto, nome, un, status, idGrupoProduto, valVenda, valAquisicao, custo, pesoBruto,"
                  " pesoLiquido, tpManufatura, tipoProd, cstICMS, pICMS) VALUES"
                  " (1, 'Martelo de unha 27mm', 'UN', 'A', 1, 39.90, 18.50, 19.20, 0.7, 0.6, '-', 0, '102', 0),"
                  " (4, 'Rolo de lã 23cm', 'UN', 'A', 1, 27.90, 11, 11.40, 0.25, 0.2, '-', 0, '102', 0)");
        Db().Exec("INSERT INTO estoque (idEstoque, descricao, status) VALUES (1, 'Loja', 'A')");
        Db().Exec("INSERT INTO produtos_estoque (idProduto, estoque) VALUES (1, 50), (4, 50)");
        Db().Exec("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('INFOGERAL', 'IDESTOQUEPADRAOVENDA', '1'),"
                  " ('INFOGERAL', 'IDPRECOPADRAOVENDA', '0')");
        // The test answers the discount release with this same password; the two must change
        // together.
        GravarSenhaLiberacao(DM().FDConnection, TTipoSenha::Desconto, QStringLiteral("2468"), true);
    }
    void TearDown() override
    {
        ListaVendasTest::TearDown();
        // The pointer set in SetUp refers to a member of this fixture, so it is cleared before the
        // fixture is destroyed.
        SetEstoqueJanelas(nullptr);
        TControleCaixa::DeleteInstance();
    }
    // Looks the form up anew at each call; with no order form open the page holds null and tests
    // as false.
    static TPaginaPedido Ficha() { return qobject_cast<TfmdVendas *>(MDI().FindForm(QStringLiteral("TfmdVendas"))); }
    // The lookup list the next key opens: the row with that text chosen.
    static void Escolher(const QString &busca)
    {
        // Call this before the key that opens the list, since that key does not return until the
        // modal closes. The text is captured by value because the handler runs after this method
        // has returned.
        WhenModal([busca](QWidget *modal) {
            auto *lista = qobject_cast<TlstAuxiliar *>(modal);
            ASSERT_NE(lista, nullptr) << modal->metaObject()->className();
            Digitar(TPaginaAuxiliar(lista).Grade(), busca);
            Teclar(modal, Qt::Key_Return);
            Teclar(modal, Qt::Key_Return);
        });
    }
    static void Tecla(QWidget *f, Qt::Key tecla)
    {
        Teclar(f, tecla);
        Assentar();
    }
    QString Valor(const char *sql) { return Db().Value(QString::fromUtf8(sql)); }

    TEstoqueJanelasQt fJanelas;
};

}  // namespace

TEST_F(PedidoPontaAPontaTest, FromTheLoginToAPreSaleFoundInTheList)
{
    // Taken before the order is made, so that the count after the save can be checked as exactly
    // one more.
    const QString pedidosAntes = Valor("SELECT GROUP_CONCAT(idVenda ORDER BY idVenda) FROM vendas");
    Identificar(QStringLiteral("10"), QStringLiteral("ana#2024"));
    TlstVendas *lista = Lista();
    ASSERT_NE(lista, nullptr);
    Tecla(lista, Qt::Key_Insert);
    const TPaginaPedido f = Ficha();
    ASSERT_TRUE(f) << "Insert opens the order form";
    // Qt reports a focus widget only for the active window, and the page's keys and focus checks
    // depend on it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.Tela()->window()));

    Escolher(QStringLiteral("Maria"));
    Tecla(f.Tela(), Qt::Key_C);
    Escolher(QStringLiteral("A vista"));
    Tecla(f.Tela(), Qt::Key_P);
    // Each entry is quantity*product: "3*1" adds three of product 1, 119,70, and "2*4" two of
    // product 4, 55,80.
    for (const char *linha : {"3*1", "2*4"}) f.Lancar(QString::fromLatin1(linha));
    EXPECT_EQ(f.Texto("edtTotal"), QStringLiteral("175,50"));

    // 12 % is above the plan's 10 %: the supervisor releases it.
    fDialogos.QueueInput(QStringLiteral("2468"));
    // Leaving the box applies the discount and asks for the release, which takes the input queued
    // just above.
    f.Preencher("edtpDesconto", QStringLiteral("12"));
    ASSERT_EQ(fDialogos.shownInputs.size(), 2) << "the seller's password and the release";
    EXPECT_EQ(f.Texto("edtTotal"), QStringLiteral("154,44"));

    fDialogos.QueueAnswer(mrOk);  // "Pré-Venda"
    f.Clicar("BtnOk");
    Assentar();
    EXPECT_FALSE(Ficha()) << "the form closes after the save";
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Informe o Tipo de Venda?")});

    // By hand: 3 x 39,90 + 2 x 27,90 = 175,50; 12 % off = 21,06; total 154,44, all of it the entry.
    // The lines' exact parts 14,364 and 6,696 in whole cents: 14,36 and 6,70.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM vendas"), QString::number(pedidosAntes.split(QLatin1Char(',')).size() + 1));
    // The excluded ids are the fixture's own orders, leaving the new one. CONCAT_WS skips nulls,
    // so a null column would shorten the text and fail the comparison.
    EXPECT_EQ(Valor("SELECT CONCAT_WS('|', tipo, status, idVendedor, idCliente, idPlanoVenda, pDesconto, subtotal, vDesconto, vEntrada,"
                    " qtdeParcelas, vTotal) FROM vendas WHERE idVenda NOT IN (101, 102, 103, 104, 105, 106, 201)"),
              "PRE|A|10|2|1|12.0000|175.5000|21.0600|154.4400|0|154.4400");
    // The rounded discounts still add up to the header's: 14,36 + 6,70 = 21,06, and the line
    // totals 105,34 + 49,10 = 154,44. There is no filter by order, so these must be the only lines
    // in the table.
    EXPECT_EQ(Valor("SELECT GROUP_CONCAT(CONCAT_WS('|', idItem, idProduto, qtde, valUn, vDesconto, vTotal) ORDER BY idItem)"
                    " FROM itens_vendas").toStdString(),
              "1|1|3.0000|39.9000|14.3600|105.3400,2|4|2.0000|27.9000|6.7000|49.1000");
    // The save also creates a delivery, whose items repeat the lines' numbers, products and full
    // quantities.
    EXPECT_EQ(Valor("SELECT GROUP_CONCAT(CONCAT_WS('|', ei.idItem, ei.idProduto, ei.qtde) ORDER BY ei.idItem)"
                    " FROM entrega e JOIN entrega_itens ei ON ei.idEntrega = e.idEntrega JOIN vendas v ON v.idVenda = e.idVenda"
                    " WHERE v.idVenda NOT IN (101, 102, 103, 104, 105, 106, 201)"),
              "1|1|3.0000,2|4|2.0000");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM entrega"), "1");
    // A pre-sale leaves no account and no commission behind, even though its entry covers the
    // whole total.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM contas"), "0");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM comissoes"), "0");

    // The list, active again, shows the new pre-sale among the seller's orders.
    const qint64 id = Valor("SELECT idVenda FROM vendas WHERE idVenda NOT IN (101, 102, 103, 104, 105, 106, 201)").toLongLong();
    // The list may refresh only once events are processed, so this polls for up to three seconds
    // instead of reading it once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Listadas().contains(id); }, 3000))
        << "listed: " << Listadas().size();
}
