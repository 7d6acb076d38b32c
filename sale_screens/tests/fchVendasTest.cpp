#include "PaginaPedido.h"
#include "TelasVendaFixture.h"

#include "data/ItemVendaDto.h"
#include "data/VendaDto.h"
#include "foundation/DM1.h"
#include "foundation/forms/ButtonEditEx.h"
#include "foundation/forms/DBGridEx.h"
#include "foundation/forms/EditEx.h"
#include "foundation/forms/EditNumericEx.h"
#include "platform/ui/tests/Typing.h"
#include "sale_screens/EditFiltros.h"
#include "sale_screens/fchVendas.h"
#include "users/UAControls.h"

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

namespace {

// Product list rows, by id: 0 Martelo, 1 Areia, 3 Kit pintura, 6 Camiseta, 7 Vidro.
class fchVendasTest : public TelasVendaTest {
protected:
    // A new order of customer Maria (plan 2), or of nobody.
    TPaginaPedido Pedido(bool comCliente = true)
    {
        if (comCliente) Config("vendas", "clienteVendaBalcaoPadrao", "[2] Maria Cliente");
        fPedido = AbrirPedido();
        return fPedido;
    }
    // "Adicionar" with the product of that row of the product list.
    TfchVendas *NovoItem(int linha)
    {
        EscolherNaLista(linha);
        fPedido.Atalho(Qt::Key_Insert);
        return Ficha();
    }
    // Types into a box and leaves it.
    static void Preencher(TfchVendas *ficha, QLineEdit *caixa, const QString &texto)
    {
        caixa->setFocus();
        caixa->selectAll();
        Digitar(caixa, texto);
        ficha->DBGridEx1->setFocus();
        Assentar();
    }
    // Leaves the item form without saving.
    void Sair(TfchVendas *ficha)
    {
        fDialogos.QueueAnswer(mrYes);
        ficha->BtnCancel->click();
        Assentar();
        EXPECT_EQ(Ficha(), nullptr);
    }
    static void Ctrl3(QWidget *alvo, Qt::Key tecla = Qt::Key_3, quint32 codigo = 0)
    {
        QKeyEvent e(QEvent::KeyPress, tecla, Qt::ControlModifier | Qt::ShiftModifier, codigo, 0, 0);
        QApplication::sendEvent(alvo, &e);
    }
    TVendaDto &V() { return *Venda().GetDados(); }

    TPaginaPedido fPedido;
};

}  // namespace

TEST_F(fchVendasTest, AProductSoldByTheUnitTakesWholeQuantitiesOnly)
{
    Pedido();
    // No product yet: keys in the quantity are ignored.
    EscolherNaLista(-1);
    fPedido.Atalho(Qt::Key_Insert);
    Assentar();
    TfchVendas *ficha = Ficha();
    ASSERT_NE(ficha, nullptr);
    EXPECT_EQ(ficha->windowTitle(), QStringLiteral("Ficha de Item"));
    EXPECT_EQ(ficha->NomeForm(), QStringLiteral("fchVendas"));
    EXPECT_EQ(ficha->UAControls1->GroupName(), QStringLiteral("Vendas"));
    ficha->edtQtde->setFocus();
    ficha->edtQtde->selectAll();
    Digitar(ficha->edtQtde, QStringLiteral("5"));
    EXPECT_EQ(ficha->edtQtde->text(), QStringLiteral("0"));
    Sair(ficha);

    ficha = NovoItem(0);  // Martelo, UN
    ASSERT_NE(ficha, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), ficha->edtQtde);
    EXPECT_EQ(ficha->fItem->Qtde, Currency::fromInt(1));
    EXPECT_EQ(ficha->dbeValUn->text(), QStringLiteral("10,000"));
    Preencher(ficha, ficha->edtQtde, QStringLiteral("1,5-.3"));
    EXPECT_EQ(ficha->fItem->Qtde, Currency::fromInt(153));
    Sair(ficha);

    ficha = NovoItem(1);  // Areia, KG
    ASSERT_NE(ficha, nullptr);
    Preencher(ficha, ficha->edtQtde, QStringLiteral("1,250"));
    EXPECT_EQ(ficha->fItem->Qtde, Moeda("1.25"));
    EXPECT_EQ(ficha->edtTotal->text(), QStringLiteral("3,750"));
    Sair(ficha);
    EXPECT_TRUE(Linhas().isEmpty());
}

TEST_F(fchVendasTest, ALowerUnitPriceNeedsTheSupervisorAHigherOneDoesNot)
{
    Pedido();
    TfchVendas *ficha = NovoItem(0);
    ASSERT_NE(ficha, nullptr);
    fDialogos.QueueInput(std::nullopt);
    Preencher(ficha, ficha->dbeValUn, QStringLiteral("9,5"));
    EXPECT_EQ(fDialogos.shownInputs.size(), 1);
    EXPECT_EQ(fDialogos.shownInputs.value(0).caption.left(13), QStringLiteral("Ficha de Item"));
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Senha errada.")});
    EXPECT_EQ(ficha->fItem->ValUn, Currency::fromInt(10));
    EXPECT_EQ(ficha->dbeValUn->text(), QStringLiteral("10,000"));

    Preencher(ficha, ficha->dbeValUn, QStringLiteral("10,5"));
    EXPECT_EQ(fDialogos.shownInputs.size(), 1);
    EXPECT_EQ(ficha->fItem->ValUn, Moeda("10.5"));

    fDialogos.QueueInput(QStringLiteral("2468"));
    Preencher(ficha, ficha->dbeValUn, QStringLiteral("9"));
    EXPECT_EQ(ficha->fItem->ValUn, Currency::fromInt(9));
    Preencher(ficha, ficha->dbeValUn, QStringLiteral("8"));  // released for this line
    EXPECT_EQ(fDialogos.shownInputs.size(), 2);
    EXPECT_EQ(ficha->fItem->ValUn, Currency::fromInt(8));
    EXPECT_TRUE(Mensagens().isEmpty());
}

TEST_F(fchVendasTest, AReleaseHoldsForTheProductItWasGivenForAndAnotherProductAsksAgain)
{
    Config("InfoGeral", "TipoDesconto", "1");
    Pedido();
    TfchVendas *ficha = NovoItem(0);  // Martelo, 10,00
    ASSERT_NE(ficha, nullptr);
    // Released by the supervisor's login password (his sector releases discounts), which stays.
    fDialogos.QueueInput(QStringLiteral("caixa#2024x"));
    Preencher(ficha, ficha->dbeValUn, QStringLiteral("9"));
    fDialogos.QueueInput(QStringLiteral("caixa#2024x"));
    Preencher(ficha, ficha->edtpDesconto, QStringLiteral("8"));  // above the plan's 5 %
    EXPECT_EQ(ficha->fItem->ValUn, Currency::fromInt(9));
    EXPECT_EQ(ficha->fItem->PDesconto, Currency::fromInt(8));
    ASSERT_EQ(fDialogos.shownInputs.size(), 2);
    EXPECT_TRUE(Mensagens().isEmpty());

    // Another product picked into the same line: Martelo de borracha, 12,00.
    EscolherNaLista(0, QStringLiteral("borracha"));
    ficha->edtProduto->Button()->trigger();
    Assentar();
    ASSERT_EQ(ficha->fItem->IdProduto, 9);
    EXPECT_EQ(ficha->dbeValUn->text(), QStringLiteral("12,000"));
    fDialogos.QueueInput(std::nullopt);
    Preencher(ficha, ficha->dbeValUn, QStringLiteral("1"));
    EXPECT_EQ(fDialogos.shownInputs.size(), 3) << "the price released for the other product asks again";
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Senha errada.")});
    EXPECT_EQ(ficha->fItem->ValUn, Currency::fromInt(12));
    fDialogos.QueueInput(std::nullopt);
    Preencher(ficha, ficha->edtpDesconto, QStringLiteral("8"));
    EXPECT_EQ(fDialogos.shownInputs.size(), 4) << "so does a discount above the plan";
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Senha errada.")});
    EXPECT_EQ(ficha->fItem->PDesconto, Currency::fromInt(5));
    Sair(ficha);
    EXPECT_TRUE(Linhas().isEmpty());
}

TEST_F(fchVendasTest, InTheTierModeThePriceFollowsTheQuantityAndCannotBeTyped)
{
    Config("InfoGeral", "ModoVenda", "2");
    Db().Exec("INSERT INTO tabela_precos (idTabelaPreco, nome, descricao, status) VALUES (2, 'Atacado 10', 'Obras', 'A')");
    Db().Exec("INSERT INTO precos (idProduto, idTabelaPreco, valVenda, qtde) VALUES (1, 2, 9, 10)");
    Pedido();
    TfchVendas *ficha = NovoItem(0);
    ASSERT_NE(ficha, nullptr);
    EXPECT_EQ(ficha->fItem->ValUn, Currency::fromInt(10));
    Preencher(ficha, ficha->edtQtde, QStringLiteral("12"));
    EXPECT_EQ(ficha->fItem->ValUn, Currency::fromInt(9));
    EXPECT_EQ(ficha->fItem->IdTabelaPreco, 2);
    Preencher(ficha, ficha->dbeValUn, QStringLiteral("8"));
    EXPECT_EQ(ficha->dbeValUn->text(), QStringLiteral("9,000"));
    EXPECT_EQ(ficha->fItem->ValUn, Currency::fromInt(9));
    EXPECT_TRUE(fDialogos.shownInputs.isEmpty());
    Preencher(ficha, ficha->edtQtde, QStringLiteral("3"));
    EXPECT_EQ(ficha->fItem->ValUn, Currency::fromInt(10));
}

TEST_F(fchVendasTest, AnAreaIsPiecesTimesHeightTimesWidth)
{
    Pedido();
    TfchVendas *ficha = NovoItem(7);  // Vidro, M2
    ASSERT_NE(ficha, nullptr);
    EXPECT_TRUE(ficha->edtQtdeM2->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), ficha->edtQtdeM2);
    Preencher(ficha, ficha->edtQtdeM2, QStringLiteral("2"));
    Preencher(ficha, ficha->edtAlturaM2, QStringLiteral("1,5"));
    ficha->edtLarguraM2->setFocus();
    Digitar(ficha->edtLarguraM2, QStringLiteral("3"));
    Teclar(ficha, Qt::Key_Tab);
    Assentar();
    EXPECT_EQ(ficha->fItem->Qtde, Currency::fromInt(9));
    EXPECT_EQ(QApplication::focusWidget(), ficha->edtQtde);  // the width's exit goes on to the quantity
    EXPECT_EQ(ficha->fItem->GetM2(), QStringLiteral("2 X 1,5 X 3"));
    EXPECT_EQ(ficha->edtTotal->text(), QStringLiteral("360,000"));
    // The whole product is rounded once to four places, half to even: 1 x 0,025 x 0,01 is 0,00025.
    Preencher(ficha, ficha->edtQtdeM2, QStringLiteral("1"));
    Preencher(ficha, ficha->edtAlturaM2, QStringLiteral("0,025"));
    Preencher(ficha, ficha->edtLarguraM2, QStringLiteral("0,01"));
    EXPECT_EQ(ficha->fItem->Qtde, Currency::fromRaw(2));

    ficha->edtQtde->setFocus();
    Sair(ficha);
    ficha = NovoItem(0);
    ASSERT_NE(ficha, nullptr);
    EXPECT_FALSE(ficha->edtQtdeM2->isVisible());
}

TEST_F(fchVendasTest, TheLinesDiscountsAndSurchargesWithinThePlan)
{
    Config("InfoGeral", "TipoDesconto", "1");
    struct Caso {
        const char *regra;
        const char *antes;  // a box typed first with 5, or nullptr
        const char *caixa, *digitado;
        const char *quantidade;
        std::optional<QString> senha;  // asked when set
        bool descontoLiberado;
        const char *pDesconto, *vDesconto, *pAcrescimo, *total;
        QStringList mensagens;
    };
    for (const Caso &c : {
             Caso{"a discount within the plan", nullptr, "pD", "4", "10", std::nullopt, false, "4", "4", "0", "96,000", {}},
             Caso{"a surcharge value", nullptr, "vA", "7,5", "10", std::nullopt, false, "0", "0", "7.5", "107,500", {}},
             Caso{"a discount refused against a surcharge", "pA", "pD", "10", "10", std::nullopt, false, "0", "0", "5", "105,000", {}},
             Caso{"a discount value cut to the subtotal", nullptr, "vD", "150", "10", std::nullopt, true, "100", "100", "0", "0,000", {}},
             Caso{"0,01 of 40,00 is 0,025 %: rounded once to two places, the 5 kept off an even digit", nullptr, "vD", "0,01", "4",
                  std::nullopt, false, "0.02", "0.01", "0", "39,990", {}},
             Caso{"above the plan's maximum, refused: the maximum", nullptr, "pD", "8", "10", QStringLiteral("0000"), false, "5", "5",
                  "0", "95,000", {QStringLiteral("Senha errada.")}},
             Caso{"no subtotal", nullptr, "pD", "3", "0", std::nullopt, false, "0", "0", "0", "0,000",
                  {QStringLiteral("O valor principal deve ser maior que ZERO.")}},
         }) {
        SCOPED_TRACE(c.regra);
        Venda().NewVenda();
        Pedido();
        TfchVendas *ficha = NovoItem(0);
        ASSERT_NE(ficha, nullptr);
        EXPECT_FALSE(ficha->edtpDesconto->ReadOnlyEx());
        ficha->DescontoMenor = c.descontoLiberado;
        const auto caixa = [ficha](const char *nome) -> TEditNumericEx * {
            const QString n = QString::fromLatin1(nome);
            return n == "pD" ? ficha->edtpDesconto : n == "vD" ? ficha->edtvDesconto : n == "pA" ? ficha->edtpAcrescimo : ficha->edtvAcrescimo;
        };
        Preencher(ficha, ficha->edtQtde, QString::fromLatin1(c.quantidade));
        if (c.antes) Preencher(ficha, caixa(c.antes), QStringLiteral("5"));
        if (c.senha) fDialogos.QueueInput(*c.senha);
        Preencher(ficha, caixa(c.caixa), QString::fromLatin1(c.digitado));
        EXPECT_EQ(fDialogos.shownInputs.size(), c.senha ? 1 : 0);
        fDialogos.shownInputs.clear();
        EXPECT_EQ(ficha->fItem->PDesconto, Moeda(c.pDesconto));
        EXPECT_EQ(ficha->fItem->VDesconto, Moeda(c.vDesconto));
        EXPECT_EQ(ficha->fItem->PAcrescimo, Moeda(c.pAcrescimo));
        EXPECT_EQ(ficha->edtTotal->text(), QString::fromLatin1(c.total));
        EXPECT_EQ(Mensagens(), c.mensagens);
        Sair(ficha);
        delete fPedido.Tela()->SubWindow();
        Assentar();
    }
}

TEST_F(fchVendasTest, PickingAKitAddsItsComponentsAndCloses)
{
    Pedido();
    fDialogos.QueueInput(QStringLiteral("2"));  // the number of kits
    NovoItem(3);
    EXPECT_EQ(Ficha(), nullptr);
    EXPECT_EQ(Linhas(), (QStringList{"5x2", "6x4"}));
    EXPECT_EQ(fPedido.LinhasNaGrade(), 2);
    EXPECT_EQ(fPedido.Texto("edtTotal"), QStringLiteral("132,00"));
}

TEST_F(fchVendasTest, AKitPickedTakesItsShareOfTheOrdersDiscountAsEveryOtherLine)
{
    struct Caso {
        const char *regra;
        QStringList lancamentos;  // quick entries typed before the discount
        const char *pDesconto;    // typed in the order's "Desconto %" (above the plan's 5 %)
        QStringList partes;       // each line's share of the discount afterwards, the kit's Tinta and Rolo last
        const char *pTotal;       // the discount of the order as a percentage afterwards
        const char *total;
    };
    for (const Caso &c : {
             Caso{"30 % over a line and a kit typed in", {"3*1", "2*4"}, "30", {"9", "30", "9,6", "15", "4,8"}, "30",
                  "159,60"},
             // 32,8377 rounds to 32,84; the exact parts 24,6917, 6,1729 and 1,9755 are cut to the cent and the
             // cent left goes to the largest cut-off part; the order keeps the 12,345 % typed.
             Caso{"12,345 %: the amount in whole cents, the missing cent to the largest remainder", {"20*1"}, "12,345",
                  {"24,69", "6,17", "1,98"}, "12,345", "233,16"},
         }) {
        SCOPED_TRACE(c.regra);
        Venda().NewVenda();
        Pedido();
        LiberarSemLimite(Venda(), TLimiteVenda::Desconto);
        for (const QString &l : c.lancamentos) {
            fPedido.Lancar(l);
        }
        const QString pDesconto = QString::fromLatin1(c.pDesconto);
        fPedido.Preencher("edtpDesconto", pDesconto);

        fDialogos.QueueInput(QStringLiteral("1"));  // one kit
        NovoItem(3);
        EXPECT_EQ(Ficha(), nullptr);
        QStringList partes;
        for (const TItemVendaDto *i : V().Itens) partes << i->VDesRateio.toString();
        EXPECT_EQ(partes, c.partes);
        EXPECT_EQ(V().GetPDescontoTotal().toString(), QString::fromLatin1(c.pTotal));
        EXPECT_EQ(fPedido.Texto("edtTotal"), QString::fromLatin1(c.total));
        delete fPedido.Tela()->SubWindow();
        Assentar();
    }
}

TEST_F(fchVendasTest, ThePercentageTypedHoldsAsKitsAndLinesGoIn)
{
    struct Caso {
        const char *regra;
        bool desconto;
        QStringList valores;  // the amount after the kit, a line of the item form and a quick entry
        QStringList totais;
    };
    // 12,345 % of 266, 566 and 636 is 32,8377, 69,8727 and 78,5142. From the cents alone the order
    // would read 12,346 % after the kit, and 12,346 % of 566 would be 69,88.
    for (const Caso &c : {
             Caso{"a discount", true, {"32,84", "69,87", "78,51"}, {"233,16", "496,13", "557,49"}},
             Caso{"a surcharge", false, {"32,84", "69,87", "78,51"}, {"298,84", "635,87", "714,51"}},
         }) {
        SCOPED_TRACE(c.regra);
        Venda().NewVenda();
        Pedido();
        LiberarSemLimite(Venda(), TLimiteVenda::Desconto);
        LiberarSemLimite(Venda(), TLimiteVenda::Acrescimo);
        const char *percentual = c.desconto ? "edtpDesconto" : "edtpAcrescimo";
        const auto Lancar = [&](const QString &texto) { fPedido.Lancar(texto); };
        const auto Conferir = [&](int passo) {
            SCOPED_TRACE(passo);
            EXPECT_EQ(fPedido.Texto(percentual), QStringLiteral("12,345"));
            EXPECT_EQ((c.desconto ? V().GetVDescontoTotal() : V().GetVAcrescimoTotal()).toString(), c.valores[passo]);
            EXPECT_EQ((c.desconto ? V().GetVAcrescimoTotal() : V().GetVDescontoTotal()), Currency());
            EXPECT_EQ(fPedido.Texto("edtTotal"), c.totais[passo]);
        };
        Lancar(QStringLiteral("20*1"));
        fPedido.Preencher(percentual, QStringLiteral("12,345"));

        fDialogos.QueueInput(QStringLiteral("1"));  // one kit
        NovoItem(3);
        Conferir(0);

        TfchVendas *ficha = NovoItem(0);  // Martelo
        ASSERT_NE(ficha, nullptr);
        Preencher(ficha, ficha->edtQtde, QStringLiteral("30"));
        EscolherNaLista(-1);
        Teclar(ficha, Qt::Key_Return);
        Assentar();
        ASSERT_EQ(Ficha(), nullptr);
        Conferir(1);

        Lancar(QStringLiteral("7*1"));
        Conferir(2);
        delete fPedido.Tela()->SubWindow();
        Assentar();
    }
}

TEST_F(fchVendasTest, CtrlShift3OffersTheCommissionOfTheCustomersAccountant)
{
    Pedido(false);
    TfchVendas *ficha = NovoItem(0);
    ASSERT_NE(ficha, nullptr);
    Ctrl3(ficha->edtQtde);
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Selecione um cliente para usar a comissão 3.")});
    EXPECT_FALSE(ficha->edtComissao3->isVisible());
    Sair(ficha);
    delete fPedido.Tela()->SubWindow();
    Assentar();

    Venda().NewVenda();
    Pedido();
    ficha = NovoItem(0);
    ASSERT_NE(ficha, nullptr);
    // The key of the 3 as another keyboard layout names it under Shift.
    Ctrl3(ficha->edtQtde, Qt::Key_NumberSign, 12);
    EXPECT_TRUE(ficha->edtComissao3->isVisible());
    EXPECT_EQ(ficha->edtContador->text(), QStringLiteral("CONTADOR JOÃO"));
    EXPECT_EQ(QApplication::focusWidget(), ficha->edtComissao3);
    EXPECT_EQ(ficha->fItem->VComissao3, Currency::fromInt(12));
    ficha->DBGridEx1->setFocus();
    EXPECT_EQ(ficha->edtComissao3->text(), QStringLiteral("12,000"));
    EXPECT_EQ(ficha->edtTotal->text(), QStringLiteral("22,000"));
    // Ctrl+Shift+3 again keeps what the box holds.
    Preencher(ficha, ficha->edtComissao3, QStringLiteral("5"));
    Ctrl3(ficha->edtQtde);
    EXPECT_EQ(ficha->fItem->VComissao3, Currency::fromInt(5));
}

TEST_F(fchVendasTest, SaveChecksTheLineAddsItAndOffersTheNextOne)
{
    Pedido();
    TfchVendas *ficha = NovoItem(6);  // Camiseta, with variants
    ASSERT_NE(ficha, nullptr);
    EXPECT_TRUE(ficha->btnGrade->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), ficha->btnGrade);
    Teclar(ficha, Qt::Key_Return);
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Selecione uma grade para este produto.")});
    EscolherNaLista(1);  // by name: M, P
    emit ficha->btnGrade->OnButtonClick();
    Assentar();
    EXPECT_EQ(ficha->btnGrade->text(), QStringLiteral("[71] P"));
    Preencher(ficha, ficha->edtQtde, QStringLiteral("0"));
    Teclar(ficha, Qt::Key_Return);
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("A quantidade deve ser maior que zero.")});
    EXPECT_EQ(QApplication::focusWidget(), ficha->edtQtde);
    Digitar(ficha->edtQtde, QStringLiteral("2"));

    // Saved: the product list again for the next line; cancelled, the form closes.
    EscolherNaLista(-1);
    Teclar(ficha, Qt::Key_Return);
    Assentar();
    EXPECT_EQ(Ficha(), nullptr);
    ASSERT_EQ(Linhas(), QStringList{"7x2"});
    EXPECT_EQ(V().Itens[0]->Nome, QStringLiteral("Camiseta - P"));
    EXPECT_EQ(V().Itens[0]->IdGrade, 71);
    EXPECT_EQ(fPedido.LinhasNaGrade(), 1);
    EXPECT_EQ(fPedido.Texto("edtTotal"), QStringLiteral("60,00"));
    EXPECT_EQ(fPedido.Foco(), QStringLiteral("BtnAdd"));

    // Editing the line works on a copy until it is saved.
    fPedido.Atalho(Qt::Key_F2);
    Assentar();
    ficha = Ficha();
    ASSERT_NE(ficha, nullptr);
    Preencher(ficha, ficha->edtQtde, QStringLiteral("3"));
    EXPECT_EQ(V().Itens[0]->Qtde, Currency::fromInt(2));
    EscolherNaLista(-1);
    Teclar(ficha, Qt::Key_Return);
    Assentar();
    EXPECT_EQ(Linhas(), QStringList{"7x3"});
    EXPECT_EQ(fPedido.Texto("edtTotal"), QStringLiteral("90,00"));
}

TEST_F(fchVendasTest, WithoutTheRightsThePriceCannotBeTypedNorTheLineSaved)
{
    EntrarSemDireitos({QStringLiteral("fchVendas.BtnOk")});
    Pedido();
    TfchVendas *ficha = NovoItem(0);
    ASSERT_NE(ficha, nullptr);
    EXPECT_FALSE(ficha->dbeValUn->isEnabled());
    EXPECT_TRUE(ficha->BtnOk->isEnabled());
    Sair(ficha);

    EntrarSemDireitos({QStringLiteral("fchVendas.dbeValUn")});
    ficha = NovoItem(0);
    ASSERT_NE(ficha, nullptr);
    EXPECT_TRUE(ficha->dbeValUn->isEnabled());
    EXPECT_FALSE(ficha->BtnOk->isEnabled());
    EXPECT_FALSE(AbreModal([ficha] { Teclar(ficha, Qt::Key_Return); }));
    EXPECT_TRUE(Linhas().isEmpty());
}

TEST_F(fchVendasTest, AnOrderThatIsNeitherOpenNorReservedTakesNoLine)
{
    PedidoGravado(QStringLiteral("NOR"), QStringLiteral("P"));
    fPedido = AbrirPedido(false);
    TfchVendas *ficha = NovoItem(0);
    ASSERT_NE(ficha, nullptr);  // the order form's own check passes: nothing changed
    Teclar(ficha, Qt::Key_Return);
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Esta venda foi alterada em outro computador, portanto, operação será cancelada.")});
    EXPECT_EQ(Ficha(), ficha);
    EXPECT_EQ(Linhas().size(), 2);
}
