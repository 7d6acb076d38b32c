/*
 * Drives the order form by button and key and checks what a save stores, prints, asks and leaves
 * open. A test usually fills the shared order behind Venda() first, or stores one through
 * PedidoGravado(), and then opens the form on it with AbrirPedido(). Dialog answers must be queued
 * before the press that raises the questions, in the order they will be asked. After the press and
 * Assentar(), the tests compare the questions, the messages, the database rows and the recorded
 * printouts. Perguntas() and Mensagens() give only what came since they were last read, so one
 * form can be pressed several times within a test.
 */
#include "PaginaPedido.h"
#include "TelasVendaFixture.h"

#include "data/ItemVendaDto.h"
#include "data/VendaDto.h"
#include "finance/ControleCaixa.h"
#include "foundation/DM1.h"
#include "foundation/forms/DBGridEx.h"
#include "foundation/forms/EditEx.h"
#include "foundation/forms/MDI.h"
#include "platform/ui/MdiParentForm.h"
#include "platform/ui/tests/Typing.h"
#include "sale_screens/ImpressaoVenda.h"
#include "sales/PlanoVendasBlo.h"
#include "sales/Senha.h"
#include "sales/Venda.h"
#include "sales/tests/VendaTestes.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <tuple>

namespace {

const QString Tipo = QStringLiteral("Informe o Tipo de Venda?");
const QString DescontoCliente = QStringLiteral("Cliente tem um desconto pré-cadastrado, deseja aplicar na venda?");

// The order form's saving buttons; the print dialogs are recorders.
class fmdVendasSalvarTest : public TelasVendaTest {
protected:
    void SetUp() override
    {
        TelasVendaTest::SetUp();
        // A fatal failure in the base set-up only leaves that function, so without this check the
        // rest would run on a half-built fixture.
        if (HasFatalFailure()) return;
        // Dropped and made again so that the instance in use is created with this test's
        // connection and not one left by an earlier test.
        TControleCaixa::DeleteInstance();
        TControleCaixa::GetInstance(&DM().FDConnection);
        // The three recorders append to the same list, so a comparison with fImpressos also checks
        // the order of the printouts. They capture this and must not outlive the fixture.
        SubstituirImpressaoVenda([this](TVenda &venda, QWidget *) { fImpressos << QStringLiteral("venda %1").arg(venda.GetDados()->IdVenda); });
        SubstituirComprovanteEntrega(
            [this](TVenda &venda, QWidget *) { fImpressos << QStringLiteral("entrega %1").arg(venda.GetDados()->IdVenda); });
        SubstituirDetalheVenda([this](qint64 id, QWidget *) { fImpressos << QStringLiteral("detalhe %1").arg(id); });
    }
    void TearDown() override
    {
        // Replaces the recorders while the fixture still exists; a later call through one of them
        // would use a destroyed object.
        SubstituirImpressaoVenda({});
        SubstituirComprovanteEntrega({});
        SubstituirDetalheVenda({});
        TControleCaixa::DeleteInstance();
        TelasVendaTest::TearDown();
    }
    // Customer 2, plan 1 (paid at once) and two lines: 2 x 10,00 and 1 x 50,00.
    void Pedido(qint32 plano = 1)
    {
        Venda().SetCliente(2);
        TplanoVendasBlo planos(&DM().FDConnection);
        // Plan 0 sets no plan at all, which is how a test gets an order that the save refuses.
        if (plano) Venda().SetPlanoVenda(planos.SelectPlanoVenda(plano));
        for (auto [produto, qtde, valor] : {std::tuple{1, 2, 10}, std::tuple{5, 1, 50}}) {
            // AddItem takes ownership of the line, so each round builds a new one. The two lines
            // come to 2 x 10,00 + 1 x 50,00 = 70,00, the base of the totals expected below.
            auto item = std::make_unique<TItemVendaDto>();
            item->IdProduto = produto;
            item->Nome = QStringLiteral("Produto %1").arg(produto);
            item->Un = QStringLiteral("UN");
            item->Qtde = Currency::fromInt(qtde);
            item->ValUn = Currency::fromInt(valor);
            EXPECT_FALSE(Venda().AddItem(std::move(item)).HasError);
        }
    }
    bool Aberta() { return MDI().FindForm(QStringLiteral("TfmdVendas")) != nullptr; }
    // Joins the orders with commas, so a match with "PRE|A" also proves that there is just one
    // order; two would read "PRE|A,PRE|A". With no orders GROUP_CONCAT gives NULL, so the tests
    // for an empty table use COUNT(*) instead.
    QString Pedidos() { return Valor("SELECT GROUP_CONCAT(CONCAT(tipo, '|', status) ORDER BY idVenda) FROM vendas"); }

    QStringList fImpressos;
};

}  // namespace

TEST_F(fmdVendasSalvarTest, AQuoteIsStoredPrintedAndTheFormCloses)
{
    Pedido();
    TPaginaPedido f = AbrirPedido();
    fDialogos.QueueAnswer(mrNo);  // "Voltar"
    f.Clicar("BtnOk");
    Assentar();
    EXPECT_EQ(Perguntas(), QStringList{Tipo});
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM vendas"), "0");
    EXPECT_TRUE(Aberta());
    EXPECT_TRUE(fImpressos.isEmpty());

    // The same form is used again: going back from the type question must leave the order ready to
    // be saved.
    fDialogos.QueueAnswer(mrYes);  // "Orçamento", by Enter on the form
    f.Tecla(Qt::Key_Return);
    Assentar();
    EXPECT_EQ(Perguntas(), QStringList{Tipo});
    EXPECT_EQ(Pedidos(), "NOR|A");
    EXPECT_EQ(fImpressos, QStringList{QStringLiteral("venda %1").arg(Venda().GetDados()->IdVenda)});
    EXPECT_FALSE(Aberta());
}

TEST_F(fmdVendasSalvarTest, ThePresetDiscountIsAskedAtEveryPressAlsoWhenACheckRefuses)
{
    Pedido(0);  // no plan: the save is refused
    TPaginaPedido f = AbrirPedido();
    EscolherNaLista(0, QStringLiteral("pedro"));  // a customer with a preset 4 % and no plan of his own
    f.Atalho(Qt::Key_C);
    // Two rounds show that a "No" to the discount is not remembered, and that the question comes
    // even though the missing plan then stops the save.
    for (int vez = 0; vez < 2; ++vez) {
        fDialogos.QueueAnswer(mrNo);
        f.Clicar("BtnOk");
        Assentar();
        EXPECT_EQ(Perguntas(), QStringList{DescontoCliente});
        EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Selecione um plano de venda.")});
        EXPECT_EQ(f.Foco(), QStringLiteral("btnPlanoVenda"));
    }
    TplanoVendasBlo planos(&DM().FDConnection);
    Venda().SetPlanoVenda(planos.SelectPlanoVenda(1));
    fDialogos.QueueAnswer(mrYes);  // the discount
    fDialogos.QueueAnswer(mrYes);  // "Orçamento"
    f.Clicar("BtnOk");
    Assentar();
    EXPECT_EQ(Perguntas(), (QStringList{DescontoCliente, Tipo}));
    // 4 % of 70,00 is 2,80, which leaves 67,20.
    EXPECT_EQ(Valor("SELECT CONCAT(pDesconto, '|', vTotal) FROM vendas"), "4.0000|67.2000");
}

// Maria owes 100,00 overdue and has 700,00 of credit left: a pre-sale of 770,00 on instalments
// needs the customer release for the debt and for the limit. The release typed once covers both
// and is spent; left empty, the one box refuses the save and the password stays good.
TEST_F(fmdVendasSalvarTest, OneCustomerReleaseByKeysCoversTheDebtAndTheLimit)
{
    GravarSenhaLiberacao(DM().FDConnection, TTipoSenha::Cliente, QStringLiteral("1357"), true);
    // Reads the stored password afresh at each call, so comparing two readings tells whether a
    // save has spent the release.
    const auto guardada = [this] {
        return TConfigSenhaLiberacao::Ler(TTipoSenha::Cliente, DM().FDConnectionAux()).SenhaCifrada;
    };
    const QString antes = guardada();
    Pedido(2);
    // 70 x 10,00 on top of the 70,00 from Pedido gives the 770,00, which is 70,00 over the credit
    // left.
    auto item = std::make_unique<TItemVendaDto>();
    item->IdProduto = 1;
    item->Nome = QStringLiteral("Martelo");
    item->Un = QStringLiteral("UN");
    item->Qtde = Currency::fromInt(70);
    item->ValUn = Currency::fromInt(10);
    EXPECT_FALSE(Venda().AddItem(std::move(item)).HasError);
    TPaginaPedido f = AbrirPedido();
    const QString debito = QStringLiteral("O cliente está em débito. Por favor informe a senha para liberar a venda.");
    // The empty password has to come first: the right one stores the order and closes the form,
    // leaving nothing to press in a second round.
    for (const std::optional<QString> &senha : {std::optional<QString>(QString()), std::optional<QString>(QStringLiteral("1357"))}) {
        fDialogos.QueueAnswer(mrOk);  // "Pré-Venda"
        fDialogos.QueueInput(senha);
        f.Focar("DBGridEx");
        f.Tecla(Qt::Key_Return);
        Assentar();
        // Exactly one box is the point of the test: a separate request for the limit would make
        // this two. The list is emptied below so that the next round counts only its own.
        ASSERT_EQ(fDialogos.shownInputs.size(), 1);
        EXPECT_EQ(fDialogos.shownInputs[0].prompt, debito);
        fDialogos.shownInputs.clear();
        Perguntas();
        if (senha->isEmpty()) {
            EXPECT_EQ(Valor("SELECT COUNT(*) FROM vendas"), "0");
            EXPECT_EQ(guardada(), antes) << "a refusal spends nothing";
            EXPECT_TRUE(Aberta());
            Mensagens();
        }
    }
    EXPECT_EQ(Pedidos(), "PRE|A");
    EXPECT_NE(guardada(), antes);
    EXPECT_FALSE(Aberta());
}

TEST_F(fmdVendasSalvarTest, AFailedSaveAsksBeforeCancellingAndARetryStoresOneOrder)
{
    // Makes the database refuse the order's lines, so the save fails while it is writing.
    Db().Exec("CREATE TRIGGER falha BEFORE INSERT ON itens_vendas FOR EACH ROW"
              " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'itens recusados'");
    Pedido();
    TPaginaPedido f = AbrirPedido();
    fDialogos.QueueAnswer(mrOk);  // "Pré-Venda"
    fDialogos.QueueAnswer(mrNo);  // "Deseja Cancelar a Operação"
    f.Clicar("BtnOk");
    Assentar();
    EXPECT_EQ(Perguntas(), (QStringList{Tipo, QStringLiteral("Deseja Cancelar a Operação")}));
    const QStringList avisos = Mensagens();
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].contains(QStringLiteral("itens recusados")));
    EXPECT_TRUE(Aberta());
    // No order row may remain without its lines, while the form still holds both lines for the
    // retry.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM vendas"), "0");
    EXPECT_EQ(Linhas().size(), 2);

    Db().Exec("DROP TRIGGER falha");
    fDialogos.QueueAnswer(mrOk);
    f.Clicar("BtnOk");
    Assentar();
    EXPECT_EQ(Perguntas(), QStringList{Tipo});
    EXPECT_EQ(Pedidos(), "PRE|A");
    // Two rows and not four: the retry must not add the lines of the failed attempt a second time.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM itens_vendas"), "2");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM entrega_itens"), "2");
    EXPECT_FALSE(Aberta());
}

TEST_F(fmdVendasSalvarTest, AnOrderChangedElsewhereClosesTheFormUnsaved)
{
    const qint64 id = PedidoGravado();
    TPaginaPedido f = AbrirPedido(false);
    // Changed only after the form has opened, so the order it holds is older than the stored one.
    Db().Exec(QStringLiteral("UPDATE vendas SET obs = 'outra estação' WHERE idVenda = %1").arg(id));
    // A freight that exists only in memory; the stored 0.0000 checked at the end proves that the
    // other station's row was not overwritten.
    Arranjo(Venda()).Frete = Currency::fromInt(9);
    f.Clicar("BtnOk");
    Assentar();
    EXPECT_EQ(Mensagens(), QStringList{"Esta venda foi alterada em outro computador, portanto, operação será cancelada."});
    EXPECT_TRUE(Perguntas().isEmpty());
    EXPECT_FALSE(Aberta());
    EXPECT_EQ(Valor("SELECT CONCAT(obs, '|', frete) FROM vendas"), "outra estação|0.0000");
    EXPECT_TRUE(fImpressos.isEmpty());
}

TEST_F(fmdVendasSalvarTest, DeliveryReceiptAndProfitReportSaveFirstAndKeepTheFormOpen)
{
    Pedido();
    TPaginaPedido f = AbrirPedido();
    fDialogos.QueueAnswer(mrOk);  // "Pré-Venda"
    f.Clicar("btnCEntrega");
    Assentar();
    // Read after the press, because the order gets its number when it is stored.
    const qint64 id = Venda().GetDados()->IdVenda;
    EXPECT_EQ(Perguntas(), QStringList{Tipo});
    EXPECT_EQ(Pedidos(), "PRE|A");
    EXPECT_EQ(fImpressos, QStringList{QStringLiteral("entrega %1").arg(id)});
    EXPECT_TRUE(Aberta());
    EXPECT_EQ(f.Texto("edtIdVenda"), QString::number(id));

    // A stored pre-sale: read-only at once, as when it is opened again; "MC" shows it as stored,
    // saving nothing, and the form stays.
    EXPECT_TRUE(f.SomenteLeitura());
    EXPECT_EQ(f.Texto("lblTitulo"), QStringLiteral("Pré-Venda"));
    EXPECT_FALSE(f.Habilitado("BtnOk"));
    EXPECT_FALSE(f.Habilitado("BtnAdd"));
    // Makes the order in memory differ from the stored one, so a save by the next button would
    // show up as a freight of 9.
    Arranjo(Venda()).Frete = Currency::fromInt(9);
    f.Clicar("btnDetal");
    Assentar();
    EXPECT_TRUE(Perguntas().isEmpty());
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM vendas"), "1");
    EXPECT_EQ(Valor("SELECT frete FROM vendas"), "0.0000");
    // Still the one delivery from the first press; the preview must not add another.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM entrega"), "1");
    EXPECT_EQ(fImpressos, QStringList({QStringLiteral("entrega %1").arg(id), QStringLiteral("detalhe %1").arg(id)}));
    EXPECT_TRUE(Aberta());
}

TEST_F(fmdVendasSalvarTest, AReadOnlyOrderPrintsAndPreviewsAsItIsStoredWithoutSaving)
{
    // An open pre-sale and orders of type NOR with status C or F must all open read-only.
    for (const auto &[tipo, status] : {std::pair{"PRE", "A"}, std::pair{"NOR", "C"}, std::pair{"NOR", "F"}}) {
        SCOPED_TRACE(std::string(tipo) + "/" + status);
        // The fixture lives through all three rounds, so the list is emptied here, and the rows
        // are looked up by id because the earlier orders stay in the table.
        fImpressos.clear();
        const qint64 id = PedidoGravado(QString::fromLatin1(tipo), QString::fromLatin1(status));
        const QString linha = QStringLiteral("SELECT CONCAT(vTotal, '|', vEntrada, '|', vParcela, '|', frete) FROM vendas WHERE idVenda = %1").arg(id);
        const QString gravado = Valor(linha);
        TPaginaPedido f = AbrirPedido(false, true);
        ASSERT_TRUE(f.SomenteLeitura());
        // Anything a save would write shows: the memory is not what is stored here.
        Arranjo(Venda()).Frete = Currency::fromInt(9);
        f.Clicar("btnCEntrega");
        f.Clicar("btnDetal");
        Assentar();
        EXPECT_TRUE(Aberta());
        // Pressed last because it closes the form, while the two buttons before it leave it open.
        f.Clicar("BtnPrint");
        Assentar();
        EXPECT_TRUE(Perguntas().isEmpty());
        EXPECT_EQ(fImpressos, QStringList({QStringLiteral("entrega %1").arg(id), QStringLiteral("detalhe %1").arg(id),
                                           QStringLiteral("venda %1").arg(id)}));
        EXPECT_EQ(Valor(linha), gravado);
        EXPECT_FALSE(Aberta());
    }
}

// The quote of 2 x Martelo 10,00 and 1 x Tinta 50,00 with 5 % off, stored and opened again: a
// line added by the quick entry takes its part of the 5 %, as it would before the save, and "S"
// stores 5 % of the new subtotal.
TEST_F(fmdVendasSalvarTest, AStoredOrderOpenedAgainKeepsItsPercentageThroughTheQuickEntryAndTheSave)
{
    const qint64 id = PedidoGravado();
    {
        TPaginaPedido f = AbrirPedido(false);
        f.Preencher("edtpDesconto", QStringLiteral("5"));
        // 5 % of the 70,00 subtotal.
        ASSERT_EQ(Venda().GetDados()->GetVDescontoTotal(), Moeda("3.5"));
        f.Atalho(Qt::Key_S);
        Assentar();
        ASSERT_EQ(MDI().FindForm(QStringLiteral("TfmdVendas")), nullptr) << Mensagens().join('|').toStdString();
    }
    // Puts the order's own discount beside the sum over its lines that are not cancelled, so a
    // discount stored in the order but not shared out among the lines would show.
    const QString gravado = QStringLiteral("SELECT CONCAT_WS('|', subtotal, pDesconto, vDesconto, vTotal,"
                                           " (SELECT SUM(vDesconto) FROM itens_vendas WHERE idVenda = %1 AND cancelado = 'N'))"
                                           " FROM vendas WHERE idVenda = %1")
                                .arg(id);
    EXPECT_EQ(Valor(gravado), QStringLiteral("70.0000|5.0000|3.5000|66.5000|3.5000"));

    // Loads the order from the database again, so the form works from the stored percentage and
    // not from what the first form left in memory.
    ASSERT_TRUE(Venda().SelectVenda(id, false));
    TPaginaPedido f = AbrirPedido(false);
    EXPECT_EQ(f.Texto("edtpDesconto"), QStringLiteral("5,000"));
    f.Lancar(QStringLiteral("1*9"));  // Martelo de borracha, 12,00
    // The subtotal is now 70,00 + 12,00 = 82,00 and 5 % of it is 4,10; a discount kept as a fixed
    // amount would still show 3,50.
    EXPECT_EQ(f.Texto("edtvDesconto"), QStringLiteral("4,100"));
    f.Atalho(Qt::Key_S);
    Assentar();
    ASSERT_EQ(MDI().FindForm(QStringLiteral("TfmdVendas")), nullptr) << Mensagens().join('|').toStdString();
    // 82,00 less 4,10 is 77,90, and the lines' discounts must again add up to the same 4,10.
    EXPECT_EQ(Valor(gravado), QStringLiteral("82.0000|5.0000|4.1000|77.9000|4.1000"));
}
