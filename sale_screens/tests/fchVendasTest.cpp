#include "platform/ui/tests/Disposicao.h"
#include "PaginaFichaItem.h"
#include "PaginaPedido.h"
#include "TelasVendaFixture.h"

#include "data/ItemVendaDto.h"
#include "data/VendaDto.h"
#include "foundation/DM1.h"
#include "foundation/forms/EditNumericEx.h"
#include "foundation/forms/MDI.h"
#include "platform/ui/MdiParentForm.h"
#include "platform/ui/tests/Controle.h"
#include "platform/ui/tests/OrdemTab.h"
#include "platform/ui/tests/Typing.h"
#include "sale_screens/fchVendas.h"
#include "sale_screens/fmdVendas.h"
#include "sales/tests/VendaTestes.h"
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
    TfmdVendas *Pedido(bool comCliente = true)
    {
        if (comCliente) Config("vendas", "clienteVendaBalcaoPadrao", "[2] Maria Cliente");
        fPedido = AbrirPedido();
        return fPedido;
    }
    TPaginaFichaItem Pagina() const { return TPaginaFichaItem(Ficha()); }
    // "Adicionar" with the product of that row of the product list.
    TPaginaFichaItem NovoItem(int linha)
    {
        EscolherNaLista(linha);
        PaginaPedido().Atalho(Qt::Key_Insert);
        Assentar();
        return Pagina();
    }
    // Types into a box and leaves it.
    static void Preencher(const TPaginaFichaItem &ficha, const char *caixa, const QString &texto)
    {
        ficha.Preencher(QLatin1String(caixa), texto);
        Assentar();
    }
    // Enter: "Salvar", then the product search for the next line, cancelled.
    void Salvar(const TPaginaFichaItem &ficha)
    {
        EscolherNaLista(-1);
        ficha.Tecla(Qt::Key_Return);
        Assentar();
    }
    // Leaves the item form without saving.
    void Sair(const TPaginaFichaItem &ficha)
    {
        fDialogos.QueueAnswer(mrYes);
        ficha.Clicar(QStringLiteral("BtnCancel"));
        Assentar();
        EXPECT_EQ(Ficha(), nullptr);
    }
    TVendaDto &V() { return Arranjo(Venda()); }
    TPaginaPedido PaginaPedido() const { return TPaginaPedido(fPedido); }

    TfmdVendas *fPedido = nullptr;
};

}  // namespace

TEST_F(fchVendasTest, AProductSoldByTheUnitTakesWholeQuantitiesOnly)
{
    Pedido();
    // No product yet: keys in the quantity are ignored, and so is a paste.
    TPaginaFichaItem ficha = NovoItem(-1);
    ASSERT_TRUE(ficha);
    EXPECT_EQ(Ficha()->windowTitle(), QStringLiteral("Ficha de Item"));
    EXPECT_EQ(Ficha()->NomeForm(), QStringLiteral("fchVendas"));
    EXPECT_EQ(Controle<TUAControls>(Ficha(), "UAControls1")->GroupName(), QStringLiteral("Vendas"));
    ficha.Digitar(QStringLiteral("edtQtde"), QStringLiteral("5"));
    EXPECT_EQ(ficha.Texto("edtQtde"), QStringLiteral("0"));
    ficha.Colar(QStringLiteral("edtQtde"), QStringLiteral("5"));
    EXPECT_EQ(ficha.Texto("edtQtde"), QStringLiteral("0"));
    EXPECT_EQ(Mensagens(), QStringList{});
    Sair(ficha);

    ficha = NovoItem(0);  // Martelo, UN
    ASSERT_TRUE(ficha);
    EXPECT_EQ(TPagina::Foco(), QStringLiteral("edtQtde"));
    EXPECT_EQ(ficha.Valor("edtQtde"), Currency::fromInt(1));
    EXPECT_EQ(ficha.Texto("dbeValUn"), QStringLiteral("10,000"));
    Preencher(ficha, "edtQtde", QStringLiteral("1,5-.3"));
    EXPECT_EQ(ficha.Valor("edtQtde"), Currency::fromInt(153));
    // A fraction pasted is refused whole, by either way of pasting, rather than become 15.
    const QString inteiros = QStringLiteral("Este campo aceita apenas números inteiros positivos, até 999.999,999.");
    for (const TColagem via : {TColagem::CtrlV, TColagem::Menu}) {
        ficha.Colar(QStringLiteral("edtQtde"), QStringLiteral("1,5"), via);
        Assentar();
        EXPECT_EQ(ficha.Valor("edtQtde"), Currency::fromInt(153));
        EXPECT_EQ(Mensagens(), QStringList{inteiros});
    }
    ficha.Colar(QStringLiteral("edtQtde"), QStringLiteral(" 3 "), TColagem::Menu);
    Assentar();
    EXPECT_EQ(ficha.Valor("edtQtde"), Currency::fromInt(3));
    EXPECT_EQ(ficha.Texto("edtTotal"), QStringLiteral("30,000"));
    Sair(ficha);

    ficha = NovoItem(1);  // Areia, KG
    ASSERT_TRUE(ficha);
    Preencher(ficha, "edtQtde", QStringLiteral("1,250"));
    EXPECT_EQ(ficha.Valor("edtQtde"), Moeda("1.25"));
    EXPECT_EQ(ficha.Texto("edtTotal"), QStringLiteral("3,750"));
    ficha.Colar(QStringLiteral("edtQtde"), QStringLiteral("1,5"), TColagem::Menu);
    Assentar();
    EXPECT_EQ(ficha.Valor("edtQtde"), Moeda("1.5"));
    EXPECT_EQ(Mensagens(), QStringList{});
    Sair(ficha);
    EXPECT_TRUE(Linhas().isEmpty());
}

TEST_F(fchVendasTest, ALowerUnitPriceNeedsTheSupervisorAHigherOneDoesNot)
{
    Pedido();
    TPaginaFichaItem ficha = NovoItem(0);
    ASSERT_TRUE(ficha);
    fDialogos.QueueInput(std::nullopt);
    Preencher(ficha, "dbeValUn", QStringLiteral("9,5"));
    EXPECT_EQ(fDialogos.shownInputs.size(), 1);
    EXPECT_EQ(fDialogos.shownInputs.value(0).caption.left(13), QStringLiteral("Ficha de Item"));
    EXPECT_TRUE(Mensagens().isEmpty()) << "a box given up is no wrong password";
    EXPECT_EQ(ficha.Valor("dbeValUn"), Currency::fromInt(10));
    EXPECT_EQ(ficha.Texto("dbeValUn"), QStringLiteral("10,000"));

    Preencher(ficha, "dbeValUn", QStringLiteral("10,5"));
    EXPECT_EQ(fDialogos.shownInputs.size(), 1);
    EXPECT_EQ(ficha.Valor("dbeValUn"), Moeda("10.5"));

    fDialogos.QueueInput(QStringLiteral("2468"));
    Preencher(ficha, "dbeValUn", QStringLiteral("9"));
    EXPECT_EQ(ficha.Valor("dbeValUn"), Currency::fromInt(9));
    Preencher(ficha, "dbeValUn", QStringLiteral("9,5"));  // within the release
    EXPECT_EQ(fDialogos.shownInputs.size(), 2);
    EXPECT_EQ(ficha.Valor("dbeValUn"), Moeda("9.5"));
    EXPECT_TRUE(Mensagens().isEmpty());
    // A release for 9,00 does not cover 8,00: asked again, and refused the product's price comes back.
    fDialogos.QueueInput(std::nullopt);
    Preencher(ficha, "dbeValUn", QStringLiteral("8"));
    EXPECT_EQ(fDialogos.shownInputs.size(), 3);
    EXPECT_TRUE(Mensagens().isEmpty()) << "a box given up is no wrong password";
    EXPECT_EQ(ficha.Valor("dbeValUn"), Currency::fromInt(10));
    Salvar(ficha);
    ASSERT_EQ(Linhas(), QStringList{"1x1"});
    EXPECT_EQ(V().Itens[0]->ValUn, Currency::fromInt(10));
}

TEST_F(fchVendasTest, AReleaseHoldsForTheProductItWasGivenForAndAnotherProductAsksAgain)
{
    Config("InfoGeral", "TipoDesconto", "1");
    Pedido();
    TPaginaFichaItem ficha = NovoItem(0);  // Martelo, 10,00
    ASSERT_TRUE(ficha);
    // Released by the supervisor's login password (his sector releases discounts), which stays.
    fDialogos.QueueInput(QStringLiteral("caixa#2024x"));
    Preencher(ficha, "dbeValUn", QStringLiteral("9"));
    fDialogos.QueueInput(QStringLiteral("caixa#2024x"));
    Preencher(ficha, "edtpDesconto", QStringLiteral("8"));  // above the plan's 5 %
    EXPECT_EQ(ficha.Valor("dbeValUn"), Currency::fromInt(9));
    EXPECT_EQ(ficha.Valor("edtpDesconto"), Currency::fromInt(8));
    ASSERT_EQ(fDialogos.shownInputs.size(), 2);
    EXPECT_TRUE(Mensagens().isEmpty());
    // The release covers the 0,72 it was given for: a quantity that takes the discount to 1,44 asks
    // again, and refused the plan's 5 % stays.
    fDialogos.QueueInput(std::nullopt);
    Preencher(ficha, "edtQtde", QStringLiteral("2"));
    EXPECT_EQ(fDialogos.shownInputs.size(), 3);
    EXPECT_TRUE(Mensagens().isEmpty()) << "a box given up is no wrong password";
    EXPECT_EQ(ficha.Valor("edtpDesconto"), Currency::fromInt(5));
    EXPECT_EQ(ficha.Valor("edtvDesconto"), Moeda("0.9"));
    fDialogos.shownInputs.clear();

    // Another product picked into the same line: Martelo de borracha, 12,00.
    EscolherNaLista(0, QStringLiteral("borracha"));
    ficha.EscolherProduto();
    Assentar();
    ASSERT_EQ(ficha.IdProduto(), 9);
    EXPECT_EQ(ficha.Texto("dbeValUn"), QStringLiteral("12,000"));
    fDialogos.QueueInput(std::nullopt);
    Preencher(ficha, "dbeValUn", QStringLiteral("1"));
    EXPECT_EQ(fDialogos.shownInputs.size(), 1) << "the price released for the other product asks again";
    EXPECT_TRUE(Mensagens().isEmpty()) << "a box given up is no wrong password";
    EXPECT_EQ(ficha.Valor("dbeValUn"), Currency::fromInt(12));
    fDialogos.QueueInput(std::nullopt);
    Preencher(ficha, "edtpDesconto", QStringLiteral("8"));
    EXPECT_EQ(fDialogos.shownInputs.size(), 2) << "so does a discount above the plan";
    EXPECT_TRUE(Mensagens().isEmpty()) << "a box given up is no wrong password";
    EXPECT_EQ(ficha.Valor("edtpDesconto"), Currency::fromInt(5));
    Sair(ficha);
    EXPECT_TRUE(Linhas().isEmpty());
}

TEST_F(fchVendasTest, InTheTierModeThePriceFollowsTheQuantityAndCannotBeTyped)
{
    Config("InfoGeral", "ModoVenda", "2");
    Db().Exec("INSERT INTO tabela_precos (idTabelaPreco, nome, descricao, status) VALUES (2, 'Atacado 10', 'Obras', 'A')");
    Db().Exec("INSERT INTO precos (idProduto, idTabelaPreco, valVenda, qtde) VALUES (1, 2, 9, 10)");
    Pedido();
    TPaginaFichaItem ficha = NovoItem(0);
    ASSERT_TRUE(ficha);
    EXPECT_EQ(ficha.Valor("dbeValUn"), Currency::fromInt(10));
    Preencher(ficha, "edtQtde", QStringLiteral("12"));
    EXPECT_EQ(ficha.Valor("dbeValUn"), Currency::fromInt(9));
    Preencher(ficha, "dbeValUn", QStringLiteral("8"));
    EXPECT_EQ(ficha.Texto("dbeValUn"), QStringLiteral("9,000"));
    EXPECT_EQ(ficha.Valor("dbeValUn"), Currency::fromInt(9));
    EXPECT_TRUE(fDialogos.shownInputs.isEmpty());
    Preencher(ficha, "edtQtde", QStringLiteral("3"));
    EXPECT_EQ(ficha.Valor("dbeValUn"), Currency::fromInt(10));
    Preencher(ficha, "edtQtde", QStringLiteral("10"));
    Salvar(ficha);
    ASSERT_EQ(Linhas(), QStringList{"1x10"});
    EXPECT_EQ(V().Itens[0]->ValUn, Currency::fromInt(9));
    EXPECT_EQ(V().Itens[0]->IdTabelaPreco, 2);
}

TEST_F(fchVendasTest, AnAreaIsPiecesTimesHeightTimesWidth)
{
    Pedido();
    TPaginaFichaItem ficha = NovoItem(7);  // Vidro, M2
    ASSERT_TRUE(ficha);
    EXPECT_TRUE(ficha.Visivel("edtQtdeM2"));
    EXPECT_EQ(TPagina::Foco(), QStringLiteral("edtQtdeM2"));
    Preencher(ficha, "edtQtdeM2", QStringLiteral("2"));
    Preencher(ficha, "edtAlturaM2", QStringLiteral("1,5"));
    ficha.Digitar(QStringLiteral("edtLarguraM2"), QStringLiteral("3"));
    ficha.Tecla(Qt::Key_Tab);
    Assentar();
    EXPECT_EQ(ficha.Valor("edtQtde"), Currency::fromInt(9));
    EXPECT_EQ(TPagina::Foco(), QStringLiteral("edtQtde"));  // the width's exit goes on to the quantity
    EXPECT_EQ(ficha.Valor("edtQtdeM2"), Currency::fromInt(2));
    EXPECT_EQ(ficha.Valor("edtAlturaM2"), Moeda("1.5"));
    EXPECT_EQ(ficha.Valor("edtLarguraM2"), Currency::fromInt(3));
    EXPECT_EQ(ficha.Texto("edtTotal"), QStringLiteral("360,000"));
    // The whole product is rounded once to four places, half to even: 1 x 0,025 x 0,01 is 0,00025.
    Preencher(ficha, "edtQtdeM2", QStringLiteral("1"));
    Preencher(ficha, "edtAlturaM2", QStringLiteral("0,025"));
    Preencher(ficha, "edtLarguraM2", QStringLiteral("0,01"));
    EXPECT_EQ(ficha.Valor("edtQtde"), Currency::fromRaw(2));

    ficha.Focar(QStringLiteral("edtQtde"));
    Sair(ficha);
    ficha = NovoItem(0);
    ASSERT_TRUE(ficha);
    EXPECT_FALSE(ficha.Visivel("edtQtdeM2"));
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
        const char *pDesconto, *vDesconto, *pAcrescimo, *total;
        QStringList mensagens;
    };
    for (const Caso &c : {
             Caso{"a discount within the plan", nullptr, "pD", "4", "10", std::nullopt, "4", "4", "0", "96,000", {}},
             Caso{"a surcharge value", nullptr, "vA", "7,5", "10", std::nullopt, "0", "0", "7.5", "107,500", {}},
             Caso{"a discount refused against a surcharge", "pA", "pD", "10", "10", std::nullopt, "0", "0", "5", "105,000", {}},
             Caso{"a discount value cut to the subtotal", nullptr, "vD", "150", "10", QStringLiteral("caixa#2024x"), "100", "100", "0", "0,000", {}},
             Caso{"0,01 of 40,00 is 0,025 %: rounded once to two places, the 5 kept off an even digit", nullptr, "vD", "0,01", "4",
                  std::nullopt, "0.02", "0.01", "0", "39,990", {}},
             Caso{"above the plan's maximum, refused: the maximum", nullptr, "pD", "8", "10", QStringLiteral("0000"), "5", "5",
                  "0", "95,000", {QStringLiteral("Senha errada.")}},
             Caso{"no subtotal", nullptr, "pD", "3", "0", std::nullopt, "0", "0", "0", "0,000",
                  {QStringLiteral("O valor principal deve ser maior que ZERO.")}},
         }) {
        SCOPED_TRACE(c.regra);
        Venda().NewVenda();
        Pedido();
        TPaginaFichaItem ficha = NovoItem(0);
        ASSERT_TRUE(ficha);
        EXPECT_FALSE(ficha.Numero(QStringLiteral("edtpDesconto"))->ReadOnlyEx());
        const auto caixa = [](const char *nome) {
            const QString n = QString::fromLatin1(nome);
            return n == "pD" ? "edtpDesconto" : n == "vD" ? "edtvDesconto" : n == "pA" ? "edtpAcrescimo" : "edtvAcrescimo";
        };
        Preencher(ficha, "edtQtde", QString::fromLatin1(c.quantidade));
        if (c.antes) Preencher(ficha, caixa(c.antes), QStringLiteral("5"));
        // The supervisor's login password releases and stays; a wrong one refuses.
        if (c.senha) fDialogos.QueueInput(*c.senha);
        Preencher(ficha, caixa(c.caixa), QString::fromLatin1(c.digitado));
        EXPECT_EQ(fDialogos.shownInputs.size(), c.senha ? 1 : 0);
        fDialogos.shownInputs.clear();
        EXPECT_EQ(ficha.Valor("edtpDesconto"), Moeda(c.pDesconto));
        EXPECT_EQ(ficha.Valor("edtvDesconto"), Moeda(c.vDesconto));
        EXPECT_EQ(ficha.Valor("edtpAcrescimo"), Moeda(c.pAcrescimo));
        EXPECT_EQ(ficha.Texto("edtTotal"), QString::fromLatin1(c.total));
        EXPECT_EQ(Mensagens(), c.mensagens);
        Sair(ficha);
        delete fPedido->SubWindow();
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
    EXPECT_EQ(PaginaPedido().LinhasNaGrade(), 2);
    EXPECT_EQ(PaginaPedido().Texto("edtTotal"), QStringLiteral("132,00"));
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
        for (const QString &l : c.lancamentos) PaginaPedido().Lancar(l);
        PaginaPedido().Preencher("edtpDesconto", QString::fromLatin1(c.pDesconto));
        Assentar();

        fDialogos.QueueInput(QStringLiteral("1"));  // one kit
        NovoItem(3);
        EXPECT_EQ(Ficha(), nullptr);
        QStringList partes;
        for (const TItemVendaDto *i : V().Itens) partes << i->VDesRateio.toString();
        EXPECT_EQ(partes, c.partes);
        EXPECT_EQ(V().GetPDescontoTotal().toString(), QString::fromLatin1(c.pTotal));
        EXPECT_EQ(PaginaPedido().Texto("edtTotal"), QString::fromLatin1(c.total));
        delete fPedido->SubWindow();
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
        const auto Lancar = [&](const QString &texto) {
            PaginaPedido().Lancar(texto);
            Assentar();
        };
        const auto Conferir = [&](int passo) {
            SCOPED_TRACE(passo);
            EXPECT_EQ(PaginaPedido().Texto(percentual), QStringLiteral("12,345"));
            EXPECT_EQ((c.desconto ? V().GetVDescontoTotal() : V().GetVAcrescimoTotal()).toString(), c.valores[passo]);
            EXPECT_EQ((c.desconto ? V().GetVAcrescimoTotal() : V().GetVDescontoTotal()), Currency());
            EXPECT_EQ(PaginaPedido().Texto("edtTotal"), c.totais[passo]);
        };
        Lancar(QStringLiteral("20*1"));
        PaginaPedido().Preencher(percentual, QStringLiteral("12,345"));
        Assentar();

        fDialogos.QueueInput(QStringLiteral("1"));  // one kit
        NovoItem(3);
        Conferir(0);

        TPaginaFichaItem ficha = NovoItem(0);  // Martelo
        ASSERT_TRUE(ficha);
        Preencher(ficha, "edtQtde", QStringLiteral("30"));
        EscolherNaLista(-1);
        ficha.Tecla(Qt::Key_Return);
        Assentar();
        ASSERT_EQ(Ficha(), nullptr);
        Conferir(1);

        Lancar(QStringLiteral("7*1"));
        Conferir(2);
        delete fPedido->SubWindow();
        Assentar();
    }
}

TEST_F(fchVendasTest, CtrlShift3OffersTheCommissionOfTheCustomersAccountant)
{
    Pedido(false);
    TPaginaFichaItem ficha = NovoItem(0);
    ASSERT_TRUE(ficha);
    ficha.Focar(QStringLiteral("edtQtde"));
    ficha.CtrlShift(Qt::Key_3);
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Selecione um cliente para usar a comissão 3.")});
    EXPECT_FALSE(ficha.Visivel("edtComissao3"));
    Sair(ficha);
    delete fPedido->SubWindow();
    Assentar();

    Venda().NewVenda();
    Pedido();
    ficha = NovoItem(0);
    ASSERT_TRUE(ficha);
    // The key of the 3 as another keyboard layout names it under Shift.
    ficha.Focar(QStringLiteral("edtQtde"));
    ficha.CtrlShift(Qt::Key_NumberSign, 12);
    EXPECT_TRUE(ficha.Visivel("edtComissao3"));
    EXPECT_EQ(ficha.Texto("edtContador"), QStringLiteral("CONTADOR JOÃO"));
    EXPECT_EQ(TPagina::Foco(), QStringLiteral("edtComissao3"));
    EXPECT_EQ(ficha.Valor("edtComissao3"), Currency::fromInt(12));
    ficha.Focar(QStringLiteral("DBGridEx1"));
    EXPECT_EQ(ficha.Texto("edtComissao3"), QStringLiteral("12,000"));
    EXPECT_EQ(ficha.Texto("edtTotal"), QStringLiteral("22,000"));
    // Ctrl+Shift+3 again keeps what the box holds.
    Preencher(ficha, "edtComissao3", QStringLiteral("5"));
    ficha.Focar(QStringLiteral("edtQtde"));
    ficha.CtrlShift(Qt::Key_3);
    EXPECT_EQ(ficha.Valor("edtComissao3"), Currency::fromInt(5));
}

TEST_F(fchVendasTest, SaveChecksTheLineAddsItAndOffersTheNextOne)
{
    Pedido();
    TPaginaFichaItem ficha = NovoItem(6);  // Camiseta, with variants
    ASSERT_TRUE(ficha);
    EXPECT_TRUE(ficha.Visivel("btnGrade"));
    EXPECT_EQ(TPagina::Foco(), QStringLiteral("btnGrade"));
    ficha.Tecla(Qt::Key_Return);
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Selecione uma grade para este produto.")});
    EscolherNaLista(1);  // by name: M, P
    ficha.EscolherGrade();
    Assentar();
    EXPECT_EQ(ficha.Texto("btnGrade"), QStringLiteral("[71] P"));
    Preencher(ficha, "edtQtde", QStringLiteral("0"));
    ficha.Tecla(Qt::Key_Return);
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("A quantidade deve ser maior que zero.")});
    EXPECT_EQ(TPagina::Foco(), QStringLiteral("edtQtde"));
    ficha.Digitar(QStringLiteral("edtQtde"), QStringLiteral("2"));

    // Saved: the product list again for the next line; cancelled, the form closes.
    EscolherNaLista(-1);
    ficha.Tecla(Qt::Key_Return);
    Assentar();
    EXPECT_EQ(Ficha(), nullptr);
    ASSERT_EQ(Linhas(), QStringList{"7x2"});
    EXPECT_EQ(V().Itens[0]->Nome, QStringLiteral("Camiseta - P"));
    EXPECT_EQ(V().Itens[0]->IdGrade, 71);
    EXPECT_EQ(PaginaPedido().LinhasNaGrade(), 1);
    EXPECT_EQ(PaginaPedido().Texto("edtTotal"), QStringLiteral("60,00"));
    EXPECT_EQ(PaginaPedido().Foco(), QStringLiteral("BtnAdd"));

    // Editing the line works on a copy until it is saved.
    PaginaPedido().Atalho(Qt::Key_F2);
    Assentar();
    ficha = Pagina();
    ASSERT_TRUE(ficha);
    Preencher(ficha, "edtQtde", QStringLiteral("3"));
    EXPECT_EQ(V().Itens[0]->Qtde, Currency::fromInt(2));
    EscolherNaLista(-1);
    ficha.Tecla(Qt::Key_Return);
    Assentar();
    EXPECT_EQ(Linhas(), QStringList{"7x3"});
    EXPECT_EQ(PaginaPedido().Texto("edtTotal"), QStringLiteral("90,00"));
}

TEST_F(fchVendasTest, WithoutTheRightsThePriceCannotBeTypedNorTheLineSaved)
{
    EntrarSemDireitos({QStringLiteral("fchVendas.BtnOk")});
    Pedido();
    TPaginaFichaItem ficha = NovoItem(0);
    ASSERT_TRUE(ficha);
    EXPECT_FALSE(ficha.Habilitado("dbeValUn"));
    EXPECT_TRUE(ficha.Habilitado("BtnOk"));
    Sair(ficha);

    EntrarSemDireitos({QStringLiteral("fchVendas.dbeValUn")});
    ficha = NovoItem(0);
    ASSERT_TRUE(ficha);
    EXPECT_TRUE(ficha.Habilitado("dbeValUn"));
    EXPECT_FALSE(ficha.Habilitado("BtnOk"));
    EXPECT_FALSE(AbreModal([&ficha] { ficha.Tecla(Qt::Key_Return); }));
    EXPECT_TRUE(Linhas().isEmpty());
}

TEST_F(fchVendasTest, AnOrderThatIsNeitherOpenNorReservedTakesNoLine)
{
    PedidoGravado(QStringLiteral("NOR"), QStringLiteral("P"));
    fPedido = AbrirPedido(false);
    TPaginaFichaItem ficha = NovoItem(0);
    ASSERT_TRUE(ficha);  // the order form's own check passes: nothing changed
    ficha.Tecla(Qt::Key_Return);
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Esta venda foi alterada em outro computador, portanto, operação será cancelada.")});
    EXPECT_EQ(Ficha(), ficha.Janela());
    EXPECT_EQ(Linhas().size(), 2);
}

TEST_F(fchVendasTest, TabVisitsTheBoxesInTheOrderOfTheScreen)
{
    Config("InfoGeral", "TipoDesconto", "1");
    Pedido();
    TPaginaFichaItem ficha = NovoItem(0);
    ASSERT_TRUE(ficha);
    QStringList visitados{TPagina::Foco()};
    for (int n = 0; n < 20 && (visitados.size() == 1 || visitados.last() != visitados.first()); ++n) {
        ficha.Tecla(Qt::Key_Tab);
        Assentar();
        visitados << TPagina::Foco();
    }
    EXPECT_EQ(visitados, (QStringList{"edtQtde", "dbeValUn", "edtBrutoUnit", "edtLiquidoUnit", "edtpDesconto", "edtvDesconto", "edtpAcrescimo",
                                      "edtvAcrescimo", "BtnOk", "BtnCancel", "edtProduto", "edtQtde"}));
}

// Every box of the item form where the operator knows it, under its caption, the cost, variant,
// area and commission rows hidden as they start; and the named controls Tab reaches, in their order.
TEST_F(fchVendasTest, EveryBoxKeepsItsPlaceItsCaptionAndItsTurnOfTab)
{
    Pedido();
    TPaginaFichaItem ficha = NovoItem(0);
    ASSERT_TRUE(ficha);
    Assentar();
    EXPECT_EQ(OrdemDoTab(ficha.Janela()), (std::vector<std::string>{"edtProduto", "btnGrade", "edtQtde", "dbeValUn", "edtBrutoUnit",
                                                                  "edtLiquidoUnit", "edtQtdeM2", "edtAlturaM2", "edtLarguraM2",
                                                                  "edtComissao3", "BtnOk", "BtnCancel"}));
    EXPECT_EQ(Disposicao(ficha.Janela(), {"edtIdItem", "edtProduto", "btnGrade", "edtQtde", "dbeValUn", "edtValCusto", "edtBrutoUnit",
                                          "edtLiquidoUnit", "edtBrutoTotal", "edtLiquidoTotal", "edtpDesconto", "edtvDesconto",
                                          "edtpAcrescimo", "edtvAcrescimo", "edtQtdeM2", "edtAlturaM2", "edtLarguraM2", "edtComissao3",
                                          "edtContador", "edtTotal", "Imagem", "gbUltimasCompras", "BtnOk", "BtnCancel"}),
              "janela 1358x712\n"
              "edtIdItem 93,9 306x22\n"
              "  \"Registro N°\" 9,9 78x22\n"
              "edtProduto 93,37 1030x22\n"
              "  \"Produto\" 9,37 78x22\n"
              "btnGrade oculto\n"
              "  \"Grade\" oculto\n"
              "edtQtde 93,65 306x22\n"
              "  \"Quantidade\" 9,65 78x22\n"
              "dbeValUn 498,65 307x22\n"
              "  \"Valor Un\" 405,65 87x22\n"
              "edtValCusto oculto\n"
              "  \"Valor Custo\" oculto\n"
              "edtBrutoUnit 93,93 306x22\n"
              "  \"P. Bruto Unit\" 9,93 78x22\n"
              "edtLiquidoUnit 498,93 307x22\n"
              "  \"P. Líquido Unit\" 405,93 87x22\n"
              "edtBrutoTotal 93,121 306x22\n"
              "  \"P Bruto Total\" 9,121 78x22\n"
              "edtLiquidoTotal 498,121 307x22\n"
              "  \"P Líquido Total\" 405,121 87x22\n"
              "edtpDesconto 93,149 306x22\n"
              "  \"Desconto %\" 9,149 78x22\n"
              "edtvDesconto 498,149 307x22\n"
              "  \"Desconto $\" 405,149 87x22\n"
              "edtpAcrescimo 93,177 306x22\n"
              "  \"Acréscimo %\" 9,177 78x22\n"
              "edtvAcrescimo 498,177 307x22\n"
              "  \"Acréscimo $\" 405,177 87x22\n"
              "edtQtdeM2 oculto\n"
              "  \"Quantidade X\" oculto\n"
              "edtAlturaM2 oculto\n"
              "  \"Altura X\" oculto\n"
              "edtLarguraM2 oculto\n"
              "  \"Largura\" oculto\n"
              "edtComissao3 oculto\n"
              "  \"Comissão 3\" oculto\n"
              "edtContador oculto\n"
              "  \"Contador\" oculto\n"
              "edtTotal 93,205 306x30\n"
              "  \"Total\" 9,205 78x30\n"
              "Imagem 1129,9 220x220\n"
              "gbUltimasCompras 9,261 1340x412\n"
              "BtnOk 1143,679 100x24\n"
              "BtnCancel 1249,679 100x24\n");
    Sair(ficha);
}

// A line picked is the operator's work: a close other than "Cancelar" (the order form's, a
// log-off's) asks as "Cancelar" does, and No keeps the line and the order; an untouched line asks
// nothing.
TEST_F(fchVendasTest, ALinePickedAsksBeforeAnyCloseAndAnUntouchedOneDoesNot)
{
    const QStringList sair{QStringLiteral("Deseja sair sem salvar as alterações?")};
    Pedido();
    TPaginaFichaItem ficha = NovoItem(-1);
    ASSERT_TRUE(ficha);
    Ficha()->Close();
    Assentar();
    EXPECT_TRUE(Perguntas().isEmpty());
    EXPECT_EQ(Ficha(), nullptr);

    ficha = NovoItem(0);
    ASSERT_TRUE(ficha);
    ficha.Digitar(QStringLiteral("edtQtde"), QStringLiteral("3"));
    fDialogos.QueueAnswer(mrNo);
    Ficha()->Close();
    Assentar();
    EXPECT_EQ(Perguntas(), sair);
    ASSERT_NE(Ficha(), nullptr);
    EXPECT_EQ(ficha.Texto("edtQtde"), QStringLiteral("3"));

    fDialogos.QueueAnswer(mrNo);
    fPedido->Close();
    Assentar();
    EXPECT_EQ(Perguntas(), sair) << "the order form's close asks for the line first";
    EXPECT_NE(Ficha(), nullptr);
    ASSERT_NE(MDI().FindForm(QStringLiteral("TfmdVendas")), nullptr);

    fDialogos.QueueAnswer(mrYes);
    fDialogos.QueueAnswer(mrYes);
    fPedido->Close();
    Assentar();
    EXPECT_EQ(Perguntas(), (QStringList{sair[0], QStringLiteral("Deseja Cancelar a Operação")}));
    EXPECT_EQ(Ficha(), nullptr);
    EXPECT_EQ(MDI().FindForm(QStringLiteral("TfmdVendas")), nullptr);
    EXPECT_TRUE(Linhas().isEmpty());
}
