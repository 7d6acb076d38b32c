/*
 * Works the order form as an operator would, by keys, pastes, clicks and list choices, and checks
 * both what the form shows and what the sale behind it holds. A test arranges settings, database
 * rows or the order itself, opens the form, and acts on it through a page object. Answers to
 * questions, passwords and modal lists must be set up before the key that brings them up, because
 * the form waits for them inside that call. The sale outlives the form, so loops over cases renew
 * the order and remove the window each time round. Messages and questions gather until they are
 * read, and reading them empties the list, so a check covers just what happened since the last
 * one.
 */
#include "platform/ui/tests/Disposicao.h"
#include "PaginaPedido.h"
#include "TelasVendaFixture.h"

#include "data/ItemVendaDto.h"
#include "data/PessoaDto.h"
#include "data/PlanoVendasDto.h"
#include "data/VendaDto.h"
#include "foundation/DM1.h"
#include "foundation/forms/ComboBoxEx2.h"
#include "foundation/forms/DBGridEx.h"
#include "foundation/forms/EditEx.h"
#include "foundation/forms/EditNumericEx.h"
#include "foundation/forms/MDI.h"
#include "foundation/forms/SpinEditEx.h"
#include "foundation/forms/frmTabelaPreco.h"
#include "platform/db/Query.h"
#include "platform/ui/MdiParentForm.h"
#include "platform/ui/tests/Controle.h"
#include "platform/ui/tests/OrdemTab.h"
#include "platform/ui/tests/Typing.h"
#include "sale_screens/EditFiltros.h"
#include "sale_screens/fchVendas.h"
#include "sales/PlanoVendasBlo.h"
#include "sales/Senha.h"
#include "sales/Venda.h"
#include "sales/tests/VendaTestes.h"
#include "shell/Telas.h"
#include "shell/forms/TelasShell.h"
#include "shell/forms/fchPessoas.h"
#include "users/UAControls.h"
#include "users/UserAccess.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Both questions are compared word for word and in order, so rewording one in the form means
// changing it here too.
const QString Tipo = QStringLiteral("Informe o Tipo de Venda?");
const QString DescontoCliente = QStringLiteral("Cliente tem um desconto pré-cadastrado, deseja aplicar na venda?");

// The common ground of the tests below: an order with round figures, the questions of a save, and
// direct access to the order's data.
class fmdVendasTest : public TelasVendaTest {
protected:
    // Runs in the reverse of the set-up: the forms go first, while what the base fixture prepared
    // is still there beneath them.
    void TearDown() override
    {
        LimparTelas();
        TelasVendaTest::TearDown();
    }
    // Plan 2 and a line of ten Martelo at 10,00: a subtotal of 100,00.
    void PedidoDeCem()
    {
        TplanoVendasBlo planos(&DM().FDConnection);
        // Plan 2 is the one the expected figures rest on: two instalments (30/60), an entry of 10
        // %, and maxima of 5 % discount and 10 % surcharge. On 100,00 that makes an entry of 10,00
        // and two instalments of 45,00.
        Venda().SetPlanoVenda(planos.SelectPlanoVenda(2));
        auto item = std::make_unique<TItemVendaDto>();
        item->IdProduto = 1;
        item->Nome = QStringLiteral("Martelo");
        item->Un = QStringLiteral("UN");
        item->Qtde = Currency::fromInt(10);
        item->ValUn = Currency::fromInt(10);
        // The sale takes the item over by the move, so `item` must not be used after this. The
        // check is an EXPECT: a refused line marks the test as failed but lets the caller go on.
        EXPECT_FALSE(Venda().AddItem(std::move(item)).HasError);
    }
    // What the form's "Salvar" asks before the order type, the order type refused ("Voltar") and
    // the customer's preset discount not taken: a form that has one asks it first.
    QStringList PerguntasAoSalvar(const TPaginaPedido &f)
    {
        // Reading empties the list, so this drops the questions of earlier steps and the return
        // value holds just those of this save.
        Perguntas();
        // A customer with a preset discount uses up both answers, one without uses just the first.
        // Both are "No", so an answer left over gives the same result whichever later question
        // takes it.
        fDialogos.QueueAnswer(mrNo);
        fDialogos.QueueAnswer(mrNo);
        f.Atalho(Qt::Key_S);
        // The save's messages are read and dropped here, so a caller's next Mensagens() does not
        // find them.
        Mensagens();
        return Perguntas();
    }
    // Reads and writes the order's data directly. It is asked for anew at each use and so follows
    // the sale through NewVenda, Clear and SelectVenda. Writing a field here does not work the
    // plan out again: a test that needs the entry and instalments on the new base calls
    // CalcularPlanoVenda itself.
    TVendaDto &V() { return Arranjo(Venda()); }
};

}  // namespace

// Everything here must be in place right after opening, before a key is pressed. The customer
// comes from the setting and brings along his plan and credit figures, which is why the plan's
// description and the limit boxes are checked in a test about opening.
TEST_F(fmdVendasTest, ANewOrderTakesTheOperatorsSellerTheCounterCustomerAndHisCreditFigures)
{
    // The id is the number in brackets, so the order must hold customer 2. The settings are
    // written before the form opens, as they act on its opening.
    Config("vendas", "clienteVendaBalcaoPadrao", "[2] Maria Cliente");
    Config("Vendas", "ObsAdicional", "Entrega em 48 horas");
    TPaginaPedido f = AbrirPedido();
    EXPECT_EQ(f.Tela()->windowTitle(), QStringLiteral("Ficha de Vendas"));
    EXPECT_EQ(f.Texto("edtDtVenda"), QStringLiteral("15/05/2024"));
    EXPECT_EQ(f.Texto("edtStatus"), QStringLiteral("ABERTO"));
    EXPECT_EQ(V().Vendedor->Idpessoa(), 10);
    EXPECT_EQ(V().Cliente->Idpessoa(), 2);
    EXPECT_EQ(V().PlanoVenda->IdPlanoVenda, 2);  // the customer's plan
    EXPECT_EQ(f.Texto("edtPlanoVenda"), QStringLiteral("30/60"));
    EXPECT_FALSE(f.Travado("edtEntrada")) << "the plan taken with the customer lets the entry be typed";
    EXPECT_EQ(f.Texto("edtLimite"), QStringLiteral("1.000,00"));
    EXPECT_EQ(f.Texto("edtDisponivel"), QStringLiteral("700,00"));
    EXPECT_EQ(f.Texto("edtAtraso"), QStringLiteral("100,00"));
    EXPECT_EQ(f.Texto("mmObs"), QStringLiteral("Entrega em 48 horas"));
    EXPECT_EQ(V().Obs, QStringLiteral("Entrega em 48 horas"));
    // The title box belongs to orders such as a pre-sale, and the plate shows only with
    // HabilitarDadosVeiculo on, which the tests about the vehicle's boxes set.
    EXPECT_FALSE(f.Visivel("gbTitulo"));
    EXPECT_FALSE(f.Visivel("edtPlaca"));
    EXPECT_EQ(f.Texto("cbTipoFrete"), QStringLiteral("[1] CIF"));
    // With CIF the freight is not the operator's to type; choosing FOB unlocks the box.
    EXPECT_TRUE(f.Travado("edtFrete"));
    EXPECT_FALSE(f.SomenteLeitura());
    EXPECT_EQ(f.Controle<TUAControls>("UAControls1")->GroupName(), QStringLiteral("Vendas"));
    EXPECT_EQ(f.Tela()->NomeForm(), QStringLiteral("fmdVendas"));
    EXPECT_TRUE(Mensagens().isEmpty());
}

// Tab visits the boxes an operator fills, in the order of the form: the header, the lines, the
// totals and the observations, then round again; the buttons are reached by their keys.
TEST_F(fmdVendasTest, TabGoesThroughTheBoxesAnOperatorFillsInTheOrderOfTheForm)
{
    // Without this setting the plate and chassis boxes stay hidden and Tab would visit two boxes
    // fewer.
    Config("vendas", "HabilitarDadosVeiculo", "True");
    PedidoDeCem();
    // With false the form opens on the order arranged above.
    const TPaginaPedido f = AbrirPedido(false);
    ASSERT_TRUE(f.Visivel("edtPlaca"));
    f.Focar("btnVendedor");
    QStringList visitados;
    // There are 17 stops. The focus is noted before each Tab, so the eighteenth entry is the one
    // that shows the round closing on btnVendedor again.
    for (int i = 0; i < 18; ++i) {
        visitados << f.Foco();
        f.Tecla(Qt::Key_Tab);
    }
    EXPECT_EQ(visitados, (QStringList{"btnVendedor", "btnCliente", "btnNovoCliente", "btnPlanoVenda", "spPrazo", "edtPlaca", "edtChassi",
                                      "edtLancamento", "DBGridEx", "cbTipoFrete", "edtFrete", "edtpDesconto", "edtvDesconto",
                                      "edtpAcrescimo", "edtvAcrescimo", "edtEntrada", "mmObs", "btnVendedor"}));
}

// Every box of the form where the operator knows it, under its caption, at 1366x768 with the
// vehicle's boxes shown; and the named controls Tab reaches, in their order.
TEST_F(fmdVendasTest, EveryBoxKeepsItsPlaceItsCaptionAndItsTurnOfTab)
{
    Config("vendas", "HabilitarDadosVeiculo", "True");
    PedidoDeCem();
    const TPaginaPedido f = AbrirPedido(false);
    // Lets the pending events run first, so that the places are read after the layout has settled.
    Assentar();
    // The same 17 names as in the test before, without the return to the first. There the keys are
    // really pressed; here the order is read from the form, so the two can fail separately.
    EXPECT_EQ(OrdemDoTab(f.Tela()), (std::vector<std::string>{"btnVendedor", "btnCliente", "btnNovoCliente", "btnPlanoVenda", "spPrazo",
                                                              "edtPlaca", "edtChassi", "edtLancamento", "DBGridEx", "cbTipoFrete", "edtFrete",
                                                              "edtpDesconto", "edtvDesconto", "edtpAcrescimo", "edtvAcrescimo", "edtEntrada",
                                                              "mmObs"}));
    // Each line gives a control's name, then x,y and width x height; the indented line under it is
    // its caption with its own place. For example, the caption of edtIdVenda starts at 9 and is 79
    // wide, so it ends at 88, 6 pixels before the box at 94. One control moved or one caption
    // reworded changes the text, so a change of layout that is meant has to be carried into these
    // lines.
    EXPECT_EQ(Disposicao(f.Tela(), {"edtIdVenda", "edtDtVenda", "edtStatus", "spPrazo", "edtPlaca", "edtChassi", "edtVendedor", "btnVendedor",
                                    "edtPlanoVenda", "btnPlanoVenda", "edtCliente", "btnCliente", "btnNovoCliente", "edtLimite",
                                    "edtDisponivel", "edtAtraso", "BtnAdd", "BtnEdit", "BtnDelete", "btnCancelarItem", "edtLancamento",
                                    "DBGridEx", "mmObs", "pnlTotais", "edtPesoBruto", "edtPesoLiquido", "edtSubTotal", "cbTipoFrete",
                                    "edtFrete", "edtpDesconto", "edtvDesconto", "edtpAcrescimo", "edtvAcrescimo", "edtEntrada",
                                    "edtQtdeParcela", "edtvParcela", "edtTotal", "BtnPrint", "btnCEntrega", "btnDetal", "btnBuscar",
                                    "BtnOk", "BtnCancel"}),
              "janela 1358x712\n"
              "edtIdVenda 94,9 148x22\n"
              "  \"Venda Nº\" 9,9 79x23\n"
              "edtDtVenda 283,9 148x22\n"
              "  \"Data\" 248,9 29x23\n"
              "edtStatus 482,9 148x22\n"
              "  \"Status\" 437,9 39x23\n"
              "spPrazo 756,9 148x23\n"
              "  \"Prazo\" 636,9 114x23\n"
              "edtPlaca 979,9 148x22\n"
              "  \"Placa\" 910,9 63x23\n"
              "edtChassi 1201,9 148x22\n"
              "  \"Chassi\" 1133,9 62x23\n"
              "edtVendedor 94,38 494x22\n"
              "  \"Vendedor (V)\" 9,38 79x22\n"
              "btnVendedor 590,38 40x22\n"
              "edtPlanoVenda 756,38 551x22\n"
              "  \"Plano de Venda (P)\" 636,38 114x22\n"
              "btnPlanoVenda 1309,38 40x22\n"
              "edtCliente 94,66 408x22\n"
              "  \"Cliente (C)\" 9,66 79x22\n"
              "btnCliente 504,66 40x22\n"
              "btnNovoCliente 550,66 80x22\n"
              "edtLimite 756,66 148x22\n"
              "  \"Limite\" 636,66 114x22\n"
              "edtDisponivel 979,66 148x22\n"
              "  \"Disponível\" 910,66 63x22\n"
              "edtAtraso 1201,66 148x22\n"
              "  \"Em Atraso\" 1133,66 62x22\n"
              "BtnAdd 9,95 100x24\n"
              "BtnEdit 115,95 100x24\n"
              "BtnDelete 221,95 100x24\n"
              "btnCancelarItem 327,95 100x24\n"
              "edtLancamento 801,94 222x27\n"
              "  \"Lançamento rápido (L) \" 655,94 140x27\n"
              "DBGridEx 9,127 1014x450\n"
              "mmObs 9,603 1014x70\n"
              "  \"Observações\" 9,583 1014x14\n"
              "pnlTotais 1029,94 320x579\n"
              "edtPesoBruto 1127,103 213x22\n"
              "  \"Peso Bruto\" 1038,103 83x22\n"
              "edtPesoLiquido 1127,131 213x22\n"
              "  \"Peso Líquido\" 1038,131 83x22\n"
              "edtSubTotal 1127,159 213x22\n"
              "  \"Subtotal\" 1038,159 83x22\n"
              "cbTipoFrete 1127,187 213x22\n"
              "  \"Tipo Frete\" 1038,187 83x22\n"
              "edtFrete 1127,215 213x22\n"
              "  \"Frete\" 1038,215 83x22\n"
              "edtpDesconto 1127,243 213x22\n"
              "  \"Desconto %\" 1038,243 83x22\n"
              "edtvDesconto 1127,271 213x22\n"
              "  \"Desconto $\" 1038,271 83x22\n"
              "edtpAcrescimo 1127,299 213x22\n"
              "  \"Acréscimo %\" 1038,299 83x22\n"
              "edtvAcrescimo 1127,327 213x22\n"
              "  \"Acréscimo $\" 1038,327 83x22\n"
              "edtEntrada 1127,355 213x22\n"
              "  \"Entrada\" 1038,355 83x22\n"
              "edtQtdeParcela 1127,383 96x22\n"
              "edtvParcela 1244,383 96x22\n"
              "edtTotal 1127,411 213x30\n"
              "  \"TOTAL\" 1038,411 83x30\n"
              "BtnPrint 9,679 100x24\n"
              "btnCEntrega 115,679 100x24\n"
              "btnDetal 221,679 100x24\n"
              "btnBuscar 327,679 100x24\n"
              "BtnOk 1143,679 100x24\n"
              "BtnCancel 1249,679 100x24\n");
}

// Goes through the quick-entry box from one entry to the next on the same order, so the list of
// lines grows and each step is checked against the whole of it.
TEST_F(fmdVendasTest, QuickEntryByTheKeyboardAlone)
{
    TPaginaPedido f = AbrirPedido();
    // The entry reads quantity*product: "3*1" is three of product 1. Linhas() writes it the other
    // way round, product first, as "1x3".
    f.Lancar(QStringLiteral("3*1"));
    EXPECT_EQ(Linhas(), QStringList{"1x3"});
    // The focus stays and the box is emptied, so that the next entry can be typed without touching
    // anything else.
    EXPECT_EQ(f.Foco(), QStringLiteral("edtLancamento"));
    EXPECT_TRUE(f.Texto("edtLancamento").isEmpty());
    EXPECT_EQ(f.LinhasNaGrade(), 1);
    // 3 x 10,00.
    EXPECT_EQ(f.Texto("edtTotal"), QStringLiteral("30,00"));

    f.Lancar(QStringLiteral("9"));  // one unit
    EXPECT_EQ(Linhas(), (QStringList{"1x3", "9x1"}));

    // No code: the product list, by id; the fifth row is Tinta.
    NoModal([](QWidget *modal) {
        // The list opens on its first row, so four steps down reach the fifth. The quantity typed
        // before the star is kept, which is why the line comes out as "5x3".
        for (int i = 0; i < 4; ++i) Teclar(modal, Qt::Key_Down);
        Teclar(modal, Qt::Key_Return);
    });
    // The product list opens inside this call and holds it until it closes, so the handler above
    // has to be in place beforehand.
    f.Lancar(QStringLiteral("3*"));
    EXPECT_EQ(Linhas(), (QStringList{"1x3", "9x1", "5x3"}));
    EXPECT_EQ(f.Foco(), QStringLiteral("edtLancamento"));
    // Closing the modal list must hand the window back as well as the focus, or the next keys
    // would go nowhere.
    EXPECT_EQ(QApplication::activeWindow(), f.Tela()->window());

    // The list cancelled adds nothing and gives the focus back.
    NoModal([](QWidget *modal) { Teclar(modal, Qt::Key_Escape); });
    f.Lancar(QStringLiteral("2*"));
    EXPECT_EQ(Linhas().size(), 3);
    EXPECT_EQ(f.Foco(), QStringLiteral("edtLancamento"));

    // A quantity of zero is refused with a notice, where the cancelled list above closes quietly.
    f.Lancar(QStringLiteral("0*1"));
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Quantidade inválida.")});
    EXPECT_EQ(Linhas().size(), 3);

    // Letters and the comma are not typed.
    f.Tecla(Qt::Key_L);
    // Typed keys are filtered one by one, so 1 and 5 remain and make "15". A paste with a single
    // such character is refused whole, as the next test shows.
    Digitar(f.Controle("edtLancamento"), QStringLiteral("1a,Z5"));
    EXPECT_EQ(f.Texto("edtLancamento"), QStringLiteral("15"));

    // Tab goes on through the lines to the freight and the discounts.
    f.Tecla(Qt::Key_Tab);
    EXPECT_EQ(f.Foco(), QStringLiteral("DBGridEx"));
    f.Tecla(Qt::Key_Tab);
    EXPECT_EQ(f.Foco(), QStringLiteral("cbTipoFrete"));
}

// A paste is the operator's text or nothing: holding any character the box does not take, it is
// refused whole, by every way of pasting; blanks and the line break around a copied cell go.
TEST_F(fmdVendasTest, APastedQuickEntryIsTakenWholeOrRefusedWhole)
{
    // One paste: the text, what the box must hold afterwards, and the lines it adds once Enter is
    // pressed.
    struct Caso {
        const char *colado;
        const char *caixa;  // what the box holds after the paste
        QStringList linhas;
    };
    const QString aviso = QStringLiteral("O lançamento rápido aceita apenas números e \"*\".");
    TPaginaPedido f = AbrirPedido();
    // The same six texts go through each way of pasting, so a filter that guards only the keyboard
    // shortcut would fail on the menu.
    for (const TColagem via : {TColagem::CtrlV, TColagem::ShiftInsert, TColagem::Menu}) {
        // Blanks are dropped only around the text: " 3*1\n" is taken as "3*1", while "3 * 1", with
        // blanks inside, is refused. Dropping the bad characters instead would turn "1,5*5" into
        // "15*5", ten times what was meant.
        for (const Caso &c : {Caso{"1,5*5", "", {}}, Caso{"-3*1", "", {}}, Caso{"3*-1", "", {}}, Caso{"3 * 1", "", {}},
                              Caso{"2a*1", "", {}}, Caso{" 3*1\n", "3*1", {"1x3"}}}) {
            SCOPED_TRACE(testing::Message() << c.colado << " by " << NomeColagem(via));
            // The order is shared by all the rounds and gains a line in each, so a case compares
            // only the lines added after this count.
            const qsizetype antes = Linhas().size();
            f.Tecla(Qt::Key_L);
            Colar(f.Controle<QLineEdit>("edtLancamento"), QString::fromLatin1(c.colado), via);
            EXPECT_EQ(f.Texto("edtLancamento"), QString::fromLatin1(c.caixa));
            // An empty box stands for a refusal, which must give exactly one notice; a paste that
            // is taken must give none.
            const bool recusado = QString::fromLatin1(c.caixa).isEmpty();
            EXPECT_EQ(Mensagens(), recusado ? QStringList{aviso} : QStringList{});
            if (!recusado) f.Tecla(Qt::Key_Return);  // an empty box would open the product list
            Assentar();
            EXPECT_EQ(Linhas().mid(antes), c.linhas);
        }
    }
}

// The freight and the entry take a pasted figure whole, as it would be typed, or refuse it whole
// with a notice, by Ctrl+V and the context menu alike: "10.50" is no freight of 1.050,00, nor
// "-5" one of 5.
TEST_F(fmdVendasTest, AFigurePastedIntoTheFreightOrTheEntryIsTakenWholeOrRefusedWhole)
{
    // The two notices differ in "positivos": the freight takes no minus sign at all, while the
    // entry box lets one through and the sale then refuses the negative amount with a message of
    // its own.
    const QString frete = QStringLiteral("Este campo aceita apenas números positivos, com até 4 casas decimais, até 999.999,999.");
    const QString entrada = QStringLiteral("Este campo aceita apenas números, com até 4 casas decimais, até 999.999,999.");
    struct Caso {
        const char *caixa, *colado;
        TColagem via;
        const char *valor;  // the order's freight or entry after
        QStringList mensagens;
    };
    // A refusal leaves the figure the order had: 0 for the freight, and 10 for the entry, which is
    // what plan 2 gives on 100,00. "1.234,56" passes because the dot parts thousands there;
    // "20,00001" has five decimal places, one too many; "1.000.000" is past the largest figure
    // allowed.
    for (const Caso &c : {
             Caso{"edtFrete", "10.50", TColagem::CtrlV, "0", {frete}},
             Caso{"edtFrete", "-5", TColagem::Menu, "0", {frete}},
             Caso{"edtFrete", "5e3", TColagem::CtrlV, "0", {frete}},
             Caso{"edtFrete", "1.000.000", TColagem::Menu, "0", {frete}},
             Caso{"edtFrete", "1.234,56", TColagem::Menu, "1234.56", {}},
             Caso{"edtFrete", " 12,5 ", TColagem::CtrlV, "12.5", {}},
             Caso{"edtEntrada", "1,5*5", TColagem::Menu, "10", {entrada}},
             Caso{"edtEntrada", "20", TColagem::CtrlV, "20", {}},
             Caso{"edtEntrada", "20,00001", TColagem::Menu, "10", {entrada}},
         }) {
        SCOPED_TRACE(testing::Message() << c.colado << " into " << c.caixa << " by " << NomeColagem(c.via));
        // Each case starts on an order of its own, so a figure taken by one cannot pass for the
        // result of the next.
        Venda().NewVenda();
        PedidoDeCem();
        V().TipoFrete = 0;  // FOB: the freight is the operator's to type
        TPaginaPedido f = AbrirPedido(false);
        f.Colar(QLatin1String(c.caixa), QString::fromLatin1(c.colado), c.via);
        EXPECT_EQ(QLatin1String(c.caixa) == QLatin1String("edtFrete") ? V().Frete : V().VEntrada, Moeda(c.valor));
        EXPECT_EQ(Mensagens(), c.mensagens);
        // Deleting the window goes past the question that closing a changed order would ask.
        // Assentar then lets the events left behind run before another form opens.
        delete f.Tela()->SubWindow();
        Assentar();
    }
}

// With Ctrl or Alt a letter is no shortcut, nor is another key with Shift: Ctrl+V pastes into a
// money box, Ctrl+C copies, Shift+Insert pastes; a letter with or without Shift is the shortcut.
TEST_F(fmdVendasTest, LettersActWithOrWithoutShiftAndCtrlKeepsItsEditingMeaning)
{
    PedidoDeCem();
    TPaginaPedido f = AbrirPedido(false);
    f.Focar("edtvDesconto");
    f.Controle<QLineEdit>("edtvDesconto")->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("5"));
    // V alone opens the seller list, so a modal window here would mean that Ctrl had been ignored.
    // The box's text is selected first so that the paste replaces it.
    EXPECT_FALSE(AbreModal([&f] { QTest::keyClick(f.Controle("edtvDesconto"), Qt::Key_V, Qt::ControlModifier); }));
    // Still "5" and not a formatted amount, because the focus has not left the box.
    EXPECT_EQ(f.Texto("edtvDesconto"), QStringLiteral("5"));
    f.Controle<QLineEdit>("edtvDesconto")->selectAll();
    // Insert alone adds an item; with Shift it has to stay the editing key for paste.
    EXPECT_FALSE(AbreModal([&f] { QTest::keyClick(f.Controle("edtvDesconto"), Qt::Key_Insert, Qt::ShiftModifier); }));
    EXPECT_EQ(f.Texto("edtvDesconto"), QStringLiteral("5"));
    EXPECT_EQ(Ficha(), nullptr) << "Shift+Insert is no \"Adicionar\"";
    // Emptied so that the "5" found after Ctrl+C can only have come from the copy, not from the
    // text put there for the paste.
    QGuiApplication::clipboard()->clear();
    f.Controle<QLineEdit>("edtvDesconto")->selectAll();
    EXPECT_FALSE(AbreModal([&f] { QTest::keyClick(f.Controle("edtvDesconto"), Qt::Key_C, Qt::ControlModifier); }));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("5"));
    // Seven letters with Ctrl and then with Alt, 14 presses in all. The checks after the loop
    // cover what a modal window alone would not show: a changed seller, a notice, or a question
    // such as the save's.
    for (const Qt::Key tecla : {Qt::Key_V, Qt::Key_C, Qt::Key_P, Qt::Key_T, Qt::Key_S, Qt::Key_Z, Qt::Key_X})
        for (const Qt::KeyboardModifiers m : {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers(Qt::AltModifier)})
            EXPECT_FALSE(AbreModal([&f, tecla, m] { QTest::keyClick(f.Controle("edtvDesconto"), tecla, m); })) << int(tecla) << " " << int(m);
    EXPECT_EQ(V().Vendedor->Idpessoa(), 10);
    EXPECT_TRUE(Mensagens().isEmpty());
    EXPECT_TRUE(Perguntas().isEmpty());
    EXPECT_TRUE(AbreModal([&f] { QTest::keyClick(f.Controle("edtvDesconto"), Qt::Key_V, Qt::ShiftModifier); })) << "Shift+V: the seller list";
    // The shortcut must also work from the grid, not just from a text box.
    f.Focar("DBGridEx");
    EXPECT_TRUE(AbreModal([&f] { f.Tecla(Qt::Key_V); }));
    EXPECT_TRUE(AbreModal([&f] { f.Tecla(Qt::Key_C, Qt::ShiftModifier); })) << "Shift+C: the customer list";
}

// The three kinds of product that do not simply become one line: one short of stock, a kit, and
// one with variants. A refusal must leave the lines as they were.
TEST_F(fmdVendasTest, QuickEntryChecksTheStockBreaksKitsAndAsksTheVariant)
{
    TPaginaPedido f = AbrirPedido();
    // Product 2 has 2 in stock, so three are refused and no smaller quantity is put in instead.
    f.Lancar(QStringLiteral("3*2"));
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Só existem 2,000 unidades disponíveis.")});
    EXPECT_TRUE(Linhas().isEmpty());
    f.Lancar(QStringLiteral("5*3"));  // a service has no stock and is never refused
    f.Lancar(QStringLiteral("2*4"));  // a kit: one line per component
    // Two kits of 1 Tinta and 2 Rolo become 2 of product 5 and 4 of product 6; the kit, product 4,
    // has no line of its own.
    EXPECT_EQ(Linhas(), (QStringList{"3x5", "5x2", "6x4"}));
    // The components are charged at their own prices, 50,00 and 8,00.
    EXPECT_EQ(V().Itens[1]->ValUn, Currency::fromInt(50));
    EXPECT_EQ(V().Itens[2]->ValUn, Currency::fromInt(8));

    // Variants by name: M, then P.
    EscolherNaLista(0);
    f.Lancar(QStringLiteral("1*7"));
    ASSERT_EQ(Linhas().size(), 4);
    // The variant's id goes into the line and its name is added to the product's, so two variants
    // of one product can be told apart on the order.
    EXPECT_EQ(V().Itens[3]->IdGrade, 72);
    EXPECT_EQ(V().Itens[3]->Nome, QStringLiteral("Camiseta - M"));
    // The variant list cancelled: nothing.
    EscolherNaLista(-1);
    f.Lancar(QStringLiteral("1*7"));
    // Unlike the product list, a cancelled variant list gives a notice: the product was already
    // chosen and cannot go in without its variant.
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Informe a ID da grade")});
    EXPECT_EQ(Linhas().size(), 4);
}

// A line's stock counts with what the order already holds of the product: a kit's components
// and lines of their own draw on the same stock (Tinta 10, Rolo 20, Areia 2; the kit is 1 Tinta
// and 2 Rolo).
TEST_F(fmdVendasTest, QuickEntryChecksTheStockOfWhatTheOrderHoldsWithTheNewLine)
{
    // Two entries made one after the other on one order; the first must always pass, the second is
    // the one under test.
    struct Caso {
        const char *primeiro, *segundo;
        QStringList linhas;
        const char *mensagem;  // nullptr: both go in
    };
    // First case: ten kits use up the 10 Tinta, so one more is refused. Second: 5 and 6 make 11
    // Tinta. Third: 1 Rolo held and 20 for ten kits make 21 of 20, and the kit is refused whole,
    // leaving no Tinta line either. Last: 5 and 5 are exactly the 10 Tinta there are, so reaching
    // the limit is allowed.
    for (const Caso &c : {Caso{"10*4", "1*5", {"5x10", "6x20"}, "Só existem 10,000 unidades disponíveis."},
                          Caso{"5*5", "6*4", {"5x5"}, "Só existem 10,000 unidades disponíveis."},
                          Caso{"1*6", "10*4", {"6x1"}, "Só existem 20,000 unidades disponíveis."},
                          Caso{"1*2", "2*2", {"2x1"}, "Só existem 2,000 unidades disponíveis."},
                          Caso{"5*5", "5*4", {"5x5", "5x5", "6x10"}, nullptr}}) {
        SCOPED_TRACE(c.segundo);
        TPaginaPedido f = AbrirPedido();
        f.Lancar(QString::fromLatin1(c.primeiro));
        EXPECT_EQ(Mensagens(), QStringList{});
        f.Lancar(QString::fromLatin1(c.segundo));
        EXPECT_EQ(Mensagens(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{});
        EXPECT_EQ(Linhas(), c.linhas);
        // The sale outlives the form, so the order is emptied along with its window; the lines
        // held here must not weigh on the stock of the next case.
        Venda().Clear();
        delete f.Tela()->SubWindow();
        Assentar();
    }
}

// When the discount is given by item, the plan has to be known before a product goes in. Both ways
// of adding one, the quick entry and Insert, must refuse with the same text.
TEST_F(fmdVendasTest, PerItemDiscountModeNeedsThePlanBeforeAnyLine)
{
    Config("InfoGeral", "TipoDesconto", "1");
    TPaginaPedido f = AbrirPedido();
    // The form points to what is needed first by opening with the focus on the plan button.
    EXPECT_EQ(f.Foco(), QStringLiteral("btnPlanoVenda"));
    f.Lancar(QStringLiteral("1"));
    const QString recusa = QStringLiteral("Devido o Desconto ser por Item, é Obrigatório\rselecionar o plano de vendas antes de adicionar um produto.");
    EXPECT_EQ(Mensagens(), QStringList{recusa});
    // The refused entry is cleared, so it is not left waiting to be sent again once a plan is
    // chosen.
    EXPECT_TRUE(f.Texto("edtLancamento").isEmpty());
    f.Focar("DBGridEx");  // the quick-entry box keeps its keys
    EXPECT_FALSE(AbreModal([&f] { f.Tecla(Qt::Key_Insert); }));
    EXPECT_EQ(Mensagens(), QStringList{recusa});
    EXPECT_TRUE(Linhas().isEmpty());
}

// The subtotal is 100,00, so an amount and its percentage are the same number. The plan allows 5 %
// of discount and 10 % of surcharge; beyond that a password is asked, and without it the figure
// falls back to the maximum instead of to zero. A discount and a surcharge do not go together: the
// one already there stays.
TEST_F(fmdVendasTest, SaleWideDiscountsAndSurchargesWithinThePlan)
{
    // The rule under test, what is typed, the answers to the password box, and the figures the
    // order must end with.
    struct Caso {
        const char *regra;
        const char *antes;       // a box typed first ("pA" percentage of surcharge ...) or nullptr
        const char *caixa, *digitado;
        QList<std::optional<QString>> senhas;  // the password box's answers
        bool descontoLiberado;                 // released beforehand for any amount
        const char *pDesconto, *pAcrescimo, *total;
        QStringList mensagens;
    };
    const QString errada = QStringLiteral("Senha errada.");
    // 8 % given up becomes 5 % and 95,00; released, it stays at 8 % and 92,00. A surcharge of 12 %
    // with a wrong password becomes 10 % and 110,00, with a notice, while a cancelled password box
    // gives none.
    for (const Caso &c : {
             Caso{"a discount within the plan", nullptr, "pD", "4", {}, false, "4", "0", "96,00", {}},
             Caso{"a discount value", nullptr, "vD", "2,5", {}, false, "2.5", "0", "97,50", {}},
             Caso{"a discount refused against a surcharge", "pA", "pD", "3", {}, false, "0", "2", "102,00", {}},
             Caso{"a surcharge refused against a discount", "pD", "vA", "3", {}, false, "2", "0", "98,00", {}},
             Caso{"a discount value capped at the subtotal", nullptr, "vD", "150", {}, true, "100", "0", "0,00", {}},
             Caso{"above the plan's maximum, given up: exactly the maximum", nullptr, "pD", "8", {std::nullopt}, false, "5", "0",
                  "95,00", {}},
             Caso{"above the plan's maximum, released", nullptr, "pD", "8", {QStringLiteral("2468")}, false, "8", "0", "92,00", {}},
             Caso{"a surcharge above the maximum, refused", nullptr, "pA", "12", {QStringLiteral("1357")}, false, "0", "10",
                  "110,00", {errada}},
         }) {
        SCOPED_TRACE(c.regra);
        Venda().NewVenda();
        PedidoDeCem();
        // 150 on 100,00 is far above the plan, so it is released beforehand; that way the case
        // shows the cap at the subtotal and not the password.
        if (c.descontoLiberado) LiberarSemLimite(Venda(), TLimiteVenda::Desconto);
        TPaginaPedido f = AbrirPedido(false);
        // The short names keep the table narrow. Whatever is not pD, vD or pA is taken as the
        // surcharge value, so a misspelt name would quietly go to that box.
        const auto caixa = [](const char *nome) {
            const QString n = QString::fromLatin1(nome);
            return n == "pD" ? "edtpDesconto" : n == "vD" ? "edtvDesconto" : n == "pA" ? "edtpAcrescimo" : "edtvAcrescimo";
        };
        // The box typed first always gets 2, hence the 102,00 and 98,00 left when the second
        // figure is refused.
        if (c.antes) f.Preencher(caixa(c.antes), QStringLiteral("2"));
        // Queued before the box is filled, because the password is asked while Preencher is still
        // running.
        for (const auto &s : c.senhas) fDialogos.QueueInput(s);
        f.Preencher(caixa(c.caixa), QString::fromLatin1(c.digitado));
        // As many password boxes as answers: this also proves that a case with no answers was
        // never asked.
        EXPECT_EQ(fDialogos.shownInputs.size(), c.senhas.size());
        // Unlike Mensagens(), looking at this list does not empty it; without the clearing the
        // next case would count these boxes too.
        fDialogos.shownInputs.clear();
        EXPECT_EQ(V().GetPDescontoTotal(), Moeda(c.pDesconto));
        EXPECT_EQ(V().GetPAcrescimoTotal(), Moeda(c.pAcrescimo));
        EXPECT_EQ(f.Texto("edtTotal"), QString::fromLatin1(c.total));
        EXPECT_EQ(V().PDesconto, Currency());  // the typed input goes back to 0
        EXPECT_EQ(Mensagens(), c.mensagens);
        delete f.Tela()->SubWindow();
        Assentar();
    }
}

TEST_F(fmdVendasTest, ThePlansMaximumTypedAsItIsIsNotAboveItOnceInWholeCents)
{
    // 5 % of 10,35 is 0,5175 and 10 % is 1,035, both taken up to the cent: 0,52 and 1,04, which are
    // 5,02 % and 10,05 % of the order, yet exactly what the plan's 5 % and 10 % allow.
    struct Caso {
        const char *regra;
        const char *caixa, *digitado, *total;
        QList<std::optional<QString>> senhas;  // the password box's answers
    };
    // 10,35 less 0,52 is 9,83, and 10,35 plus 1,04 is 11,39, both without a password. 0,53 is one
    // cent over the 0,52 allowed, so the password is asked; cancelled, the discount returns to
    // 0,52 and the total to 9,83.
    for (const Caso &c : {
             Caso{"the discount's maximum", "pD", "5", "9,83", {}},
             Caso{"the surcharge's maximum", "pA", "10", "11,39", {}},
             Caso{"a cent more than the discount's maximum is above it", "vD", "0,53", "9,83", {std::nullopt}},
         }) {
        SCOPED_TRACE(c.regra);
        Venda().NewVenda();
        PedidoDeCem();
        // The line of ten at 10,00 becomes one at 10,35 before the form opens, an amount on which
        // neither percentage comes out in whole cents.
        Venda().GetDados()->Itens[0]->Qtde = Currency::fromInt(1);
        Venda().GetDados()->Itens[0]->ValUn = Moeda("10.35");
        TPaginaPedido f = AbrirPedido(false);
        for (const auto &s : c.senhas) fDialogos.QueueInput(s);
        const QString caixa = QString::fromLatin1(c.caixa);
        f.Preencher(caixa == "pD" ? "edtpDesconto" : caixa == "pA" ? "edtpAcrescimo" : "edtvDesconto", QString::fromLatin1(c.digitado));
        EXPECT_EQ(fDialogos.shownInputs.size(), c.senhas.size()) << "the supervisor is asked only above the maximum";
        fDialogos.shownInputs.clear();
        EXPECT_EQ(f.Texto("edtTotal"), QString::fromLatin1(c.total));
        // Whatever notices came up are not this test's concern; they are read only to keep them
        // out of the next case.
        Mensagens();
        delete f.Tela()->SubWindow();
        Assentar();
    }
}

// A discount typed as a value is shared among the lines that are not promotional. With none of
// those there is nowhere to put it, so it is refused with the reason, while a percentage still
// applies.
TEST_F(fmdVendasTest, AnOrderOfPromotionalLinesTakesPercentagesAndRefusesAValueWithItsReason)
{
    PedidoDeCem();
    Venda().GetDados()->Itens[0]->Promocional = QStringLiteral("S");
    // Released without limit, so that the refusal below can only come from the promotional line
    // and not from the plan's maximum.
    LiberarSemLimite(Venda(), TLimiteVenda::Desconto);
    TPaginaPedido f = AbrirPedido(false);
    f.Preencher("edtvDesconto", QStringLiteral("5"));
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Nenhum item da venda recebe desconto em valor: os itens ativos são"
                                                      " promocionais ou não têm valor.")});
    EXPECT_EQ(f.Texto("edtTotal"), QStringLiteral("100,00"));
    f.Preencher("edtpDesconto", QStringLiteral("4"));
    EXPECT_EQ(Mensagens(), QStringList{});
    // 4 % of 100,00 is taken from the promotional line as well.
    EXPECT_EQ(f.Texto("edtTotal"), QStringLiteral("96,00"));
}

// Rolo at a promotion's 7,00 (its own price 8,00), on its own line and as a kit's component: both
// lines are promotional and take no share of a discount typed as a value, also once the order is
// stored and opened again.
TEST_F(fmdVendasTest, ALinePricedByAPromotionTakesNoValueDiscountBeforeAndAfterReopening)
{
    // Valid through May 2024, on each weekday and at any hour, so that it covers the order's date
    // of 15/05/2024 without hanging on the day or time.
    Db().Exec("INSERT INTO promocao (idPromocao, dtInicio, dtFIm, hrInicio, hrFim, domingo, segunda, terca, quarta, quinta, sexta,"
              " sabado) VALUES (1, '2024-05-01', '2024-05-31', '00:00:00', '23:59:59', 'S', 'S', 'S', 'S', 'S', 'S', 'S')");
    Db().Exec("INSERT INTO promocao_itens (idPromocao, idProduto, valVenda) VALUES (1, 6, 7)");
    Venda().SetCliente(3);
    // Customer 3 has no plan of his own, so plan 2 is set by hand.
    TplanoVendasBlo planos(&DM().FDConnection);
    Venda().SetPlanoVenda(planos.SelectPlanoVenda(2));
    TPaginaPedido f = AbrirPedido();
    f.Lancar(QStringLiteral("10*1"));
    f.Lancar(QStringLiteral("2*6"));
    f.Lancar(QStringLiteral("1*4"));  // 1 Tinta, 2 Rolo
    ASSERT_EQ(Linhas(), (QStringList{"1x10", "6x2", "5x1", "6x2"}));
    // This and the next helper go back to the order at each call, so they also serve after it has
    // been stored and read again.
    const auto promocionais = [this] {
        QStringList marcas;
        for (const TItemVendaDto *item : V().Itens) marcas << item->Promocional;
        return marcas;
    };
    const auto descontos = [this] {
        QList<Currency> d;
        for (const TItemVendaDto *item : V().Itens) d << item->GetVDescontoTotal();
        return d;
    };
    const auto reais = [](std::initializer_list<int> v) {
        QList<Currency> d;
        for (int i : v) d << Currency::fromInt(i);
        return d;
    };
    EXPECT_EQ(promocionais(), (QStringList{"N", "S", "N", "S"}));
    EXPECT_EQ(V().Itens[1]->ValUn, Currency::fromInt(7));
    EXPECT_EQ(V().Itens[3]->ValUn, Currency::fromInt(7));
    // The lines are 100,00, 14,00, 50,00 and 14,00, together 178,00. The 6,00 is spread only over
    // the 100,00 and the 50,00, two to one: 4,00 and 2,00. The total is 172,00.
    f.Preencher("edtvDesconto", QStringLiteral("6"));
    EXPECT_EQ(descontos(), reais({4, 0, 2, 0}));
    EXPECT_EQ(f.Texto("edtTotal"), QStringLiteral("172,00"));

    // Stored through the sale itself, without the form's save and its questions. The message is
    // shown on failure because the steps that follow need the stored order.
    const TReturnBoolean r = Venda().Gravar();
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    DM().FDConnection.Commit();
    // Taken before Clear, which empties the order this id is read from.
    const qint64 id = V().IdVenda;
    delete f.Tela()->SubWindow();
    Assentar();
    Venda().Clear();
    // From here on the data comes from the database, so the flags below prove that the mark was
    // stored and not just remembered.
    ASSERT_TRUE(Venda().SelectVenda(id, false));
    EXPECT_EQ(promocionais(), (QStringList{"N", "S", "N", "S"}));
    f = AbrirPedido(false);
    // The new value replaces the 6,00 instead of adding to it: 2,00 and 1,00 on the same two
    // lines, and 178,00 less 3,00 is 175,00.
    f.Preencher("edtvDesconto", QStringLiteral("3"));
    EXPECT_EQ(descontos(), reais({2, 0, 1, 0}));
    EXPECT_EQ(f.Texto("edtTotal"), QStringLiteral("175,00"));
}

// A release is good for its amount and anything below it. The count of password boxes is not
// cleared between the steps, so it reads 1 after the second discount and 2 after the third.
TEST_F(fmdVendasTest, AReleaseHoldsUpToItsAmountAndNoLinesHaveNoPrincipal)
{
    PedidoDeCem();
    TPaginaPedido f = AbrirPedido(false);
    fDialogos.QueueInput(QStringLiteral("2468"));
    f.Preencher("edtpDesconto", QStringLiteral("8"));
    // What the password released is the 8 that was asked for, not discounts in general.
    EXPECT_TRUE(Venda().Liberado(TLimiteVenda::Desconto, Moeda("8")));
    f.Preencher("edtpDesconto", QStringLiteral("7"));
    EXPECT_EQ(fDialogos.shownInputs.size(), 1) << "within the amount released";
    EXPECT_EQ(V().GetPDescontoTotal(), Currency::fromInt(7));
    fDialogos.QueueInput(std::nullopt);
    f.Preencher("edtpDesconto", QStringLiteral("9"));
    EXPECT_EQ(fDialogos.shownInputs.size(), 2) << "beyond it the supervisor is asked again";
    // Refused the 9, the order gets the plan's 5 %, not the 8 % released earlier.
    EXPECT_EQ(V().GetPDescontoTotal(), Currency::fromInt(5));
    Mensagens();
    delete f.Tela()->SubWindow();
    Assentar();

    // Second part: a plan but no lines. A percentage of nothing cannot be worked out, so it is
    // refused with a notice and the box goes back to zero.
    Venda().NewVenda();
    TplanoVendasBlo planos(&DM().FDConnection);
    Venda().SetPlanoVenda(planos.SelectPlanoVenda(2));
    f = AbrirPedido(false);
    f.Preencher("edtpDesconto", QStringLiteral("5"));
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("O valor principal deve ser maior que ZERO.")});
    EXPECT_EQ(f.Texto("edtpDesconto"), QStringLiteral("0,000"));
}

// The minimum entry is a percentage of the plan base, the order without its freight. An entry a
// hair below it passes, a lower one needs a password, and one above the base is refused. In the
// last two events the order goes back to the plan's minimum.
TEST_F(fmdVendasTest, TheEntryAgainstThePlansMinimum)
{
    struct Caso {
        const char *regra, *minimo, *entrada;
        bool pergunta;
        const char *fica;
        QStringList mensagens;
        const char *frete = "0";  // FOB, on top of the plan base of 100
    };
    const QString acima = QStringLiteral("O valor da entrada não pode ser maior que o valor total da venda.");
    // 10 of 100 is 10 %. A minimum of 10,01 % is missed by 0,01 and let through; 10,02 % is missed
    // by 0,02 and asks, and without a release the entry becomes 10,02. With a freight of 10 the
    // total is 110, yet an entry of 105 is refused because the plan base is still 100.
    for (const Caso &c : {Caso{"10 of 100 with a minimum of 10,01 %: within the tolerance", "10.01", "10", false, "10", {}},
                          Caso{"10 of 100 with a minimum of 10,02 %: released or not", "10.02", "10", true, "10.02", {}},
                          Caso{"above the total", "10", "100,01", false, "10", {acima}},
                          Caso{"the plan's own minimum with freight on top asks nothing", "10", "10", false, "10", {}, "10"},
                          Caso{"above the plan base, below the total with freight", "10", "105", false, "10", {acima}, "10"},
                          Caso{"no entry, not released: back to the plan's minimum", "10", "0", true, "10", {}}}) {
        SCOPED_TRACE(c.regra);
        // Changed before PedidoDeCem, which reads the plan from the database; a later change would
        // not reach the plan the order already holds.
        Db().Exec(QStringLiteral("UPDATE plano_vendas SET entradaMin = %1 WHERE idPlanoVenda = 2").arg(QString::fromLatin1(c.minimo)));
        Venda().NewVenda();
        PedidoDeCem();
        V().TipoFrete = 0;
        V().Frete = Moeda(c.frete);
        TPaginaPedido f = AbrirPedido(false);
        // A single cancelled answer, and only where the question is expected, so none is left over
        // for a later case.
        if (c.pergunta) fDialogos.QueueInput(std::nullopt);
        f.Preencher("edtEntrada", QString::fromLatin1(c.entrada));
        EXPECT_EQ(fDialogos.shownInputs.size(), c.pergunta ? 1 : 0);
        fDialogos.shownInputs.clear();
        EXPECT_EQ(V().VEntrada, Moeda(c.fica));
        EXPECT_EQ(V().Entrada, QStringLiteral("S"));
        // Whatever was typed, the entry that stays must not exceed what is to be paid, or the
        // instalments would turn negative.
        EXPECT_GE(V().VParcela, Currency());
        EXPECT_EQ(Mensagens(), c.mensagens);
        delete f.Tela()->SubWindow();
        Assentar();
    }
    // No total: nothing to divide by, and nothing asked.
    Venda().NewVenda();
    TplanoVendasBlo planos(&DM().FDConnection);
    Venda().SetPlanoVenda(planos.SelectPlanoVenda(2));
    TPaginaPedido f = AbrirPedido(false);
    EXPECT_FALSE(f.Travado("edtEntrada"));
    f.Preencher("edtEntrada", QStringLiteral("0,00"));
    EXPECT_TRUE(fDialogos.shownInputs.isEmpty());
    EXPECT_TRUE(Mensagens().isEmpty());
}

// The instalments as the order's documents print them: the last one with its remainder under
// the others, and the boxes as the sale lists them.
TEST_F(fmdVendasTest, TheInstalmentsShowTheLastOneWithItsRemainderAsTheDocumentDoes)
{
    // What is typed as entry, and the three things shown for it: how many equal instalments, their
    // value, and the text for a last one that differs.
    struct Caso {
        const char *entrada, *quantas, *valor, *restante;
    };
    // 100,00 less 10,01 leaves 89,99, which halves to 44,995: one of 44,99 and a last one of
    // 45,00. Less 10 it leaves 90,00, two equal ones, so no text. Less 12,35 it leaves 87,65:
    // 43,82 and 43,83. When the last differs, the count shown is 1, not 2.
    for (const Caso &c : {Caso{"10,01", "1", "44,99", "+ 1 X 45,00"}, Caso{"10", "2", "45,00", ""}, Caso{"12,35", "1", "43,82", "+ 1 X 43,83"}}) {
        SCOPED_TRACE(c.entrada);
        Venda().NewVenda();
        PedidoDeCem();
        TPaginaPedido f = AbrirPedido(false);
        f.Preencher("edtEntrada", QString::fromLatin1(c.entrada));
        EXPECT_EQ(f.Texto("edtQtdeParcela"), QString::fromLatin1(c.quantas));
        EXPECT_EQ(f.Texto("edtvParcela"), QString::fromLatin1(c.valor));
        EXPECT_EQ(f.Visivel("lblParcelaFinal"), *c.restante != 0);
        if (*c.restante) EXPECT_EQ(f.Texto("lblParcelaFinal"), QString::fromLatin1(c.restante));
        // What the form shows is what the sale lists, and with the entry it makes the total.
        std::vector<Currency> mostradas(size_t(f.Valor("edtQtdeParcela").truncated()), f.Valor("edtvParcela"));
        // The value is the last word of the text: "+ 1 X 45,00" gives "45,00", read with a comma
        // as decimal mark. The result is used unchecked, so a new case must end its text in a
        // valid amount.
        if (*c.restante) mostradas.push_back(*Currency::parse(QString::fromLatin1(c.restante).section(' ', -1), QLatin1Char(',')));
        EXPECT_EQ(mostradas, Venda().GetValoresParcelas());
        Currency soma = V().VEntrada;
        for (const Currency &p : mostradas) soma += p;
        // No cent may be lost or made up by the rounding: 10,01 + 44,99 + 45,00 is 100,00 again.
        EXPECT_EQ(soma, V().GetTotal(true, true, true));
        delete f.Tela()->SubWindow();
        Assentar();
    }
}

// The side paths where the order's money used to be decided by the form, each through the form by
// keys: the sale spreads its amounts again over every new base, holds a release to the amount it
// was given for, and refuses an entry below zero however it is typed.
TEST_F(fmdVendasTest, TheOrdersFiguresHoldOnItsSidePaths)
{
    Db().Exec("INSERT INTO tabela_precos (idTabelaPreco, nome, descricao, status) VALUES (2, 'Atacado', 'Obras', 'A')");
    // Product 1 falls from 10,00 to 2,00 in this table, so the line of ten goes from 100,00 to
    // 20,00, far enough for a discount kept as an old amount to show up.
    Db().Exec("INSERT INTO precos (idProduto, idTabelaPreco, valVenda, qtde) VALUES (1, 2, 2, 0)");
    // The order of these steps follows the form: a confirmation, the item number, then the list of
    // tables. All three are prepared before T is pressed, since the form waits for them inside
    // that call.
    const auto trocarTabela = [this](const TPaginaPedido &f) {
        fDialogos.QueueAnswer(mrYes);
        fDialogos.QueueInput(std::nullopt);  // every line
        NoModal([](QWidget *modal) {
            auto *picker = qobject_cast<TfrmTabelaPreco *>(modal);
            ASSERT_NE(picker, nullptr);
            QTest::keyClick(Controle<TDBGridEx>(picker, "DBGrid1"), Qt::Key_Down);  // Padrão, Atacado
            Teclar(modal, Qt::Key_Return);
        });
        f.Atalho(Qt::Key_T);
        Assentar();
    };
    const QString negativa = QStringLiteral("O valor da Entrada deve ser maior ou igual a zero.");
    struct Caso {
        const char *regra;
        bool comissao3;  // the line carries a per-unit add-on of 2,00 (a plan base of 120,00)
        std::function<void(const TPaginaPedido &)> passos;
        int perguntas;   // the input boxes shown: passwords and the item number
        const char *pDesconto, *total, *entrada, *parcela;
        QStringList mensagens;
    };
    // On the new 20,00, 50 % leaves 10,00 with an entry of 1 and instalments of 4,50; 5 % leaves
    // 19,00, 1,90 and 8,55. The 150 typed after a release of 12 % is above it, so the password is
    // asked again and, refused, the plan's 5 % stands: 95,00. With 11 the release still covers it:
    // 89,00.
    for (const Caso &c : {
             Caso{"a price table after a released 50 %: the half of the new prices", false,
                  [&](const TPaginaPedido &f) {
                      fDialogos.QueueInput(QStringLiteral("2468"));
                      f.Preencher("edtpDesconto", QStringLiteral("50"));
                      trocarTabela(f);
                  },
                  2, "50", "10,00", "1", "4.5", {}},
             Caso{"a price table after the plan's 5 %: 5 % of the new prices, nothing asked", false,
                  [&](const TPaginaPedido &f) {
                      f.Preencher("edtpDesconto", QStringLiteral("5"));
                      trocarTabela(f);
                  },
                  1, "5", "19,00", "1.9", "8.55", {}},
             Caso{"a negative entry typed", false, [&](const TPaginaPedido &f) { f.Preencher("edtEntrada", QStringLiteral("-20")); }, 0,
                  "0", "100,00", "10", "45", {negativa}},
             Caso{"a negative entry pasted", false, [&](const TPaginaPedido &f) { f.Colar("edtEntrada", QStringLiteral("-0,01")); }, 0,
                  "0", "100,00", "10", "45", {negativa}},
             Caso{"a larger discount after a release asks again; refused, the plan's maximum", false,
                  [&](const TPaginaPedido &f) {
                      fDialogos.QueueInput(QStringLiteral("2468"));
                      f.Preencher("edtpDesconto", QStringLiteral("12"));
                      fDialogos.QueueInput(std::nullopt);
                      f.Preencher("edtvDesconto", QStringLiteral("150"));
                  },
                  2, "5", "95,00", "9.5", "42.75", {}},
             Caso{"a smaller discount after a release asks nothing", false,
                  [&](const TPaginaPedido &f) {
                      fDialogos.QueueInput(QStringLiteral("2468"));
                      f.Preencher("edtpDesconto", QStringLiteral("12"));
                      f.Preencher("edtvDesconto", QStringLiteral("11"));
                  },
                  1, "11", "89,00", "8.9", "40.05", {}},
             Caso{"a customer that clears the add-on: the plan on the new base", true,
                  [&](const TPaginaPedido &f) {
                      EscolherNaLista(0, QStringLiteral("pedro"));
                      f.Atalho(Qt::Key_C);
                      Assentar();
                  },
                  0, "0", "100,00", "10", "45", {QStringLiteral("A comissão 3 foi zerada.")}},
         }) {
        SCOPED_TRACE(c.regra);
        // Stored again for each case, so that the password is in place whatever the case before
        // did with it.
        GravarSenhaLiberacao(DM().FDConnection, TTipoSenha::Desconto, QStringLiteral("2468"), true);
        Venda().NewVenda();
        PedidoDeCem();
        if (c.comissao3) {
            Venda().SetCliente(1);  // a customer of the order already, so the counter's is not taken on opening
            V().Itens[0]->VComissao3 = Currency::fromInt(2);
            // The add-on was written straight into the line, so the plan has to be worked out by
            // hand: 10 x 2,00 raises its base to 120,00 and the entry to 12,00. The case then
            // proves that clearing the add-on brings it back to 10.
            Venda().CalcularPlanoVenda(true);
            ASSERT_EQ(V().VEntrada, Currency::fromInt(12));
        }
        TPaginaPedido f = AbrirPedido(false);
        // Each case queues its own answers among its steps, as a password given too early would be
        // taken by the wrong question.
        c.passos(f);
        EXPECT_EQ(fDialogos.shownInputs.size(), c.perguntas);
        fDialogos.shownInputs.clear();
        EXPECT_EQ(V().GetPDescontoTotal(), Moeda(c.pDesconto));
        EXPECT_EQ(f.Texto("edtTotal"), QString::fromLatin1(c.total));
        EXPECT_EQ(V().VEntrada, Moeda(c.entrada));
        EXPECT_EQ(V().VParcela, Moeda(c.parcela));
        EXPECT_EQ(Mensagens(), c.mensagens);
        EXPECT_EQ(Venda().FigurasInvalidas(), QString()) << "the save takes the figures as they stand";
        delete f.Tela()->SubWindow();
        Assentar();
    }
}

// A pre-sale is locked by its type, even with an open status; the other two by their status.
// Reading stays possible: the print, delivery and detail buttons work and so does leaving.
TEST_F(fmdVendasTest, APreSaleOrACancelledOrFinishedOrderOnlyPrintsAndLeaves)
{
    for (const auto &[tipo, status] : {std::pair{"PRE", "A"}, std::pair{"NOR", "C"}, std::pair{"NOR", "F"}}) {
        SCOPED_TRACE(std::string(tipo) + "/" + status);
        PedidoGravado(QString::fromLatin1(tipo), QString::fromLatin1(status));
        TPaginaPedido f = AbrirPedido(false, true);
        EXPECT_TRUE(f.SomenteLeitura());
        EXPECT_TRUE(f.Habilitado("BtnPrint"));
        EXPECT_TRUE(f.Habilitado("BtnCancel"));
        // The focus goes to the way out, as nothing else on the form is to be filled in.
        EXPECT_EQ(f.Foco(), QStringLiteral("BtnCancel"));
        for (const char *w : {"spPrazo", "btnVendedor", "BtnAdd", "edtLancamento", "BtnDelete", "btnCancelarItem", "BtnEdit", "btnCliente",
                              "btnNovoCliente", "btnPlanoVenda", "cbTipoFrete", "edtFrete", "edtpDesconto", "edtvDesconto",
                              "edtpAcrescimo", "edtvAcrescimo", "edtEntrada", "edtPlaca", "edtChassi", "BtnOk"})
            EXPECT_FALSE(f.Habilitado(w)) << w;
        EXPECT_TRUE(f.Habilitado("btnCEntrega"));
        EXPECT_TRUE(f.Habilitado("btnDetal"));
        EXPECT_TRUE(f.Travado("mmObs"));
        if (QString::fromLatin1(tipo) == QLatin1String("PRE")) {
            EXPECT_TRUE(f.Visivel("gbTitulo"));
            EXPECT_EQ(f.Texto("lblTitulo"), QStringLiteral("Pré-Venda"));
        }
        // No key changes it: not the item form, the customer, the price table or the RT.
        f.Focar("DBGridEx");
        // A disabled button does not by itself silence its shortcut, so the keys are tried as
        // well, from the grid, where letters are shortcuts and not text.
        EXPECT_FALSE(AbreModal([&f] {
            for (Qt::Key k : {Qt::Key_Insert, Qt::Key_C, Qt::Key_P, Qt::Key_V, Qt::Key_T, Qt::Key_F2, Qt::Key_Delete}) f.Tecla(k);
        }));
        // On an open order without a total this key gives a notice; here it must not even get that
        // far.
        f.CtrlShift(Qt::Key_R);
        EXPECT_TRUE(Mensagens().isEmpty());
        EXPECT_EQ(Ficha(), nullptr);
        // A later login's rights do not unlock it.
        EntrarSemDireitos({});
        // The form stays open during the login, so the events that pass the new rights on to it
        // must run before the buttons are looked at.
        Assentar();
        EXPECT_FALSE(f.Habilitado("BtnOk"));
        EXPECT_FALSE(f.Habilitado("BtnDelete"));
        delete f.Tela()->SubWindow();
        Assentar();
    }
}

// Hiding the button must also take away its key, and must not lock the rest of the order.
TEST_F(fmdVendasTest, AStoredOrderWithoutTheSellerChoiceHidesTheSellerButton)
{
    PedidoGravado();
    TPaginaPedido f = AbrirPedido(false, false);
    EXPECT_FALSE(f.Visivel("btnVendedor"));
    EXPECT_EQ(f.Texto("lblTitulo"), QStringLiteral("Orçamento"));
    EXPECT_FALSE(AbreModal([&f] { f.Tecla(Qt::Key_V); }));
    EXPECT_EQ(V().Vendedor->Idpessoa(), 10);
    EXPECT_FALSE(f.SomenteLeitura());
    // The seller can be chosen when every seller is freed.
    delete f.Tela()->SubWindow();
    Assentar();
    // Written before the form is opened again, since it decides on opening whether the seller can
    // be chosen.
    Config("vendas", "LiberarTodosVendedores", "True");
    f = AbrirPedido(false, true);
    EscolherNaLista(1);  // Bruna
    f.Tecla(Qt::Key_V);
    Assentar();
    EXPECT_EQ(V().Vendedor->Idpessoa(), 11);
    // After a seller is chosen the focus goes on to adding items, the next step of an order.
    EXPECT_EQ(f.Foco(), QStringLiteral("BtnAdd"));
}

// Where the list asks sellers to identify, the seller picked in the order form gives his own
// password as there; refused, the order keeps its seller; the seller it has needs none. A box
// cancelled closes quietly and is no attempt: guessing stops at the user component's limit of
// wrong passwords, however many boxes were cancelled between them.
TEST_F(fmdVendasTest, TheSellerPickedInTheFormIdentifiesWithHisPassword)
{
    // The password belongs to a user, while the list picks a person. The insert below ties the new
    // user to person 11, Bruna, and without that link her password could not be matched with her.
    const int bruna = UA().AddUser(QStringLiteral("bruna"), QStringLiteral("bruna#2024"), QStringLiteral("Bruna"),
                                   QStringLiteral("bruna@loja.com.br"), 0, 0, 30, false);
    Db().Exec(QStringLiteral("INSERT INTO setores_por_operador (idOperador, idPessoa) VALUES (%1, 11)").arg(bruna));
    UA().Login().MaxLoginAttempts = 3;
    const TPaginaPedido f = AbrirPedido();
    ASSERT_EQ(V().Vendedor->Idpessoa(), 10);
    const QStringList errada{QStringLiteral("Id ou senha errado.")};
    // Picks the seller of that row (0 Carlos, 1 Bruna) by V; whether the password box is to show,
    // and its answer (none: cancelled).
    const auto escolher = [&](int linha, bool perguntada, const std::optional<QString> &senha) {
        EscolherNaLista(linha);
        // Queued only where a box is expected, so that no answer is left over for a later one.
        if (perguntada) fDialogos.QueueInput(senha);
        f.Atalho(Qt::Key_V);
        EXPECT_EQ(fDialogos.shownInputs.size(), perguntada ? 1 : 0);
        // An EXPECT does not stop the test, so the list is checked again before its first entry is
        // read.
        if (perguntada && !fDialogos.shownInputs.isEmpty()) {
            EXPECT_EQ(fDialogos.shownInputs[0].prompt, QStringLiteral("Informe a sua senha de acesso"));
        }
        fDialogos.shownInputs.clear();
    };
    struct Caso {
        int linha;
        bool perguntada;
        std::optional<QString> senha;  // none: the box cancelled
        QStringList mensagens;
        qint32 vendedor;
    };
    // One order runs through all six, each starting from the seller the last one left. Seller 10
    // stays after a wrong password and after a cancelled box; the right one brings 11. Picking 11
    // again asks nothing. Going back to Carlos takes his own password: Bruna's, right a moment
    // ago, is refused.
    for (const Caso &c : {Caso{1, true, QStringLiteral("caixa#2024x"), errada, 10}, Caso{1, true, std::nullopt, {}, 10},
                          Caso{1, true, QStringLiteral("bruna#2024"), {}, 11}, Caso{1, false, {}, {}, 11},
                          Caso{0, true, QStringLiteral("bruna#2024"), errada, 11}, Caso{0, true, QStringLiteral("caixa#2024x"), {}, 10}}) {
        SCOPED_TRACE(testing::Message() << c.linha << " " << c.senha.value_or(QStringLiteral("-")).toStdString());
        escolher(c.linha, c.perguntada, c.senha);
        EXPECT_EQ(V().Vendedor->Idpessoa(), c.vendedor);
        EXPECT_EQ(f.Texto("edtVendedor"), V().Vendedor->Razaosocial.toUpper());
        EXPECT_EQ(Mensagens(), c.mensagens);
    }
    // Three wrong passwords in a row end the guessing on this order; the boxes cancelled between
    // them neither count nor start the count again.
    for (int i = 0; i < 3; ++i) {
        escolher(1, true, QStringLiteral("x"));
        EXPECT_EQ(Mensagens(), errada);
        // After the third wrong password there is no box left to cancel.
        if (i == 2) break;
        escolher(1, true, std::nullopt);
        EXPECT_EQ(Mensagens(), QStringList{});
        EXPECT_TRUE(f.Habilitado("btnVendedor")) << i + 1 << " wrong";
    }
    // The two wrong passwords in the table above do not count here: each was followed by a right
    // one, so the count began again. Had they counted, the button would already be off after the
    // first round.
    EXPECT_FALSE(f.Habilitado("btnVendedor"));
    EXPECT_FALSE(AbreModal([&f] { f.Atalho(Qt::Key_V); }));
    EXPECT_EQ(V().Vendedor->Idpessoa(), 10);
}

// Opening an order never rewrites its freight: a CIF order stored with freight (by another
// program) keeps it with the entry and instalments worked out with it; the operator's choice of
// CIF clears it.
TEST_F(fmdVendasTest, AStoredOrdersFreightIsShownAsStoredAndOnlyTheOperatorsCifClearsIt)
{
    const qint64 id = PedidoGravado();
    // Written straight to the database, because the form itself does not allow a freight together
    // with CIF. The order has to be read again to take it in.
    Db().Exec(QStringLiteral("UPDATE vendas SET tipoFrete = 1, frete = 25 WHERE idVenda = %1").arg(id));
    ASSERT_TRUE(Venda().SelectVenda(id, false));
    TPaginaPedido f = AbrirPedido(false, true);
    EXPECT_EQ(V().Frete, Moeda("25"));
    EXPECT_EQ(f.Texto("edtFrete"), QStringLiteral("25,000"));
    EXPECT_TRUE(f.Travado("edtFrete"));
    EXPECT_EQ(f.Texto("cbTipoFrete"), QStringLiteral("[1] CIF"));

    // FOB stands above CIF in the list. Going to it unlocks the box but leaves the 25; only the
    // step back to CIF clears it.
    QTest::keyClick(f.Controle("cbTipoFrete"), Qt::Key_Up);  // "[0] FOB"
    EXPECT_FALSE(f.Travado("edtFrete"));
    EXPECT_EQ(V().Frete, Moeda("25"));
    QTest::keyClick(f.Controle("cbTipoFrete"), Qt::Key_Down);  // "[1] CIF"
    EXPECT_EQ(V().Frete, Currency());
    EXPECT_EQ(f.Texto("edtFrete"), QStringLiteral("0,000"));
}

// Before changing a line, the form compares the order with what is stored. The three changes show
// how far that goes: the status, another field of the order, and the quantity of a line.
TEST_F(fmdVendasTest, AChangeMadeOnAnotherComputerRefusesEveryChangeOfTheLines)
{
    const QString alterada = QStringLiteral("Esta venda foi alterada em outro computador, portanto, operação será cancelada.");
    for (const char *mudanca : {"UPDATE vendas SET status = 'R' WHERE idVenda = %1", "UPDATE vendas SET obs = 'outra' WHERE idVenda = %1",
                                "UPDATE itens_vendas SET qtde = 3 WHERE idVenda = %1 AND idItem = 1"}) {
        SCOPED_TRACE(mudanca);
        const qint64 id = PedidoGravado();
        TPaginaPedido f = AbrirPedido(false);
        // Nothing changed elsewhere: the quick entry and the item form pass.
        f.Lancar(QStringLiteral("1*6"));
        // The new line is only in the open order so far, which is why it is worth checking further
        // down that the refusals do not drop it.
        EXPECT_EQ(Linhas(), (QStringList{"1x2", "5x1", "6x1"}));
        f.Focar("DBGridEx");
        f.Tecla(Qt::Key_F2);
        Assentar();
        TfchVendas *ficha = Ficha();
        ASSERT_NE(ficha, nullptr);
        EXPECT_TRUE(Mensagens().isEmpty());

        // The change comes while the item form is already open, so the check has to be made at its
        // save and not just when it opens.
        Db().Exec(QString::fromLatin1(mudanca).arg(id));
        ficha->findChild<QPushButton *>(QStringLiteral("BtnOk"))->click();
        EXPECT_EQ(Mensagens(), QStringList{alterada});
        // The item form stays open after the refusal; what was typed in it is not thrown away
        // until the operator leaves.
        EXPECT_EQ(Ficha(), ficha);
        fDialogos.QueueAnswer(mrYes);
        Teclar(ficha, Qt::Key_Escape);
        Assentar();
        ASSERT_EQ(Ficha(), nullptr);

        f.Atalho(Qt::Key_Insert);
        f.Tecla(Qt::Key_F2);
        // Confirmations are at hand for the steps that may ask, so a line left unchanged is due to
        // the refusal and not to an unanswered question.
        fDialogos.QueueAnswer(mrYes);
        f.Clicar("BtnDelete");
        fDialogos.QueueAnswer(mrYes);
        f.Clicar("btnCancelarItem");
        f.Lancar(QStringLiteral("1"));
        fDialogos.QueueAnswer(mrYes);
        fDialogos.QueueInput(std::nullopt);
        f.Atalho(Qt::Key_T);
        // One notice for each of the six attempts: add, edit, delete, cancel the item, quick entry
        // and price table. A missing one would mean that a path skips the check.
        EXPECT_EQ(Mensagens(), QStringList(6, alterada));
        EXPECT_EQ(Ficha(), nullptr);
        EXPECT_EQ(Linhas(), (QStringList{"1x2", "5x1", "6x1"}));
        // A cancelled line would still be listed by number and quantity, so the mark is looked at
        // separately.
        for (const TItemVendaDto *item : V().Itens) EXPECT_EQ(item->Cancelado, QStringLiteral("N"));
        delete f.Tela()->SubWindow();
        Assentar();
    }
}

TEST_F(fmdVendasTest, WithoutTheRightSaveIsDisabledAndEnterDoesNothing)
{
    // With this list the new-customer button stays on while saving, deleting, cancelling and the
    // freight type are off; with the empty list further down the save is back on.
    EntrarSemDireitos({QStringLiteral("fmdVendas.btnNovoCliente")});
    const TPaginaPedido f = AbrirPedido();
    EXPECT_FALSE(f.Habilitado("BtnOk"));
    EXPECT_FALSE(f.Habilitado("BtnDelete"));
    EXPECT_FALSE(f.Habilitado("btnCancelarItem"));
    EXPECT_FALSE(f.Habilitado("cbTipoFrete"));
    EXPECT_TRUE(f.Habilitado("btnNovoCliente"));
    // Enter and S both lead to the save, so both are tried against the disabled button.
    f.Atalho(Qt::Key_Return);
    f.Tecla(Qt::Key_S);
    Assentar();
    EXPECT_EQ(Mensagens(), QStringList{}) << "the save never looked at the order";
    EXPECT_EQ(Perguntas(), QStringList{});

    // The login changes while the form is open, and the form must follow it without being opened
    // again.
    EntrarSemDireitos({});
    Assentar();
    EXPECT_TRUE(f.Habilitado("BtnOk"));
    // The order has no lines, so the save now runs and stops at the zero total, which is proof
    // enough that the key works again.
    f.Tecla(Qt::Key_Return);
    Assentar();
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Valor total da venda não pode ser igual a zero.")}) << "the save looks at the order";
}

// The add-on in the lines was agreed for one customer, so it goes when another takes the order,
// with a single notice however many lines had it. The plan follows the customer only if he has
// one.
TEST_F(fmdVendasTest, AnotherCustomerClearsTheCommission3OnceAndTakesHisPlan)
{
    TPaginaPedido f = AbrirPedido();
    f.Lancar(QStringLiteral("2*1"));
    f.Lancar(QStringLiteral("1*5"));
    for (TItemVendaDto *item : V().Itens) item->VComissao3 = Currency::fromInt(2);
    EscolherNaLista(1);  // Maria, with plan 2
    f.Atalho(Qt::Key_C);
    Assentar();
    EXPECT_EQ(V().Cliente->Idpessoa(), 2);
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("A comissão 3 foi zerada.")});
    for (const TItemVendaDto *item : V().Itens) EXPECT_EQ(item->VComissao3, Currency());
    EXPECT_EQ(V().PlanoVenda->IdPlanoVenda, 2);
    EXPECT_EQ(f.Texto("edtDisponivel"), QStringLiteral("700,00"));
    EXPECT_FALSE(f.Travado("edtpDesconto"));
    // Saving asks for the preset discount first, so a list with the type alone shows that Maria
    // has none.
    EXPECT_EQ(PerguntasAoSalvar(f), QStringList{Tipo}) << "Maria has no preset discount";

    EscolherNaLista(0, QStringLiteral("pedro"));
    f.Atalho(Qt::Key_C);
    Assentar();
    EXPECT_EQ(V().Cliente->Idpessoa(), 3);
    EXPECT_TRUE(Mensagens().isEmpty());  // nothing left to clear
    EXPECT_EQ(V().PlanoVenda->IdPlanoVenda, 2);  // Pedro has none: the order keeps its plan
    EXPECT_EQ(PerguntasAoSalvar(f), (QStringList{DescontoCliente, Tipo})) << "Pedro's 4 %";
    EXPECT_EQ(V().GetPDescontoTotal(), Currency()) << "not taken";
}

// "Novo" opens the customer register; the one it saves is the order's as soon as its "Salvar"
// returns, and a cancelled register leaves the order as it was.
TEST_F(fmdVendasTest, NewCustomerIsTheOrdersAsTheRegisterSavesHimAndACancelledOneChangesNothing)
{
    TPaginaPedido f = AbrirPedido();
    f.Clicar("btnNovoCliente");
    // Without the screens registered, a click must leave the dataset closed as well.
    EXPECT_FALSE(DM().zqPessoas.Active());  // no register yet: nothing

    RegistrarTelasShell();
    // Waits for the register to open, checks that it is on a new record, and hands it back. It may
    // return null, because an EXPECT does not stop the test; the callers therefore assert before
    // using it.
    const auto registro = [this] {
        Assentar();
        auto *ficha = qobject_cast<TfchPessoas *>(MDI().FindForm(QStringLiteral("TfchPessoas")));
        EXPECT_NE(ficha, nullptr);
        EXPECT_EQ(DM().zqPessoas.State(), dsInsert);
        return ficha;
    };
    // The order may have no customer yet; 0 stands for that, so the same comparison serves before
    // and after.
    const qint32 antes = V().Cliente ? V().Cliente->Idpessoa() : 0;
    f.Clicar("btnNovoCliente");
    TfchPessoas *cancelada = registro();
    ASSERT_NE(cancelada, nullptr);
    // Something is filled in first, so that cancelling has a change to throw away.
    DM().zqPessoas.FieldByName(QStringLiteral("razaoSocial")).AsString = QStringLiteral("Desistiu");
    Controle<QPushButton>(cancelada, "BtnCancel")->click();
    Assentar();
    EXPECT_EQ(MDI().FindForm(QStringLiteral("TfchPessoas")), nullptr);
    EXPECT_EQ(V().Cliente ? V().Cliente->Idpessoa() : 0, antes);
    EXPECT_TRUE(Mensagens().isEmpty());
    EXPECT_FALSE(DM().zqPessoas.Active());
    // The condition 1<>1 is never true and so opens the dataset without rows, ready for a new
    // record. Left in the query, it would make later openings come out empty.
    EXPECT_FALSE(DM().zqPessoas.SQL.Text().contains(QStringLiteral("1<>1"))) << "the register gives the empty opening back";

    f.Clicar("btnNovoCliente");
    TfchPessoas *ficha = registro();
    ASSERT_NE(ficha, nullptr);
    TFDQuery &p = DM().zqPessoas;
    const std::pair<const char *, const char *> campos[] = {
        {"tpCliente", "S"}, {"tipo", "F"}, {"cpfCnpj", "11144477735"}, {"razaoSocial", "Nova Cliente"}, {"cep", "01310100"},
        {"codPais", "1058"}, {"codCidade", "3550308"}, {"uf", "SP"}, {"cidade", "São Paulo"}, {"bairro", "BELA VISTA"},
        {"logradouro", "AVENIDA PAULISTA"}, {"numero", "900"}};
    for (const auto &[campo, valor] : campos) p.FieldByName(QLatin1String(campo)).AsString = QString::fromUtf8(valor);
    p.FieldByName(QStringLiteral("pDesconto")).AsCurrency = Currency::fromInt(3);
    // Plan 1 differs from the plan 2 of the tests around this one, so the order can only have it
    // from the new customer.
    Controle<TComboBoxEx2>(ficha, "cbPlanoVenda")->SetIndexByCode(Variant(QStringLiteral("1")), 0);
    Controle<QPushButton>(ficha, "BtnOk")->click();
    // No turn of the event loop yet: the register handed him over on its way out.
    ASSERT_TRUE(V().Cliente);
    EXPECT_EQ(V().Cliente->Razaosocial, QStringLiteral("Nova Cliente"));
    EXPECT_EQ(f.Texto("edtCliente"), QStringLiteral("NOVA CLIENTE"));
    EXPECT_EQ(V().PlanoVenda->IdPlanoVenda, 1);
    Assentar();
    EXPECT_EQ(MDI().FindForm(QStringLiteral("TfchPessoas")), nullptr);
    EXPECT_EQ(PerguntasAoSalvar(f).value(0), DescontoCliente) << "the new customer's 3 %";
    // The empty opening is undone without reopening.
    EXPECT_FALSE(DM().zqPessoas.SQL.Text().contains(QStringLiteral("1<>1")));
}

// The RT is a share of the order that goes to a named person. It needs a total above zero, and its
// base leaves out the add-on and the freight, which are set here just to show that.
TEST_F(fmdVendasTest, CtrlShiftRNamesTheBeneficiaryOnTheTotal)
{
    TPaginaPedido f = AbrirPedido();
    f.Focar("DBGridEx");
    f.CtrlShift(Qt::Key_R);
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Para ter acesso ao RT o TOTAL deve ser maior que ZERO.")});
    f.Lancar(QStringLiteral("1*1"));
    // The line is worth 10,00. With this add-on counted the base would be 15,00 and the share
    // 0,45; with the freight below it would be 12,50 and 0,375. Only 10,00 gives the 0,30
    // expected.
    V().Itens[0]->VComissao3 = Currency::fromInt(5);  // not part of the RT's sale value
    V().Frete = Moeda("2.5");
    f.Focar("DBGridEx");
    NoModal([](QWidget *modal) {
        ASSERT_EQ(modal->objectName(), QStringLiteral("frmRT"));
        // The id is typed and confirmed with Enter before the button is clicked, so the person is
        // looked up before the form takes him.
        const TPagina rt(modal);
        rt.Digitar(QStringLiteral("edtID"), QStringLiteral("30"));
        rt.Tecla(Qt::Key_Return);
        rt.Clicar(QStringLiteral("BtnOk"));
    });
    // Another keyboard layout gives another key for R: its position still counts.
    f.CtrlShift(Qt::Key_unknown, 27);
    EXPECT_EQ(V().IdPessoaRT, 30);
    EXPECT_EQ(V().PRT, Currency::fromInt(3));
    // 3 % of 10, the RT base: no add-on, interest or freight (either figure above gives another share).
    EXPECT_EQ(V().VRT, Moeda("0.3"));
    {
        // The plan works it out by the same rule: a plan taken later keeps it.
        TplanoVendasBlo planos(&DM().FDConnection);
        Venda().SetPlanoVenda(planos.SelectPlanoVenda(2));
        EXPECT_EQ(V().VRT, Moeda("0.3"));
    }
    // R alone, or with Ctrl only, is not the RT.
    EXPECT_FALSE(AbreModal([&f] {
        // Sent as a raw event with Ctrl alone, so that Shift, the other half of the combination,
        // is certainly not held.
        QKeyEvent e(QEvent::KeyPress, Qt::Key_R, Qt::ControlModifier);
        QApplication::sendEvent(f.Controle("DBGridEx"), &e);
        f.Tecla(Qt::Key_R);
    }));
}

// A new table changes prices line by line from the top. It is not all or nothing: when a product
// is not found it stops there, keeping the prices already changed.
TEST_F(fmdVendasTest, ANewPriceTableRepricesEveryLineAndStopsAtAProductThatIsGone)
{
    Db().Exec("INSERT INTO tabela_precos (idTabelaPreco, nome, descricao, status) VALUES (1, 'Varejo', 'Balcão', 'A'),"
              " (2, 'Atacado', 'Obras', 'A')");
    Db().Exec("INSERT INTO precos (idProduto, idTabelaPreco, valVenda, qtde) VALUES (1, 2, 9, 0), (5, 2, 45, 0), (6, 2, 7, 0)");
    TPaginaPedido f = AbrirPedido();
    f.Lancar(QStringLiteral("1*1"));
    f.Lancar(QStringLiteral("1*5"));
    f.Lancar(QStringLiteral("1*6"));
    // Used three times, so the table must stand in the same row each time: two steps down from the
    // first.
    const auto atacado = [](QWidget *modal) {
        auto *picker = qobject_cast<TfrmTabelaPreco *>(modal);
        ASSERT_NE(picker, nullptr);
        QTest::keyClick(Controle<TDBGridEx>(picker, "DBGrid1"), Qt::Key_Down);
        QTest::keyClick(Controle<TDBGridEx>(picker, "DBGrid1"), Qt::Key_Down);  // Padrão, Varejo, Atacado
        Teclar(modal, Qt::Key_Return);
    };
    fDialogos.QueueAnswer(mrYes);
    fDialogos.QueueInput(std::nullopt);  // the item number cancelled counts as 0: every line
    NoModal(atacado);
    f.Atalho(Qt::Key_T);
    Assentar();
    EXPECT_EQ(V().Itens[0]->ValUn, Currency::fromInt(9));
    EXPECT_EQ(V().Itens[1]->ValUn, Currency::fromInt(45));
    EXPECT_EQ(V().Itens[2]->ValUn, Currency::fromInt(7));
    EXPECT_EQ(V().Itens[0]->IdTabelaPreco, 2);
    // 9,00 + 45,00 + 7,00.
    EXPECT_EQ(f.Texto("edtTotal"), QStringLiteral("61,00"));

    // The table now holds 8, 44 and 6. Each price differs from the one in its line, so what was
    // reached and what was not can be read from the lines.
    Db().Exec("UPDATE precos SET valVenda = valVenda - 1 WHERE idTabelaPreco = 2");
    Db().Exec("UPDATE produtos SET status = 'I' WHERE idProduto = 5");
    fDialogos.QueueAnswer(mrYes);
    fDialogos.QueueInput(QStringLiteral("0"));
    NoModal(atacado);
    f.Atalho(Qt::Key_T);
    Assentar();
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("O produto 5 do item 2 não foi encontrado.")});
    // The first line took its new price before the stop, the second kept 45,00 for want of its
    // product, and the third was never looked at.
    EXPECT_EQ(V().Itens[0]->ValUn, Currency::fromInt(8));
    EXPECT_EQ(V().Itens[1]->ValUn, Currency::fromInt(45));
    EXPECT_EQ(V().Itens[2]->ValUn, Currency::fromInt(7));  // not reached

    fDialogos.QueueAnswer(mrYes);
    fDialogos.QueueInput(QStringLiteral("3"));  // the third line alone
    NoModal(atacado);
    f.Atalho(Qt::Key_T);
    Assentar();
    // Only the line asked for is treated, so the product gone from the second line does not stand
    // in the way.
    EXPECT_EQ(V().Itens[2]->ValUn, Currency::fromInt(6));
}

// Deleting takes a line out; cancelling leaves it listed, struck through and out of the total. The
// questions are not read until the end, so their list covers the whole test.
TEST_F(fmdVendasTest, LinesAreDeletedAndCancelledFromTheGridAndEscAsksBeforeLeaving)
{
    TPaginaPedido f = AbrirPedido();
    f.Lancar(QStringLiteral("1*1"));
    f.Lancar(QStringLiteral("1*5"));
    f.Lancar(QStringLiteral("1*6"));
    f.Atalho(Qt::Key_Down);  // the grid has the focus: it moves its own row
    // This is the line's item number, not its row.
    EXPECT_EQ(f.ItemAtual(), 2);
    fDialogos.QueueAnswer(mrNo);
    f.Tecla(Qt::Key_Delete);
    // Answered with No, the line stays; the same key with Yes removes it.
    EXPECT_EQ(Linhas().size(), 3);
    fDialogos.QueueAnswer(mrYes);
    f.Tecla(Qt::Key_Delete);
    EXPECT_EQ(Linhas(), (QStringList{"1x1", "6x1"}));
    EXPECT_EQ(f.LinhasNaGrade(), 2);

    f.Focar("edtFrete");  // elsewhere the arrows move the grid's row
    f.Tecla(Qt::Key_Down);
    // The numbers are not given out again after a deletion: the row below item 1 is now item 3.
    EXPECT_EQ(f.ItemAtual(), 3);
    f.Tecla(Qt::Key_Up);
    EXPECT_EQ(f.ItemAtual(), 1);
    fDialogos.QueueAnswer(mrYes);
    f.Clicar("btnCancelarItem");
    EXPECT_EQ(V().Itens[0]->Cancelado, QStringLiteral("S"));
    // Of 10,00 and 8,00 only the Rolo is left in the total.
    EXPECT_EQ(f.Texto("edtTotal"), QStringLiteral("8,00"));
    EXPECT_TRUE(f.Riscada(0));
    EXPECT_FALSE(f.Riscada(1));

    f.Focar("DBGridEx");
    fDialogos.QueueAnswer(mrNo);
    f.Tecla(Qt::Key_Escape);
    Assentar();
    EXPECT_TRUE(f.Tela()->isVisible());
    // Two for the deletion, refused and then confirmed, one for the cancelled item, and one for
    // leaving.
    EXPECT_EQ(Perguntas(), QStringList({QStringLiteral("Deseja Deletar o Item?"), QStringLiteral("Deseja Deletar o Item?"),
                                        QStringLiteral("Deseja Cancelar o Item?"), QStringLiteral("Deseja Cancelar a Operação")}));
    fDialogos.QueueAnswer(mrYes);
    f.Tecla(Qt::Key_Escape);
    Assentar();
    // Leaving with Yes empties the order as well as closing the form.
    EXPECT_TRUE(Linhas().isEmpty());
    EXPECT_FALSE(MDI().FindForm(QStringLiteral("TfmdVendas")));
}


// What the operator typed in a box the order has not taken yet, the focus still there, is a
// change of the order: Esc, or the form's close as a log-off closes it, asks; No keeps it, and
// given, nothing of it is stored.
TEST_F(fmdVendasTest, AnObservationOrAPlateTypedIntoAStoredOrderIsAChangeThatLeavingAsksFor)
{
    Config("vendas", "HabilitarDadosVeiculo", "True");
    const QStringList pergunta{QStringLiteral("Deseja Cancelar a Operação")};
    // Each box is tried with both ways of leaving, six rounds in all, each with a stored order of
    // its own.
    for (const bool fecharDaSessao : {false, true}) {
        for (const char *caixa : {"mmObs", "edtPlaca", "edtChassi"}) {
            SCOPED_TRACE(std::string(caixa) + (fecharDaSessao ? ", log-off" : ", Esc"));
            const qint64 id = PedidoGravado();
            TPaginaPedido f = AbrirPedido(false);
            // The order must count as unchanged at the start, or the question below could come
            // from something other than the typing.
            ASSERT_FALSE(Venda().RegistroAlterado());
            f.Focar(QLatin1String(caixa));
            // Typed without leaving the box, so at this moment the text is only in the control and
            // the order does not know of it.
            QTest::keyClicks(f.Controle(QLatin1String(caixa)), QStringLiteral("ABC1D23"));
            const auto sair = [&] {
                // Esc in the memo is the memo's: the operator leaves it by the log-off there.
                if (fecharDaSessao || QLatin1String(caixa) == QLatin1String("mmObs"))
                    f.Tela()->Close();
                else
                    f.Tecla(Qt::Key_Escape);
                Assentar();
            };
            fDialogos.QueueAnswer(mrNo);
            sair();
            EXPECT_EQ(Perguntas(), pergunta);
            ASSERT_NE(MDI().FindForm(QStringLiteral("TfmdVendas")), nullptr) << "No keeps the order";
            // After No the text must still be in the box, not lost to the attempt to close.
            EXPECT_EQ(f.Texto(QLatin1String(caixa)), QStringLiteral("ABC1D23"));
            fDialogos.QueueAnswer(mrYes);
            sair();
            EXPECT_EQ(Perguntas(), pergunta);
            EXPECT_EQ(MDI().FindForm(QStringLiteral("TfmdVendas")), nullptr);
            // CONCAT_WS skips null values, so without IFNULL three empty columns would give an
            // empty text. With it they always give "||", and any stored text would show between
            // the bars.
            EXPECT_EQ(Valor(QStringLiteral("SELECT CONCAT_WS('|', IFNULL(obs, ''), IFNULL(placaVeiculo, ''), IFNULL(chassiVeiculo, ''))"
                                           " FROM vendas WHERE idVenda = %1")
                                .arg(id)),
                      QStringLiteral("||"));
        }
    }
    // Untouched, it closes without a question.
    PedidoGravado();
    TPaginaPedido f = AbrirPedido(false);
    // Entering a box is no change in itself; only typing is.
    f.Focar(QStringLiteral("mmObs"));
    f.Tela()->Close();
    Assentar();
    EXPECT_TRUE(Perguntas().isEmpty());
    EXPECT_EQ(MDI().FindForm(QStringLiteral("TfmdVendas")), nullptr);
}

// A quantity whose total is past the money's range is refused before anything changes: the order
// keeps its lines and its total, and goes on taking entries.
TEST_F(fmdVendasTest, AQuickEntryPastTheMoneysRangeLeavesTheOrderAsItWas)
{
    TPaginaPedido f = AbrirPedido();
    f.Lancar(QStringLiteral("2*1"));
    // Product 3 is a service, so no stock check gets in the way and the entry reaches the
    // calculation of the total.
    f.Lancar(QStringLiteral("922337203685477*3"));
    // Kept in a variable because reading empties the list and it is looked at twice.
    const QStringList mensagens = Mensagens();
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].contains(QStringLiteral("limite da moeda"))) << mensagens[0].toStdString();
    EXPECT_EQ(Linhas(), QStringList{"1x2"});
    // The order's own list is counted too, in case a half-added line were there without showing.
    EXPECT_EQ(Venda().GetDados()->Itens.Count(), 1);
    EXPECT_EQ(f.Texto("edtTotal"), QStringLiteral("20,00"));
    f.Lancar(QStringLiteral("1*1"));
    EXPECT_EQ(Linhas(), (QStringList{"1x2", "1x1"}));
    // 20,00 plus 10,00: nothing of the refused line remains in the sum.
    EXPECT_EQ(f.Texto("edtTotal"), QStringLiteral("30,00"));
    EXPECT_EQ(Venda().FigurasInvalidas(), QString());
}
