/*
 * Drives the sales list window through its own controls and compares what it lists, totals,
 * enables and opens with the orders in the test database. A test usually identifies a seller,
 * takes the page of controls, acts by key, click or filter, waits for the window to settle and
 * then compares. The counters and records fAberturasLista, fPedidos, fImpressoes and fDialogos are
 * shared with the fixture, so a test that counts builds sets the counter to zero just before the
 * counted action. A handler for a modal window must be given to WhenModal before the click that
 * opens it.
 */
#include "platform/ui/tests/Disposicao.h"
#include "ListaVendasFixture.h"
#include "PaginaPedido.h"

#include "data/VendaDto.h"
#include "foundation/BuscaEmSegundoPlano.h"
#include "foundation/DM1.h"
#include "foundation/tests/QtPrinters.h"
#include "foundation/forms/ComboBoxEx2.h"
#include "foundation/forms/DateEditEx.h"
#include "foundation/forms/EditEx.h"
#include "foundation/forms/EditNumericEx.h"
#include "foundation/forms/MDI.h"
#include "foundation/forms/MenuItemEx.h"
#include "foundation/forms/lstAuxiliar.h"
#include "foundation/forms/tests/PaginaAuxiliar.h"
#include "platform/db/Query.h"
#include "platform/values/Exception.h"
#include "platform/ui/GridTableView.h"
#include "platform/values/Exception.h"
#include "platform/ui/tests/MaiorBloqueio.h"
#include "platform/ui/tests/OrdemTab.h"
#include "platform/ui/tests/Typing.h"
#include "platform/ui/tests/WhenModal.h"
#include "platform/values/Exception.h"
#include "sale_screens/TelasVendas.h"
#include "foundation/forms/DBGridEx.h"
#include "sale_screens/ImpressaoVenda.h"
#include "sale_screens/lstVendas.h"
#include "sales/BuscaVendas.h"
#include "sales/Venda.h"
#include "shell/ModosAuxiliares.h"
#include "shell/Telas.h"
#include "shell/forms/Principal.h"
#include "users/UserAccess.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QWheelEvent>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QMdiArea>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A TPaginaLista holds pointers to the controls of one form. After a logoff or a reopening the
// list is another form, so a test must take Tela() again there and must not go on with the page it
// had.
class lstVendasTest : public ListaVendasTest {
protected:
    // The names of the list's controls that can be used now.
    QStringList Habilitados() const
    {
        const TPaginaLista l = Tela();
        QStringList nomes;
        // The order of this list is the order of the names returned, and Bloqueada and
        // Identificada are compared with it name by name. A control added here has to be added at
        // the same place in those two lists, or in neither if it is expected disabled.
        for (QWidget *w : std::initializer_list<QWidget *>{l.edtCodigo, l.cbTipo, l.cbSituacao, l.dpInicio, l.dpFim, l.edtCliente,
                                                           l.btnCliente, l.cxGrid1DBTableView1, l.BtnAdd, l.BtnEdit, l.BtnDelete,
                                                           l.BtnPrint, l.BtnLocalizar, l.btnEnvioEmail, l.btnEnvioWhatsapp, l.BtnOk})
            if (w->isEnabled()) nomes << w->objectName();
        return nomes;
    }
    static QStringList Titulos(const TGridTableView *v)
    {
        // Walks the header by visual position and maps each position to its logical column, so the
        // titles come from left to right as displayed, also when the columns stand in another
        // order than in the model. Hidden columns are left out.
        QStringList s;
        const QHeaderView *h = v->horizontalHeader();
        for (int visual = 0; visual < h->count(); ++visual)
            if (!h->isSectionHidden(h->logicalIndex(visual)))
                s << v->model()->headerData(h->logicalIndex(visual), Qt::Horizontal).toString();
        return s;
    }
    // A key pressed in the control that has the focus.
    static void Tecla(QWidget *controle, Qt::Key tecla)
    {
        // The focus moves first, so whatever the control left behind does on losing it has
        // happened before the key arrives. A test that needs the focus to stay in a box sends the
        // key with QTest::keyClick instead.
        controle->setFocus();
        QTest::keyClick(controle, tecla);
        Assentar();
    }
    // Waits until a change of the filters has been built.
    static void Atualizado(const TPaginaLista &l)
    {
        Assentar();
        // The filters start timeConsulta, and the list is built when it runs out. If no filter
        // changed, the timer is not running and the wait ends at once. A failed ASSERT here
        // returns from this helper only: the calling test is marked failed but goes on.
        ASSERT_TRUE(QTest::qWaitFor([&l] { return !l.timeConsulta->isActive(); }, 2000));
        Assentar();
    }
    // The row must be there before the list opens: the test that uses it calls Reabrir() straight
    // afterwards and works with the new form.
    void LiberarTodos() { Db().Exec(QStringLiteral("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('VENDAS', 'LIBERARTODOSVENDEDORES', 'True')")); }
};

// What can be used while no seller is identified: the box to identify one and the button to leave.
// The names stand in the order in which Habilitados() gives them.
const QStringList Bloqueada{"edtCodigo", "BtnOk"};
// What an identified seller can use. BtnDelete is missing on purpose of the comparison: it stays
// disabled for him too. Tests with fewer rights or without a seller copy this list and take names
// out, which keeps the order.
const QStringList Identificada{"edtCodigo", "cbTipo", "cbSituacao", "dpInicio", "dpFim", "edtCliente", "btnCliente", "cxGrid1DBTableView1",
                               "BtnAdd", "BtnEdit", "BtnPrint", "BtnLocalizar", "btnEnvioEmail", "btnEnvioWhatsapp", "BtnOk"};

TEST_F(lstVendasTest, AfterTheLoginTheMainWindowOpensTheLockedSalesList)
{
    // An ASSERT and not an EXPECT, because Tela() and the lines after it work on this form.
    ASSERT_NE(Lista(), nullptr);
    const TPaginaLista l = Tela();
    EXPECT_EQ(ClasseTela(TTela::ListaVendas), QStringLiteral("TlstVendas"));
    EXPECT_EQ(l.Lista->windowTitle(), QStringLiteral("Lista de Vendas"));
    EXPECT_TRUE(l.Lista->SubWindow()->isMaximized());
    EXPECT_EQ(Habilitados(), Bloqueada);
    // Closed is stronger than empty: no statement has been opened for the grid at all, and the
    // four totals stand at a plain 0,00 without the currency sign they carry once a seller is
    // identified.
    EXPECT_FALSE(DM().zqVendas.Active()) << "the grid is empty";
    EXPECT_EQ(Totais(), (QStringList{"0,00", "0,00", "0,00", "0,00"}));
    EXPECT_EQ(QApplication::focusWidget(), l.edtCodigo);
}

// Each item is selected in turn and the width the style leaves for the text is compared with the
// width of the text in the box's own font. So a longer item, another font or a wider arrow makes
// this fail, without any picture being compared.
TEST_F(lstVendasTest, TheTypeAndSituationBoxesShowTheirLongestItemWhole)
{
    Identificar(QStringLiteral("10"), QStringLiteral("ana#2024"));
    const TPaginaLista l = Tela();
    for (TComboBoxEx2 *c : {l.cbTipo, l.cbSituacao})
        for (int i = 0; i < c->count(); ++i) {
            c->SetItemIndex(i);
            Assentar();
            // initFrom() copies the box's rectangle, state and font metrics into the option.
            // subControlRect() then works out the text field from these, so the option must be
            // filled after the item was selected.
            QStyleOptionComboBox opcao;
            opcao.initFrom(c);
            opcao.currentText = c->currentText();
            const QRect texto = c->style()->subControlRect(QStyle::CC_ComboBox, &opcao, QStyle::SC_ComboBoxEditField, c);
            EXPECT_GE(texto.width(), c->fontMetrics().horizontalAdvance(c->currentText())) << c->currentText().toStdString();
        }
}

// The filter's boxes where the operator knows them, under their captions, and the named controls
// Tab reaches in their order once a seller has identified himself.
TEST_F(lstVendasTest, TheFiltersKeepTheirPlacesTheirCaptionsAndTheirTurnsOfTab)
{
    Identificar(QStringLiteral("10"), QStringLiteral("ana#2024"));
    const TPaginaLista l = Tela();
    Assentar();
    // The chain starts at the grid and its buttons and reaches the filters after BtnOk. BtnDelete
    // has its place in the chain although Habilitados() does not name it for this seller.
    EXPECT_EQ(OrdemDoTab(l.Lista), (std::vector<std::string>{"cxGrid1DBTableView1", "BtnAdd", "BtnEdit", "BtnDelete", "BtnPrint", "BtnLocalizar",
                                                             "BtnOk", "edtCodigo", "cbTipo", "cbSituacao", "dpInicio", "dpFim", "edtCliente",
                                                             "btnCliente", "btnEnvioEmail", "btnEnvioWhatsapp"}));
    // The places follow from margins of 9 and gaps of 6 pixels. For example cbTipo starts at 9 +
    // 144 + 6 = 159 and btnCliente at 704 + 129 + 6 = 839. The latter ends at 839 + 80 = 919, as
    // the grid does at 9 + 910, which leaves 9 of the 928.
    EXPECT_EQ(Disposicao(l.Lista, {"edtCodigo", "cbTipo", "cbSituacao", "dpInicio", "dpFim", "edtCliente", "btnCliente", "cxGrid1DBTableView1"}),
              "janela 928x726\n"
              "edtCodigo 9,29 144x22\n"
              "  \"Vendedor\" 9,9 144x14\n"
              "cbTipo 159,29 97x22\n"
              "  \"Tipo\" 159,9 97x14\n"
              "cbSituacao 262,29 93x22\n"
              "  \"Situação\" 262,9 93x14\n"
              "dpInicio 361,29 155x23\n"
              "dpFim 543,29 155x23\n"
              "edtCliente 704,29 129x22\n"
              "btnCliente 839,29 80x22\n"
              "cxGrid1DBTableView1 9,58 910x601\n");
    // The captions over the filters, by their texts (the period's and the customer's stand over
    // their panes).
    std::string rotulos;
    // The texts are the outer loop, so the lines come out in this order whatever order
    // findChildren() gives the labels in. A text that stands on two labels adds two lines and a
    // missing one adds none; both make the comparison fail.
    for (const char *texto : {"Vendedor", "Tipo", "Situação", "Período de:", " a ", "Cliente"})
        for (const QLabel *r : l.Lista->findChildren<QLabel *>())
            if (r->text() == QString::fromUtf8(texto)) {
                // Mapped to the form, since a label's own position counts from its parent, and
                // some of these labels sit in panes inside the form.
                const QPoint p = r->mapTo(l.Lista, QPoint(0, 0));
                rotulos += QStringLiteral("\"%1\" %2,%3 %4x%5\n").arg(r->text()).arg(p.x()).arg(p.y()).arg(r->width()).arg(r->height()).toStdString();
            }
    // The captions of the period and of the customer span all that stands under them: 361 + 337 =
    // 698 is the right edge of dpFim, 543 + 155, and 704 + 215 = 919 is that of btnCliente.
    EXPECT_EQ(rotulos,
              "\"Vendedor\" 9,9 144x14\n"
              "\"Tipo\" 159,9 97x14\n"
              "\"Situação\" 262,9 93x14\n"
              "\"Período de:\" 361,9 337x14\n"
              "\" a \" 522,29 15x23\n"
              "\"Cliente\" 704,9 215x14\n");
}

TEST_F(lstVendasTest, ASellerIdentifiedSeesHisOrdersOfThePeriodWithTheTotalsAndSairLocksTheListAgain)
{
    Identificar(QStringLiteral("10"), QStringLiteral("ana#2024"));
    const TPaginaLista l = Tela();
    EXPECT_EQ(Mensagens(), QStringList());
    EXPECT_TRUE(VendedorIdentificado());
    EXPECT_EQ(l.edtCodigo->text(), QStringLiteral("[10] CARLOS VENDEDOR"));
    // Tab makes the box handle its own text again, now the code in brackets with the name instead
    // of the bare code that was typed. That text must lead back to the same seller without a new
    // identification.
    Tecla(l.edtCodigo, Qt::Key_Tab);
    EXPECT_EQ(l.edtCodigo->text(), QStringLiteral("[10] CARLOS VENDEDOR")) << "leaving the box keeps the seller identified as shown";
    EXPECT_EQ(Habilitados(), Identificada) << "everything but Apagar";
    EXPECT_EQ(Listadas(), (QList<qint64>{104, 103, 102, 101})) << "yesterday's and today's, newest first";
    // Open and reserved orders, finished ones, the sum of these two, and cancelled ones. Here 101
    // and 102 make 150, 103 makes 200, the sum is 350, and the 30 of the cancelled 104 stay out of
    // it.
    EXPECT_EQ(Totais(), (QStringList{"R$ 150,00", "R$ 200,00", "R$ 350,00", "R$ 30,00"}));
    EXPECT_EQ(l.cbTipo->ItemIndex(), 0);
    EXPECT_EQ(l.cbSituacao->ItemIndex(), 0);
    EXPECT_EQ(Titulos(l.cxGrid1DBTableView1),
              (QStringList{"ID. Venda", "Dt. Venda", "Hr. Venda", "Tipo", "Status", "Cliente", "CPF/CNPJ", "Plano de Venda", "Vendedor",
                           "Subtotal $", "Desconto $", "Entrada $", "Qtde. Parcelas", "Parcela $", "Total $"}));
    // The argument is the row in the grid, newest order first, so rows 0 to 3 are 104, 103, 102
    // and 101. An open order has no style of its own, which is why the fourth check expects
    // nothing.
    EXPECT_EQ(l.cxGrid1DBTableView1->OnGetContentStyle(0)->TextColor, QColor(Qt::red)) << "104 cancelled";
    EXPECT_EQ(l.cxGrid1DBTableView1->OnGetContentStyle(1)->TextColor, QColor(0, 128, 0)) << "103 finished";
    EXPECT_EQ(l.cxGrid1DBTableView1->OnGetContentStyle(2)->TextColor, QColor(Qt::blue)) << "102 reserved";
    EXPECT_FALSE(l.cxGrid1DBTableView1->OnGetContentStyle(3)) << "101 open";

    // Escape does what the Sair button does. It drops the seller and goes back to the locked state
    // checked in the first test, but the form stays the same object, so the page l can still be
    // used below.
    Tecla(l.cxGrid1DBTableView1, Qt::Key_Escape);
    ASSERT_EQ(Lista(), l.Lista) << "Sair keeps the form";
    EXPECT_FALSE(VendedorIdentificado());
    EXPECT_EQ(l.edtCodigo->text(), QString());
    EXPECT_EQ(Habilitados(), Bloqueada);
    EXPECT_FALSE(DM().zqVendas.Active());
    EXPECT_EQ(Totais(), (QStringList{"0,00", "0,00", "0,00", "0,00"}));
    EXPECT_EQ(Mensagens(), QStringList());
}

TEST_F(lstVendasTest, WithEverySellerFreedTheListShowsAllOrdersAndAddingWaitsForASeller)
{
    LiberarTodos();
    // Opened again after the setting was written. The page is built from the form Reabrir()
    // returns, since the controls of the earlier one no longer count.
    const TPaginaLista l(Reabrir());
    ASSERT_TRUE(DM().zqVendas.Active()) << "every seller freed: listed without one";
    EXPECT_EQ(Listadas(), (QList<qint64>{201, 104, 103, 102, 101}));
    EXPECT_EQ(Totais(), (QStringList{"0,00", "0,00", "0,00", "0,00"})) << "until a seller identifies himself";
    // Without a seller there is nobody to put on a new order, so BtnAdd is the one name that goes
    // from the list of the identified state.
    QStringList livre = Identificada;
    livre.removeAll(QStringLiteral("BtnAdd"));
    EXPECT_EQ(Habilitados(), livre);

    Identificar(QStringLiteral("13"), QStringLiteral("caio#2024"));
    EXPECT_EQ(Habilitados(), Identificada);
    // Identifying a seller narrows the list even when every seller is freed: of the five orders
    // only 201 is seller 13's, and the totals appear with it.
    EXPECT_EQ(Listadas(), (QList<qint64>{201}));
    EXPECT_EQ(Totais(), (QStringList{"R$ 999,00", "R$ 0,00", "R$ 999,00", "R$ 0,00"}));

    QTest::mouseClick(l.BtnOk, Qt::LeftButton);  // "Sair"
    Assentar();
    // The same button that locks the list elsewhere returns it here to the state before the
    // identification, with the five orders listed and BtnAdd disabled.
    EXPECT_EQ(Habilitados(), livre) << "free again, every order listed";
    EXPECT_EQ(Listadas().size(), 5);
}

TEST_F(lstVendasTest, TheOperatorsRightsKeepTheirButtonsLockedWhateverTheListsState)
{
    // The right is taken away in the database while the operator is logged in, then he logs off
    // and in again, so that the new session starts without it. What is checked is that identifying
    // a seller does not enable the button again.
    Db().Exec(QStringLiteral("DELETE FROM acesso_menuex WHERE nomeForm = 'lstVendas' AND menu = 'BtnAdd'"));
    Principal().EncerrarSessao();
    Assentar();
    ASSERT_TRUE(LoginAberto());
    Entrar(QStringLiteral("demo"), QStringLiteral("nuvora"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return Lista() != nullptr; }, 5000)) << "the list opens again after the login";
    Assentar();

    Identificar(QStringLiteral("10"), QStringLiteral("ana#2024"));
    QStringList semAdicionar = Identificada;
    semAdicionar.removeAll(QStringLiteral("BtnAdd"));
    EXPECT_EQ(Habilitados(), semAdicionar);
    fDialogos.QueueAnswer(ScriptedDialogs::PressEnter);
    // The key must be refused like the button: a disabled button alone would leave Insert open as
    // a second way to a new order. The queued Enter closes the message, and the empty fPedidos
    // shows that no order form was asked for.
    Tecla(Tela().cxGrid1DBTableView1, Qt::Key_Insert);
    EXPECT_EQ(Mensagens(), QStringList{"Não é possivel inserir registros"});
    EXPECT_TRUE(fPedidos.isEmpty());
}

// A code that is no active seller's is dropped quietly and leaves the state as it was. A refused
// password is announced and also ends the identification that was there before.
TEST_F(lstVendasTest, TheSellerBoxTellsAWrongCodeFromAWrongPassword)
{
    const TPaginaLista l = Tela();
    struct Caso {
        const char *regra;
        const char *codigo;
    };
    // None of the three gets as far as the password: the box falls back to the last identified
    // seller, here none, and no message is shown.
    for (const Caso &c : {Caso{"a customer's code", "12"}, Caso{"an inactive seller", "11"}, Caso{"nobody", "999"}}) {
        SCOPED_TRACE(c.regra);
        DigitarVendedor(QString::fromLatin1(c.codigo));
        EXPECT_EQ(l.edtCodigo->text(), QString()) << "back to the last identified seller: none";
        EXPECT_TRUE(fDialogos.shownInputs.isEmpty()) << "no password asked";
        EXPECT_EQ(Mensagens(), QStringList());
    }
    Identificar(QStringLiteral("10"), QStringLiteral("ana#2024"));
    ASSERT_TRUE(VendedorIdentificado());
    DigitarVendedor(QStringLiteral("12"));
    EXPECT_EQ(l.edtCodigo->text(), QStringLiteral("[10] CARLOS VENDEDOR"));
    EXPECT_TRUE(VendedorIdentificado()) << "a wrong code changes nothing";

    // In the first round seller 10 is still identified from above, so that round also shows a
    // refusal locking a list that was open. The second password is one that is accepted for seller
    // 13 below, but it does not open seller 10.
    for (const char *senha : {"ana#2025", "bia#2024"}) {
        SCOPED_TRACE(senha);
        // Cleared so that the size of 1 checked below counts this round's password box alone.
        fDialogos.shownInputs.clear();
        Identificar(QStringLiteral("10"), QString::fromLatin1(senha), true);
        ASSERT_EQ(fDialogos.shownInputs.size(), 1);
        EXPECT_TRUE(fDialogos.shownInputs[0].caption.startsWith(QStringLiteral("Acesso as vendas - ")));
        EXPECT_EQ(fDialogos.shownInputs[0].prompt, QStringLiteral("Informe a sua senha de acesso"));
        EXPECT_TRUE(fDialogos.shownInputs[0].password);
        EXPECT_EQ(Mensagens(), QStringList{"Id ou senha errado."});
        EXPECT_FALSE(VendedorIdentificado());
        EXPECT_EQ(Habilitados(), Bloqueada);
    }
    // The message is the same as for a wrong password, so it does not tell that the seller has no
    // operators. This is at most the third refusal in a row, below the four that log the operator
    // off; one more before the next good password would reach that limit.
    Identificar(QStringLiteral("14"), QStringLiteral("ana#2024"), true);
    EXPECT_EQ(Mensagens(), QStringList{"Id ou senha errado."}) << "a seller without operators";
    Identificar(QStringLiteral("13"), QStringLiteral("bia#2024"));
    EXPECT_TRUE(VendedorIdentificado()) << "either of the two operators of seller 13";
}

// The box is a text the operator can edit, so the list, its totals and the lookup must go by the
// identified seller and not by what the box shows.
TEST_F(lstVendasTest, AnotherSellerPutInTheBoxWithoutHisPasswordWidensNothing)
{
    Identificar(QStringLiteral("10"), QStringLiteral("ana#2024"));
    const TPaginaLista l = Tela();
    // Seller 13's code with seller 10's name: if the code in the box were used anywhere below,
    // order 201 would appear or the orders 101 to 104 would be missing.
    const QString outro = QStringLiteral("[13] CARLOS VENDEDOR");  // the code edited in the box
    struct Caso {
        const char *regra;
        bool sair;         // Tab out of the box
        const char *fica;  // the box afterwards
    };
    for (const Caso &c : {Caso{"left by Tab: the box shows seller 10 again", true, "[10] CARLOS VENDEDOR"},
                          Caso{"the focus still in the box", false, "[13] CARLOS VENDEDOR"}}) {
        SCOPED_TRACE(c.regra);
        Principal().activateWindow();  // back from the last lookup
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Principal()));
        l.edtCodigo->setFocus();
        l.edtCodigo->setText(outro);
        if (c.sair) Tecla(l.edtCodigo, Qt::Key_Tab);
        EXPECT_EQ(l.edtCodigo->text(), QString::fromLatin1(c.fica));
        // Called directly, as the build must hold to the identified seller even while the other
        // code is still in the box, which is the second case.
        l.Lista->Atualizar();  // a filter changed
        EXPECT_EQ(Listadas(), (QList<qint64>{104, 103, 102, 101}));
        EXPECT_EQ(Totais(), (QStringList{"R$ 150,00", "R$ 200,00", "R$ 350,00", "R$ 30,00"}));
        QList<qint64> buscadas;
        // Given before the key, because F3 opens a modal window and keyClick() does not return
        // until it is closed. By then the handler has filled buscadas and pressed cancel, so the
        // local can be captured by reference.
        WhenModal([&buscadas](QWidget *modal) {
            auto *lista = qobject_cast<TlstAuxiliar *>(modal);
            ASSERT_NE(lista, nullptr);
            ASSERT_TRUE(QTest::qWaitFor([lista] { return !lista->Pesquisando(); }, 10000));
            buscadas = TPaginaAuxiliar(lista).Ids();
            Controle<QPushButton>(lista, "BtnCancel")->click();
        });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);  // "Buscar"
        Assentar();
        // The lookup gives the same four orders as the list, but from the lowest number up.
        EXPECT_EQ(buscadas, (QList<qint64>{101, 102, 103, 104}));
    }
    Principal().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Principal()));
    // The proper way to the other seller, as a contrast: after his password the box carries his
    // own name and the list holds his one order.
    Identificar(QStringLiteral("13"), QStringLiteral("caio#2024"));
    EXPECT_EQ(l.edtCodigo->text(), QStringLiteral("[13] DUPLA VENDEDORA")) << "with his password it is seller 13";
    EXPECT_EQ(Listadas(), QList<qint64>{201});
}

// The limit is four wrong passwords in a row. A cancelled password box does not count, and a good
// password sets the count back to zero.
TEST_F(lstVendasTest, AtTheLimitOfRefusalsTheListWritesAnAuditLineAndLogsTheOperatorOff)
{
    const int demo = Acesso().CurrentUser().UserID;
    Identificar(QStringLiteral("10"), std::nullopt);
    EXPECT_TRUE(Mensagens().isEmpty()) << "a cancelled box closes quietly";
    EXPECT_FALSE(VendedorIdentificado()) << "a cancelled box identifies nobody";
    // Together with the cancelled box before it these would make four, so the operator still being
    // logged in shows that cancelling was not counted.
    for (int i = 0; i < 3; ++i) Identificar(QStringLiteral("10"), QStringLiteral("x"), true);
    EXPECT_EQ(Acesso().CurrentUser().UserID, demo) << "a cancelled box is no attempt";
    Identificar(QStringLiteral("10"), QStringLiteral("ana#2024"));
    ASSERT_TRUE(VendedorIdentificado());
    // Without the good password in between, these three and the three before it would be six, past
    // the limit. With it the count stands at three, one short.
    for (int i = 0; i < 3; ++i) Identificar(QStringLiteral("10"), QStringLiteral("x"), true);
    EXPECT_EQ(Acesso().CurrentUser().UserID, demo) << "the identification started the count again";
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT COUNT(*) FROM logs")), QStringLiteral("0"));

    // The fourth in a row. It writes the one line in logs, under the operator who was logged in
    // and with the number of the seller, and then ends the session. That is why the operator's id
    // was kept in demo: the current user is 0 afterwards.
    Identificar(QStringLiteral("10"), QStringLiteral("x"), true);
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT CONCAT(IDUSER, ' ', NIVEL, ' ', MSG) FROM logs")),
              QStringLiteral("%1 2 Lista de Vendas: 4 senhas erradas seguidas na identificação do vendedor 10; operador desconectado.").arg(demo));
    EXPECT_EQ(Acesso().CurrentUser().UserID, 0);
    EXPECT_TRUE(LoginAberto());
    EXPECT_TRUE(Principal().AguardandoLogin()) << "the main window waits for the next login, as after its logoff item";
    Assentar();
    EXPECT_EQ(Lista(), nullptr) << "logging off closed the list";
}

// The default period starts yesterday at 00:00, so 103, late in that day, is inside it. With the
// start moved to today at 00:00 both orders of yesterday go, 103 and 104, and 101 and 102 stay.
TEST_F(lstVendasTest, AnOrderOfYesterdayAt2330IsListedUntilThePeriodStartsToday)
{
    Identificar(QStringLiteral("10"), QStringLiteral("ana#2024"));
    const TPaginaLista l = Tela();
    ASSERT_TRUE(Listadas().contains(103));
    l.dpInicio->setDateTime(QDateTime(Agora.date(), QTime(0, 0)));  // as typed: the timer starts
    EXPECT_TRUE(l.timeConsulta->isActive());
    ASSERT_TRUE(QTest::qWaitFor([l] { return !l.timeConsulta->isActive(); }, 2000));
    EXPECT_EQ(Listadas(), (QList<qint64>{102, 101}));
    // The totals follow the period too: the 200 of the finished 103 and the 30 of the cancelled
    // 104 are gone, the 150 of 101 and 102 remain.
    EXPECT_EQ(Totais(), (QStringList{"R$ 150,00", "R$ 0,00", "R$ 150,00", "R$ 0,00"}));
}

// Every way the operator changes a period box builds the list and its totals again, once; a date
// the box already holds is no change, and the list's own change of the period (a customer picked)
// builds it once too.
TEST_F(lstVendasTest, EveryWayAPeriodBoxChangesBuildsTheListOnce)
{
    Identificar(QStringLiteral("10"), QStringLiteral("ana#2024"));
    const TPaginaLista l = Tela();
    const QDateTime hoje(Agora.date(), QTime(0, 0));
    // Sends a wheel event to the box itself. Qt counts 120 units for one notch of a common wheel,
    // so passos is the number of notches, and a positive number turns away from the user, which
    // raises the day.
    const auto roda = [](TDateEditEx *d, int passos) {
        d->setFocus();
        QWheelEvent roda(QPointF(8, 8), d->mapToGlobal(QPointF(8, 8)), QPoint(), QPoint(0, 120 * passos), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        QApplication::sendEvent(d, &roda);
    };
    struct Caso {
        const char *modo;
        std::function<void()> mudar;
        int construcoes;
        QList<qint64> listadas;
    };
    // The default start is yesterday and the end is today. Raising the start's day leaves today's
    // orders 102 and 101, lowering it brings in 105, and lowering the end's day leaves yesterday's
    // 104 and 103.
    const QList<qint64> deHoje{102, 101}, padrao{104, 103, 102, 101};
    // Each case gives the way to change the box, the number of builds and the orders then listed.
    // Typing a two-digit day is two keys but one build, and so is Up followed at once by Down,
    // although that pair ends on the period it began with. Choosing the date already held builds
    // nothing.
    const Caso casos[] = {
        {"typing the day", [&] { l.dpInicio->setFocus(); QTest::keyClicks(l.dpInicio, Agora.toString(QStringLiteral("dd"))); }, 1, deHoje},
        {"Up on the day", [&] { Tecla(l.dpInicio, Qt::Key_Up); }, 1, deHoje},
        {"Down on the day", [&] { Tecla(l.dpInicio, Qt::Key_Down); }, 1, {105, 104, 103, 102, 101}},
        {"Down on the end's day", [&] { Tecla(l.dpFim, Qt::Key_Down); }, 1, {104, 103}},
        {"the calendar", [&] { l.dpInicio->calendarWidget()->setSelectedDate(Agora.date()); }, 1, deHoje},
        {"the calendar's Hoje", [&] { l.dpInicio->calendarWidget()->findChild<QPushButton *>(QStringLiteral("btnToday"))->click(); }, 1,
         deHoje},
        {"the wheel", [&] { roda(l.dpInicio, 1); }, 1, deHoje},
        {"the day it holds", [&] { l.dpInicio->calendarWidget()->setSelectedDate(Agora.date().addDays(-1)); }, 0, padrao},
        {"Up and Down at once", [&] { Tecla(l.dpInicio, Qt::Key_Up); Tecla(l.dpInicio, Qt::Key_Down); }, 1, padrao},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.modo);
        // Leaving the box matters: the cases count on the day being the part that the arrow keys
        // and the wheel change, and the last case may have ended in the same box.
        l.cxGrid1DBTableView1->setFocus();  // each box then takes the focus on its day
        l.dpInicio->SetDateTime(QDateTime(Agora.date().addDays(-1), QTime(0, 0)));
        l.dpFim->SetDateTime(QDateTime(Agora.date(), QTime(23, 59, 59)));
        // Putting the default period back may itself ask for a build. It has to be over before the
        // counter is set to zero, or it would be counted as the case's own.
        Atualizado(l);
        fAberturasLista = 0;
        c.mudar();
        Atualizado(l);
        // Atualizado() ends after the first build. The extra time lets a second one, started late,
        // still show up in the counter.
        QTest::qWait(400);
        EXPECT_EQ(fAberturasLista, c.construcoes);
        EXPECT_EQ(Listadas(), c.listadas);
    }
    // The last case ended on the default period, so the single Up below moves the start from
    // yesterday to today. If the cases are put in another order this line fails first.
    EXPECT_EQ(l.dpInicio->dateTime(), QDateTime(Agora.date().addDays(-1), QTime(0, 0)));
    Tecla(l.dpInicio, Qt::Key_Up);
    Atualizado(l);
    EXPECT_EQ(l.dpInicio->dateTime(), hoje);
    EXPECT_EQ(Totais(), (QStringList{"R$ 150,00", "R$ 0,00", "R$ 150,00", "R$ 0,00"})) << "the totals of what the list shows";

    // Picking a customer changes both the filter and the period. The list does this itself, and
    // the changes must not add a build by the timer to the one it makes.
    fAberturasLista = 0;
    l.edtCliente->setFocus();
    l.edtCliente->setText(QStringLiteral("3"));
    QTest::keyClick(l.edtCliente, Qt::Key_Return);
    Assentar();
    QTest::qWait(400);
    Assentar();
    EXPECT_EQ(fAberturasLista, 1) << "the period the list set itself";
    EXPECT_EQ(Listadas(), (QList<qint64>{106, 103}));
}

TEST_F(lstVendasTest, PickingACustomerWidensThePeriodToFiveYearsAndResetsTypeAndSituation)
{
    Identificar(QStringLiteral("10"), QStringLiteral("ana#2024"));
    const TPaginaLista l = Tela();
    // Both boxes are moved away from their first item so that the reset to 0 can be seen below.
    l.cbTipo->SetItemIndex(2);
    l.cbSituacao->SetItemIndex(4);
    l.edtCliente->setFocus();
    l.edtCliente->setText(QStringLiteral("3"));
    QTest::keyClick(l.edtCliente, Qt::Key_Return);
    Assentar();
    EXPECT_EQ(l.edtCliente->text(), QStringLiteral("[3] CONSTRUTORA HORIZONTE")) << "taken without the lookup";
    EXPECT_EQ(l.cbTipo->ItemIndex(), 0);
    EXPECT_EQ(l.cbSituacao->ItemIndex(), 0);
    EXPECT_EQ(l.dpInicio->dateTime(), QDateTime(QDate(2019, 6, 15), QTime(0, 0)));
    EXPECT_EQ(l.dpFim->dateTime(), QDateTime(Agora.date(), QTime(23, 59, 59)));
    EXPECT_EQ(Listadas(), (QList<qint64>{106, 103})) << "three years back as well";
    // Customer 3 has 106, which is open, with 15, and 103, which is finished, with 200: 15 + 200 =
    // 215, and nothing cancelled.
    EXPECT_EQ(Totais(), (QStringList{"R$ 15,00", "R$ 200,00", "R$ 215,00", "R$ 0,00"}));

    // A name goes through the lookup list; its OK takes the row.
    l.edtCliente->setText(QStringLiteral("MARIA"));
    // Given before the click, which returns only when the lookup has closed. Because of that the
    // customer can be checked right after it, with no wait.
    WhenModal([](QWidget *lista) {
        EXPECT_EQ(lista->windowTitle(), QStringLiteral("Lista auxiliar de Clientes"));
        lista->findChild<QPushButton *>(QStringLiteral("BtnOk"))->click();
    });
    l.btnCliente->click();
    EXPECT_EQ(l.edtCliente->text(), QStringLiteral("[2] MARIA SOUZA"));
    // The other customer's orders take the place of the first one's. 105 is older than the default
    // start, so it shows that the period of five years holds for a customer taken from the lookup
    // as well.
    EXPECT_EQ(Listadas(), (QList<qint64>{105, 104, 102, 101}));

    // Enter in an emptied box puts the default period back.
    Principal().activateWindow();
    // After the modal window the main window has to be active again, otherwise setFocus() would
    // not give the box the real focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Principal()));
    l.edtCliente->setFocus();
    l.edtCliente->clear();
    QTest::keyClick(l.edtCliente, Qt::Key_Return);
    EXPECT_EQ(l.dpInicio->dateTime(), QDateTime(Agora.date().addDays(-1), QTime(0, 0)));
    EXPECT_EQ(Listadas(), (QList<qint64>{104, 103, 102, 101}));
}

TEST_F(lstVendasTest, EditarLoadsTheRowsOrderClosesTheListAndBuildsItOnceWhenTheOrderFormCloses)
{
    Identificar(QStringLiteral("10"), QStringLiteral("ana#2024"));
    const TPaginaLista l = Tela();
    // Moves the list to the third row, so that an order taken from the first row instead of the
    // current one would be noticed.
    ASSERT_TRUE(DM().zqVendas.Locate(QStringLiteral("idVenda"), Variant(102)));
    fAberturasLista = 0;
    Tecla(l.cxGrid1DBTableView1, Qt::Key_F2);
    ASSERT_EQ(fPedidos.size(), 1);
    EXPECT_EQ(fPedidos[0].IdVenda, 102);
    EXPECT_EQ(fPedidos[0].IdVendedor, 10);
    EXPECT_TRUE(fPedidos[0].PV);
    EXPECT_FALSE(fPedidos[0].NovaVenda);
    EXPECT_FALSE(fPedidos[0].TrocarVendedor) << "the seller of a stored order stays unless every seller is freed";
    EXPECT_FALSE(DM().zqVendas.Active()) << "the list was closed before the order was loaded";
    // Still zero while the order form is open: closing the list only marks it to be built, and the
    // build waits for the list to become active again.
    EXPECT_EQ(fAberturasLista, 0);

    TForm *pedido = MDI().FindForm(QStringLiteral("TfmdPedidoTeste"));
    ASSERT_NE(pedido, nullptr);
    pedido->Close();
    ASSERT_TRUE(QTest::qWaitFor([this] { return DM().zqVendas.Active(); }, 3000));
    Assentar();
    EXPECT_EQ(fAberturasLista, 1) << "built once, on the activation";
    ReativarLista();
    // The mark must be gone after that one build. If it stayed, every return to the list would run
    // its statements again.
    EXPECT_EQ(fAberturasLista, 1) << "nothing left to build at the next activation";
    EXPECT_EQ(Listadas(), (QList<qint64>{104, 103, 102, 101}));
    EXPECT_EQ(Totais(), (QStringList{"R$ 150,00", "R$ 200,00", "R$ 350,00", "R$ 30,00"}));
}

TEST_F(lstVendasTest, AdicionarOpensANewOrderOfTheIdentifiedSeller)
{
    Identificar(QStringLiteral("13"), QStringLiteral("bia#2024"));
    Tecla(Tela().cxGrid1DBTableView1, Qt::Key_Insert);
    ASSERT_EQ(fPedidos.size(), 1);
    // A number of 0 marks an order not stored yet. In contrast to a stored one, its seller may be
    // changed, which is what TrocarVendedor checks.
    EXPECT_EQ(fPedidos[0].IdVenda, 0);
    EXPECT_EQ(fPedidos[0].IdVendedor, 13);
    EXPECT_TRUE(fPedidos[0].PV);
    EXPECT_TRUE(fPedidos[0].NovaVenda);
    EXPECT_TRUE(fPedidos[0].TrocarVendedor);
}

// Whatever the seller box holds when Insert is pressed, the new order is the identified seller's.
TEST_F(lstVendasTest, AdicionarTakesTheIdentifiedSellerNotTheBoxsText)
{
    Identificar(QStringLiteral("10"), QStringLiteral("ana#2024"));
    const TPaginaLista l = Tela();
    // Once the form the box itself gives to a seller, with a code that is not his, and once a bare
    // code as it would be typed.
    for (const char *caixa : {"[13] DUPLA VENDEDORA", "13"}) {
        SCOPED_TRACE(caixa);
        fPedidos.clear();
        Principal().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Principal()));
        l.edtCodigo->setFocus();
        l.edtCodigo->setText(QString::fromLatin1(caixa));
        // Sent with the box still holding the focus, so it is not left first and its text is still
        // the other seller's when the new order starts.
        QTest::keyClick(l.edtCodigo, Qt::Key_Insert);
        Assentar();
        EXPECT_EQ(Mensagens(), QStringList());
        ASSERT_EQ(fPedidos.size(), 1);
        EXPECT_EQ(fPedidos[0].IdVendedor, 10);
        EXPECT_FALSE(DM().zqVendas.Active()) << "the form opened: the list waits for it";
        TForm *pedido = MDI().FindForm(QStringLiteral("TfmdPedidoTeste"));
        ASSERT_NE(pedido, nullptr);
        // The form must be closed in each round: the list is built again only then, and the next
        // round needs it open.
        pedido->Close();
        ASSERT_TRUE(QTest::qWaitFor([this] { return DM().zqVendas.Active(); }, 3000));
        Assentar();
        EXPECT_EQ(Listadas(), (QList<qint64>{104, 103, 102, 101})) << "still seller 10's list";
    }
}

// An order form that fails to open leaves the list built, not closed and empty.
TEST_F(lstVendasTest, AnOrderFormThatFailsToOpenLeavesTheListBuilt)
{
    // Takes the place of the recording opener of the fixture, so nothing is added to fPedidos
    // here. The exception leaves the opener after the list was closed for the order, which is the
    // moment the test is about.
    RegistrarAberturaPedido([](TVenda &, bool, bool, bool, const TConfigInfoGeral &) -> bool { throw Exception(QStringLiteral("sem ficha")); });
    Identificar(QStringLiteral("10"), QStringLiteral("ana#2024"));
    const TPaginaLista l = Tela();
    for (Qt::Key tecla : {Qt::Key_Insert, Qt::Key_F2}) {
        fDialogos.QueueAnswer(mrOk);
        Tecla(l.cxGrid1DBTableView1, tecla);
        const QStringList m = Mensagens();
        ASSERT_EQ(m.size(), 1);
        // Compared by its end, which leaves room for other words before the exception's text.
        EXPECT_TRUE(m[0].endsWith(QStringLiteral("sem ficha"))) << m[0].toStdString();
        EXPECT_EQ(Listadas(), (QList<qint64>{104, 103, 102, 101}));
    }
}

// A filter change whose timer is still running when the seller logs out builds nothing: the
// locked list stays closed, with nobody's orders.
TEST_F(lstVendasTest, AFilterChangeStillPendingWhenTheListLocksBuildsNothing)
{
    Identificar(QStringLiteral("10"), QStringLiteral("ana#2024"));
    const TPaginaLista l = Tela();
    Tecla(l.cbSituacao, Qt::Key_Down);
    ASSERT_TRUE(l.timeConsulta->isActive()) << "the situation changed";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);  // "Sair"
    Assentar();
    ASSERT_FALSE(VendedorIdentificado());
    // Longer than the change needs to be built if the timer were still running. Without this wait
    // the checks below would pass simply because nothing had happened yet.
    QTest::qWait(400);
    EXPECT_FALSE(DM().zqVendas.Active());
    EXPECT_EQ(Listadas(), QList<qint64>());
    EXPECT_EQ(Totais(), (QStringList{"0,00", "0,00", "0,00", "0,00"}));
}

// Logging off closes every screen as its own close does: a changed order asks, and "Não" (also
// Esc then Enter) keeps it and the operator; the next operator starts from the login with nothing
// of the last one's open.
TEST_F(lstVendasTest, LoggingOffClosesEveryScreenAsItsOwnCloseDoesAndTheNextOperatorStartsAfresh)
{
    // Puts the real order form in the place of the fixture's recording opener. From here on the
    // form is TfmdVendas, and fPedidos is no longer written.
    RegistrarTelasVendas();  // the program's opener: the order form
    Identificar(QStringLiteral("10"), QStringLiteral("ana#2024"));
    Tecla(Tela().cxGrid1DBTableView1, Qt::Key_Insert);
    auto *pedido = qobject_cast<TfmdVendas *>(MDI().FindForm(QStringLiteral("TfmdVendas")));
    ASSERT_NE(pedido, nullptr);
    // A new order counts as changed from the start, without anything typed. That is why closing it
    // asks the question below.
    ASSERT_TRUE(Lista()->Venda().RegistroAlterado());
    const int demo = Acesso().CurrentUser().UserID;
    // Mensagens() gives the messages since it was last called, so each of the three attempts below
    // expects this question exactly once.
    const QStringList pergunta{QStringLiteral("Deseja Cancelar a Operação")};

    fDialogos.QueueAnswer(ScriptedDialogs::PressEnter);
    Tecla(TPaginaPedido(pedido).Controle("DBGridEx"), Qt::Key_Escape);
    EXPECT_EQ(Mensagens(), pergunta);
    // Compared with the pointer from before and not just with null, so a form closed and opened
    // again would not pass for one that was kept.
    ASSERT_EQ(MDI().FindForm(QStringLiteral("TfmdVendas")), pedido) << "Esc then Enter keeps the order";

    // Refusing to close one screen must stop the whole logoff: the order, the list and the
    // operator all stay, and no login appears.
    fDialogos.QueueAnswer(mrNo);
    Principal().Item("LoginLogout1")->trigger();
    Assentar();
    EXPECT_EQ(Mensagens(), pergunta);
    EXPECT_EQ(MDI().FindForm(QStringLiteral("TfmdVendas")), pedido) << "No keeps the order";
    EXPECT_NE(Lista(), nullptr);
    EXPECT_EQ(Acesso().CurrentUser().UserID, demo) << "and the operator logged in";
    EXPECT_FALSE(LoginAberto());

    fDialogos.QueueAnswer(mrYes);
    Principal().Item("LoginLogout1")->trigger();
    Assentar();
    EXPECT_EQ(Mensagens(), pergunta);
    EXPECT_EQ(MDI().FindForm(QStringLiteral("TfmdVendas")), nullptr);
    EXPECT_EQ(Lista(), nullptr);
    EXPECT_EQ(Acesso().CurrentUser().UserID, 0);
    ASSERT_TRUE(LoginAberto());

    // Another operator, not linked to seller 10: the list opens locked and empty, no order open.
    Entrar(QStringLiteral("bia"), QStringLiteral("bia#2024"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return Lista() != nullptr; }, 5000));
    Assentar();
    // The page is taken only now, since the list of the earlier operator was closed with the
    // logoff and its controls went with it.
    const TPaginaLista l = Tela();
    EXPECT_FALSE(VendedorIdentificado());
    EXPECT_TRUE(l.edtCodigo->text().isEmpty());
    EXPECT_FALSE(DM().zqVendas.Active());
    EXPECT_EQ(MDI().FindForm(QStringLiteral("TfmdVendas")), nullptr);
    EXPECT_EQ(Mensagens(), QStringList());
}

TEST_F(lstVendasTest, TheOrderFormOpensOnTheListsSaleObject)
{
    RegistrarTelasVendas();  // the program's opener: the order form
    Identificar(QStringLiteral("10"), QStringLiteral("ana#2024"));
    const TPaginaLista l = Tela();
    ASSERT_TRUE(DM().zqVendas.Locate(QStringLiteral("idVenda"), Variant(102)));
    Tecla(l.cxGrid1DBTableView1, Qt::Key_F2);
    TPaginaPedido pedido = qobject_cast<TfmdVendas *>(MDI().FindForm(QStringLiteral("TfmdVendas")));
    ASSERT_TRUE(pedido);
    // The form works on the sale object that the list owns and does not load one of its own: the
    // same number is seen from both sides. The object therefore has to outlive the form, and the
    // list must not load another order into it meanwhile.
    EXPECT_EQ(l.Lista->Venda().GetDados()->IdVenda, 102);
    EXPECT_EQ(pedido.Texto("edtIdVenda"), QStringLiteral("102"));
    EXPECT_FALSE(pedido.Visivel("btnVendedor")) << "a stored order keeps its seller";
    Tecla(pedido.Controle("DBGridEx"), Qt::Key_Escape);  // nothing changed: it closes without a question
    EXPECT_TRUE(fDialogos.shownMessages.isEmpty());
    // The form has to be gone and the list built again before Insert, since the new order uses the
    // same sale object.
    ASSERT_TRUE(QTest::qWaitFor([this] { return DM().zqVendas.Active(); }, 3000));
    Assentar();
    EXPECT_EQ(MDI().FindForm(QStringLiteral("TfmdVendas")), nullptr);

    Tecla(l.cxGrid1DBTableView1, Qt::Key_Insert);
    pedido = qobject_cast<TfmdVendas *>(MDI().FindForm(QStringLiteral("TfmdVendas")));
    ASSERT_TRUE(pedido);
    EXPECT_TRUE(pedido.Texto("edtIdVenda").isEmpty());
    EXPECT_EQ(pedido.Texto("edtVendedor"), QStringLiteral("CARLOS VENDEDOR"));
    EXPECT_TRUE(pedido.Visivel("btnVendedor"));
    // What the operator types goes into the list's sale object.
    pedido.Focar("mmObs");
    Digitar(pedido.Controle("mmObs"), QStringLiteral("Entregar pela manhã"));
    // The focus leaves the text box before the object is read, so the check does not depend on the
    // text being taken over at each key.
    pedido.Focar("DBGridEx");
    EXPECT_EQ(l.Lista->Venda().GetDados()->Obs, QStringLiteral("Entregar pela manhã"));

    // While the order is open the list, which lends it its sale object, is not reached by
    // switching windows.
    for (const Qt::KeyboardModifiers m : {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ControlModifier | Qt::ShiftModifier}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, m);
        // QMdiArea finishes a switch by Ctrl+Tab when Control is released. Without the release the
        // check below would look too early and pass for the wrong reason.
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Control);
        Assentar();
        EXPECT_EQ(MDI().Pai()->MdiArea()->activeSubWindow(), pedido.Tela()->SubWindow());
    }
}

TEST_F(lstVendasTest, WithoutAnOrderFormTheListIsBuiltAgainAtOnce)
{
    // An empty opener. There is no form whose closing would bring the list back to activity, so
    // the list has to build itself within the same key.
    RegistrarAberturaPedido({});
    Identificar(QStringLiteral("10"), QStringLiteral("ana#2024"));
    fAberturasLista = 0;
    Tecla(Tela().cxGrid1DBTableView1, Qt::Key_F2);  // "Editar"
    EXPECT_EQ(fAberturasLista, 1);
    ReativarLista();
    EXPECT_EQ(fAberturasLista, 1) << "nothing left to build at the next activation";
    EXPECT_EQ(Listadas().size(), 4);
}

TEST_F(lstVendasTest, ImprimirHandsTheRowsOrderToThePrintDialogAndKeepsTheRow)
{
    Identificar(QStringLiteral("10"), QStringLiteral("ana#2024"));
    // The second row, so that printing has to follow the current row and the position has
    // something to lose if the list were built again.
    ASSERT_TRUE(DM().zqVendas.Locate(QStringLiteral("idVenda"), Variant(103)));
    QTest::mouseClick(Tela().BtnPrint, Qt::LeftButton);
    EXPECT_EQ(fImpressoes, QList<qint64>{103});
    EXPECT_EQ(DM().zqVendas.FieldByName(QStringLiteral("idVenda")).GetAsInt64(), 103);
}

TEST_F(lstVendasTest, TheListStreamsAndItsOtherStatementsLeaveTheRestUnread)
{
    // seq_1_to_1000 is a table of MariaDB's sequence engine that yields 1 to 1000, so this makes
    // the orders 1001 to 2000 of 1,00 each, with no customer.
    Db().Exec(QStringLiteral("INSERT INTO vendas (idVenda, dtVenda, hrVenda, tipo, status, idVendedor, vTotal)"
                             " SELECT 1000 + seq, '2024-06-15', '08:00:00', 'NOR', 'A', 10, 1 FROM seq_1_to_1000"));
    Identificar(QStringLiteral("10"), QStringLiteral("ana#2024"));
    EXPECT_EQ(DM().zqVendas.RecordCount(), 200) << "the first block";
    // 350 of the four known orders plus 1000 times 1,00. The totals cover the whole period,
    // although only 200 rows have been read.
    EXPECT_EQ(Totais()[2], QStringLiteral("R$ 1.350,00")) << "the totals ran beside it";
    const TPaginaLista l = Tela();
    l.cbSituacao->SetItemIndex(1);
    l.Lista->Atualizar();
    EXPECT_EQ(DM().zqVendas.RecordCount(), 200);
    // With the first situation chosen, the first total goes from 1150 to 1100: the 50 that fall
    // away belong to orders in another situation. The new list replaces one that was not read to
    // its end.
    EXPECT_EQ(Totais()[0], QStringLiteral("R$ 1.100,00"));
}

TEST_F(lstVendasTest, TheListStreamsOnAReadOnlySessionOfItsOwnThatNoOtherStatementWaitsOn)
{
    Db().Exec(QStringLiteral("INSERT INTO vendas (idVenda, dtVenda, hrVenda, tipo, status, idVendedor, vTotal)"
                             " SELECT 1000 + seq, '2024-06-15', '08:00:00', 'NOR', 'A', 10, 1 FROM seq_1_to_1000"));
    Identificar(QStringLiteral("10"), QStringLiteral("ana#2024"));
    TFDQuery &lista = DM().zqVendas;
    ASSERT_EQ(lista.RecordCount(), 200) << "the first block";
    // On a shared connection, a result still being read would keep other statements waiting or
    // force the rest to be read first. The checks below show neither happens.
    EXPECT_NE(lista.Connection(), &DM().FDConnection);

    // Another screen's statements on the shared connection, a write among them, find it free.
    EXPECT_EQ(DM().FDConnection.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM vendas")).toInt64(), 1007);
    // Rolled back on the next line, so that no lock stays and the count at the end of the test
    // finds no remark written.
    EXPECT_EQ(DM().FDConnection.ExecSQL(QStringLiteral("UPDATE vendas SET obs = 'visto' WHERE idVenda = 105")), 1);
    DM().FDConnection.Rollback();
    EXPECT_EQ(lista.RecordCount(), 200) << "nothing of the list was read for them";

    lista.FetchAll();
    // The 1000 new orders plus the seller's four of the period.
    EXPECT_EQ(lista.RecordCount(), 1004) << "the list streams on, whole";
    TFDConnection &sessao = DM().FDConnectionVendas();
    EXPECT_EQ(lista.Connection(), &sessao);
    EXPECT_THROW(sessao.ExecSQL(QStringLiteral("UPDATE vendas SET obs = 'escrito' WHERE idVenda = 101")), Exception)
        << "the list's session only reads";
    sessao.Rollback();
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT COUNT(*) FROM vendas WHERE obs IS NOT NULL")), QStringLiteral("0"));
}

// "Buscar" with its searches on a thread and a session of their own: the texts a shop types, each
// found as the lookup's statement finds it, and a newer text (or leaving) stops the one running.
TEST_F(lstVendasTest, BuscarSearchesOffTheListsThreadAndTheNewestTextWins)
{
    // The lookup searches the orders the seller may see, so the cases below hold for seller 10 and
    // the default period.
    Identificar(QStringLiteral("10"), QStringLiteral("ana#2024"));
    const TPaginaLista l = Tela();
    struct Caso {
        const char *texto;
        QList<qint64> pedidos;
    };
    const Caso casos[] = {
        {"Maria", {101, 102, 104}},     // the customer's name
        {"horizonte", {103}},
        {"103", {103}},                 // the order number
        {"200", {103}},                 // only in its amounts
        {"PRE", {102, 103}},            // only in the type
        {"Carlos", {101, 102, 103, 104}},  // the seller's name
        {"A vista", {101, 102, 103, 104}},  // the plan's name
        {"Ninguem Aqui", {}},
        {"", {101, 102, 103, 104}},
    };
    // These live outside the handler, because the handler runs inside the click on BtnLocalizar
    // and some results are checked only after the dialog has closed.
    QStringList vistos;
    bool livre = true;
    QElapsedTimer saida;
    WhenModal([&](QWidget *modal) {
        auto *lista = qobject_cast<TlstAuxiliar *>(modal);
        ASSERT_NE(lista, nullptr);
        ASSERT_NE(lista->SegundoPlano(), nullptr);
        EXPECT_NE(&lista->Sessao(), &DM().FDConnectionAux()) << "a session of its own";
        const TPaginaAuxiliar pagina(lista);
        const auto ids = [pagina] { return pagina.Ids(); };
        const auto buscar = [pagina](const QString &texto) { pagina.Buscar(texto); };
        const auto esperar = [lista] { return QTest::qWaitFor([lista] { return !lista->Pesquisando(); }, 10000); };
        ASSERT_TRUE(esperar());
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.texto);
            buscar(QString::fromUtf8(c.texto));
            ASSERT_TRUE(esperar());
            EXPECT_EQ(ids(), c.pedidos);
        }

        // A statement the server takes seconds over: the dialog answers meanwhile, and a newer
        // text stops it there.
        lista->SegundoPlano()->AntesDaBusca = [&vistos](TFDConnection &sessao) {
            try {
                sessao.ExecSQLScalar(QStringLiteral("SELECT SLEEP(20)"));
                vistos << QStringLiteral("slept");
            } catch (const Exception &) {
                vistos << QStringLiteral("stopped");
                throw;
            }
        };
        QElapsedTimer tempo;
        tempo.start();
        buscar(QStringLiteral("Maria"));
        // The call must come back in well under the 20 seconds of the sleep while the search is
        // still running. Kept in a variable and checked after the dialog has closed.
        livre = tempo.elapsed() < 2000 && lista->Pesquisando();
        // Gives the search time to reach the sleep. A newer text that came before it would find no
        // statement to stop.
        QTest::qWait(300);
        // Taken away before the next texts, or they would sleep for 20 seconds as well.
        lista->SegundoPlano()->AntesDaBusca = nullptr;
        buscar(QStringLiteral("Carlos"));
        buscar(QStringLiteral("horizonte"));
        ASSERT_TRUE(esperar());
        // The bound lies below the 20 seconds of the sleep, so it can be met only if the statement
        // was cut short.
        EXPECT_LT(tempo.elapsed(), 15000) << "the sleep was stopped";
        EXPECT_EQ(ids(), QList<qint64>{103}) << "the newest text's rows";
        EXPECT_EQ(vistos, QStringList{"stopped"}) << "the text in between never ran";

        // Leaving while a search runs stops it too.
        lista->SegundoPlano()->AntesDaBusca = [](TFDConnection &sessao) { sessao.ExecSQLScalar(QStringLiteral("SELECT SLEEP(20)")); };
        buscar(QStringLiteral("Maria"));
        QTest::qWait(300);
        saida.start();
        Controle<QPushButton>(lista, "BtnCancel")->click();
    });
    l.BtnLocalizar->click();
    // Shows that the handler ran to its end. If an ASSERT in it had failed, it would have returned
    // early and saida would never have been started.
    ASSERT_TRUE(saida.isValid());
    EXPECT_LT(saida.elapsed(), 10000) << "leaving stopped the statement of 20 s";
    Assentar();
    EXPECT_TRUE(livre) << "the search did not hold the dialog";
    // The shared connections were never the search's: they answer.
    EXPECT_EQ(DM().FDConnectionAux().ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM vendas")).toInt64(), 7);
    EXPECT_EQ(Listadas(), (QList<qint64>{104, 103, 102, 101}));
}

// A number found through the indexes (a customer's name, the order's own number) shows at once;
// the orders that hold it only in their amounts come with the read of the period, in the
// statement's order, the row chosen meanwhile kept. A newer text stops that read; OK meanwhile
// takes the row shown.
TEST_F(lstVendasTest, BuscarShowsWhatTheIndexesFindBeforeTheReadOfThePeriodEnds)
{
    const QString hoje = Agora.date().toString(Qt::ISODate);
    Db().Exec(QStringLiteral("INSERT INTO pessoas (idPessoa, status, razaoSocial, tpCliente, tpVendedor) VALUES (20, 'A', 'Loja 3030 Ltda', 'S', 'N')"));
    // The text 3030 is placed once in each kind of field: 107 has it in the customer's name, 108
    // in its amounts, and the third order in its own number. The other amounts are 15, so each
    // order is found in one way only.
    Db().Exec(QStringLiteral("INSERT INTO vendas (idVenda, dtVenda, hrVenda, tipo, status, idCliente, idVendedor, idPlanoVenda, subtotal, vTotal)"
                             " VALUES (107, '%1', '10:00:00', 'NOR', 'A', 20, 10, 1, 15, 15), (108, '%1', '10:00:00', 'NOR', 'A', 2, 10, 1, 3030, 3030),"
                             " (3030, '%1', '10:00:00', 'NOR', 'A', 2, 10, 1, 15, 15)")
                  .arg(hoje));
    Identificar(QStringLiteral("10"), QStringLiteral("ana#2024"));
    QStringList vistos;
    QElapsedTimer saida;
    WhenModal([&](QWidget *modal) {
        auto *lista = qobject_cast<TlstAuxiliar *>(modal);
        ASSERT_NE(lista, nullptr);
        const TPaginaAuxiliar pagina(lista);
        const auto ids = [pagina] { return pagina.Ids(); };
        const auto buscar = [pagina](const QString &texto) { pagina.Buscar(texto); };
        // The operator clicks the second row.
        const auto segunda = [pagina] { pagina.Grade()->setCurrentIndex(pagina.Grade()->model()->index(1, 0)); };
        const auto primeiras = [lista] { return QTest::qWaitFor([lista] { return lista->MostrandoPrimeiras(); }, 10000); };
        const auto esperar = [lista] { return QTest::qWaitFor([lista] { return !lista->Pesquisando(); }, 10000); };
        ASSERT_TRUE(esperar());
        // Makes a hook that sleeps the given number of seconds and notes whether it ended or was
        // stopped. It goes on AntesDoResto, which runs between the rows found through the indexes
        // and the read of the period, and so holds the lookup in its middle state.
        const auto lento = [&vistos](int segundos) {
            return [&vistos, segundos](TFDConnection &sessao) {
                try {
                    sessao.ExecSQLScalar(QStringLiteral("SELECT SLEEP(%1)").arg(segundos));
                    vistos << QStringLiteral("slept");
                } catch (const Exception &) {
                    vistos << QStringLiteral("stopped");
                    throw;
                }
            };
        };

        lista->SegundoPlano()->AntesDoResto = lento(1);
        buscar(QStringLiteral("3030"));
        ASSERT_TRUE(primeiras());
        EXPECT_TRUE(lista->Pesquisando());
        EXPECT_EQ(ids(), (QList<qint64>{107, 3030})) << "the customer's name and the order's number";
        // In the first rows the second one is 3030. When 108 comes in between, 3030 moves to the
        // third place, so keeping the row number instead of the order would leave the operator on
        // 108.
        segunda();
        ASSERT_TRUE(esperar());
        EXPECT_FALSE(lista->MostrandoPrimeiras());
        EXPECT_EQ(ids(), (QList<qint64>{107, 108, 3030})) << "the statement's rows in its order";
        EXPECT_EQ(pagina.Linhas()->Fields()[0].GetAsInt64(), 3030) << "the row chosen stays the current one";
        EXPECT_EQ(vistos, QStringList{"slept"});

        // A newer text while the period is read: that read stops and the newest text's rows show.
        vistos.clear();
        lista->SegundoPlano()->AntesDoResto = lento(20);
        QElapsedTimer tempo;
        tempo.start();
        buscar(QStringLiteral("3030"));
        ASSERT_TRUE(primeiras());
        buscar(QStringLiteral("Maria"));
        ASSERT_TRUE(esperar());
        EXPECT_LT(tempo.elapsed(), 15000) << "the read of 20 s was stopped";
        // Customer 2's orders, the fixture's 101, 102 and 104 and the two added here. 107 belongs
        // to the new customer and stays out.
        EXPECT_EQ(ids(), (QList<qint64>{101, 102, 104, 108, 3030}));
        EXPECT_EQ(vistos, QStringList{"stopped"});

        // OK while the period is read takes the row shown and stops the read.
        vistos.clear();
        // The hook of 20 seconds is still set, so Ok is pressed while the period is being read.
        buscar(QStringLiteral("3030"));
        ASSERT_TRUE(primeiras());
        segunda();
        saida.start();
        lista->findChild<QPushButton *>(QStringLiteral("BtnOk"))->click();
    });
    Tela().BtnLocalizar->click();
    ASSERT_TRUE(saida.isValid());
    EXPECT_LT(saida.elapsed(), 10000) << "leaving stopped the read of 20 s";
    Assentar();
    EXPECT_EQ(vistos, QStringList{"stopped"});
    // The order taken from the first rows is the current one in the list behind the lookup.
    EXPECT_EQ(DM().zqVendas.FieldByName(QStringLiteral("idVenda")).GetAsInt64(), 3030);
}

// A name more customers hold than the indexes serve at once is in many orders: the lookup reads
// the period a part at a time, and its first screen, the statement's first rows, shows while the
// rest is still unread; the window answers all along, even while the server is slow to start.
TEST_F(lstVendasTest, BuscarShowsTheFirstScreenOfANameManyHoldWhileTheWindowStaysFree)
{
    // One customer more than the limit, with the numbers from 1001 on, so the name is held by too
    // many to be served through the indexes.
    Db().Exec(QStringLiteral("INSERT INTO pessoas (idPessoa, status, razaoSocial, tpCliente, tpVendedor)"
                             " SELECT 1000 + seq, 'A', CONCAT('Ana Lima ', seq), 'S', 'N' FROM seq_1_to_%1")
                  .arg(kLimiteIdsBuscaVendas + 1));
    // seq MOD the number of customers gives 0 up to that number less one, so 1001 plus it is
    // always one of the customers made above and the orders are spread over them all. There are
    // three times as many orders as the first part reads, which leaves a rest.
    Db().Exec(QStringLiteral("INSERT INTO vendas (idVenda, dtVenda, hrVenda, tipo, status, idCliente, idVendedor, idPlanoVenda, subtotal, vTotal)"
                             " SELECT 1000 + seq, '%1', '10:00:00', 'NOR', 'A', 1001 + seq MOD %2, 10, 1, 10, 10 FROM seq_1_to_%3")
                  .arg(Agora.date().toString(Qt::ISODate))
                  .arg(kLimiteIdsBuscaVendas + 1)
                  .arg(3 * kPrimeiraParteBuscaVendas));
    Identificar(QStringLiteral("10"), QStringLiteral("ana#2024"));
    double maiorEspera = 0;
    QList<qint64> mostradas;
    std::size_t partes = 0;
    bool resta = false;
    WhenModal([&](QWidget *modal) {
        auto *lista = qobject_cast<TlstAuxiliar *>(modal);
        ASSERT_NE(lista, nullptr);
        const TPaginaAuxiliar pagina(lista);
        ASSERT_TRUE(QTest::qWaitFor([lista] { return !lista->Pesquisando(); }, 10000));
        lista->SegundoPlano()->AntesDaBusca = [](TFDConnection &sessao) { sessao.ExecSQLScalar(QStringLiteral("SELECT SLEEP(1)")); };
        // The longest the window's events wait while the search runs.
        QElapsedTimer desde;
        QTimer tique;
        tique.setInterval(10);
        // Each tick notes the time since the one before it. A free event loop gives about 10 ms;
        // if something holds the thread, the next tick comes late and the gap is the length of the
        // hold.
        QObject::connect(&tique, &QTimer::timeout, [&] { maiorEspera = std::max(maiorEspera, double(desde.restart())); });
        desde.start();
        tique.start();
        pagina.Buscar(QStringLiteral("Ana Lima"));
        EXPECT_TRUE(QTest::qWaitFor([lista] { return !lista->Pesquisando(); }, 10000));
        tique.stop();
        mostradas = pagina.Ids();
        // Taken before the dialog is cancelled, since the lookup and its commands end with it. The
        // checks follow outside the handler.
        partes = lista->Comandos().size();
        resta = pagina.Linhas()->CanFetchMore();
        lista->SegundoPlano()->AntesDaBusca = nullptr;
        Controle<QPushButton>(lista, "BtnCancel")->click();
    });
    Tela().BtnLocalizar->click();
    Assentar();
    EXPECT_LT(maiorEspera, 500) << "the window answered while the server slept a second";
    EXPECT_GT(partes, 1u) << "the period a part at a time";
    EXPECT_TRUE(resta) << "the rest still unread";
    ASSERT_FALSE(mostradas.isEmpty());
    QList<qint64> primeiras;
    // Builds as many numbers from 1001 on as were shown, so the test fixes the order and the start
    // of the rows but not how many make a screen.
    for (qint64 id = 1001; primeiras.size() < mostradas.size(); ++id) primeiras << id;
    EXPECT_EQ(mostradas, primeiras) << "the statement's first rows, in its order";
}

// The list streams newest first: a row far down that "Buscar" chose is read up to off the
// window's thread, the window answering all along, and the list moves to it among the rows above
// it; printing it leaves the list there behind the print, reading nothing. An operator who moves
// while the rows come keeps his row.
TEST_F(lstVendasTest, OkOnAFarRowReadsTheListUpToItOffTheWindowsThreadAndPrintingKeepsIt)
{
    // 1001..1150 are of a customer whose city the server takes 20 ms to give: their rows stream
    // for seconds; the first block (1450..1251) and the rows after it come at once.
    Db().Exec(QStringLiteral("RENAME TABLE cidades TO cidades_dados"));
    Db().Exec(QStringLiteral("CREATE VIEW cidades AS SELECT codCidade, IF(codCidade = 'LENTA' AND SLEEP(0.02) = 0, cidade, cidade) AS cidade,"
                             " uf FROM cidades_dados"));
    Db().Exec(QStringLiteral("INSERT INTO cidades_dados (codCidade, cidade, uf) VALUES ('LENTA', 'Longe', 'SP')"));
    Db().Exec(QStringLiteral("UPDATE pessoas SET codCidade = 'LENTA' WHERE idPessoa = 3"));
    Db().Exec(QStringLiteral("INSERT INTO vendas (idVenda, dtVenda, hrVenda, tipo, status, idCliente, idVendedor, vTotal)"
                             " SELECT 1000 + seq, '%1', '08:00:00', 'NOR', 'A', IF(seq <= 150, 3, 12), 10, 1 FROM seq_1_to_450")
                  .arg(Agora.date().toString(Qt::ISODate)));
    Identificar(QStringLiteral("10"), QStringLiteral("ana#2024"));
    const TPaginaLista l = Tela();
    TFDQuery &lista = DM().zqVendas;
    ASSERT_EQ(lista.RecordCount(), 200);
    const QStringList totais = Totais();
    // 0 stands for a closed or empty list, which is no order's number. The waits below can
    // therefore ask for a row at any moment while the list is being moved.
    const auto atual = [&lista] { return lista.Active() && !lista.IsEmpty() ? lista.FieldByName(QStringLiteral("idVenda")).GetAsInt64() : 0; };
    // Made as the screen's own work starts: the test's statements run on this thread too.
    std::unique_ptr<TMaiorBloqueio> bloqueio;
    QElapsedTimer tempo;
    // "Buscar" by the order's number, and Ok on it.
    const auto escolher = [&] {
        WhenModal([&](QWidget *modal) {
            auto *busca = qobject_cast<TlstAuxiliar *>(modal);
            ASSERT_NE(busca, nullptr);
            const TPaginaAuxiliar pagina(busca);
            pagina.Buscar(QStringLiteral("1005"));
            if (QTest::qWaitFor([busca] { return !busca->Pesquisando(); }, 10000)) EXPECT_EQ(pagina.Ids(), QList<qint64>{1005});
            bloqueio = std::make_unique<TMaiorBloqueio>();
            tempo.start();
            Controle<QPushButton>(busca, "BtnOk")->click();
        });
        l.BtnLocalizar->click();
    };

    escolher();
    // Both conditions are needed: the row must be reached and the reading must be over, otherwise
    // the number of rows noted below could still grow.
    ASSERT_TRUE(QTest::qWaitFor([&] { return atual() == 1005 && !lista.FetchingInBackground(); }, 30000));
    // From 1150 down to 1005 there are 146 slow rows, and 146 times 20 ms is about 2.9 seconds. A
    // shorter time would mean that the rows had not been read the slow way this test depends on.
    EXPECT_GT(tempo.elapsed(), 2000) << "the rows up to it took the server seconds";
    // The rows come in at each turn of the loop in slices of a few milliseconds; a loaded machine
    // stretches a slice, never to the seconds the old read on this thread took.
    EXPECT_LT(bloqueio->Ms(), 500) << "the window answered meanwhile";
    QList<qint64> acima;
    for (qint64 id = 1450; id >= 1005; --id) acima << id;
    EXPECT_EQ(Listadas().mid(0, 446), acima) << "the rows above it, in their order";
    // 1450 - 1005 + 1 = 446, counted from 1, with the newest order first.
    EXPECT_EQ(lista.RecNo(), 446);
    EXPECT_EQ(Totais(), totais);

    const int lidas = lista.RecordCount();
    fAberturasLista = 0;
    std::optional<std::pair<int, qint64>> atras;
    // Looks at the list at the moment the print runs, not after it. A list closed for the print
    // and built again behind it would look right afterwards, but gives 0 rows here.
    SubstituirImpressaoVenda([&](TVenda &venda, QWidget *) {
        fImpressoes << venda.GetDados()->IdVenda;
        atras = std::make_pair(lista.Active() ? lista.RecordCount() : 0, atual());
    });
    bloqueio = std::make_unique<TMaiorBloqueio>();
    QTest::mouseClick(l.BtnPrint, Qt::LeftButton);
    Assentar();
    EXPECT_LT(bloqueio->Ms(), 100) << "printing read none of the list";
    // The callback above holds references to locals of this test. It is replaced by one that needs
    // only the fixture before the test ends, so a later print does not reach into locals that are
    // gone.
    SubstituirImpressaoVenda([this](TVenda &venda, QWidget *) { fImpressoes << venda.GetDados()->IdVenda; });
    EXPECT_EQ(fImpressoes, QList<qint64>{1005});
    EXPECT_EQ(atras, std::make_pair(lidas, qint64(1005))) << "the list stays whole behind the print";
    EXPECT_EQ(fAberturasLista, 0);
    EXPECT_EQ(lista.RecordCount(), lidas);
    EXPECT_EQ(lista.RecNo(), 446);

    // Built afresh, the list is back at its first block and 1005 is unread again, so the second
    // choice has to read in the background once more.
    l.Lista->Atualizar();
    escolher();
    ASSERT_TRUE(lista.FetchingInBackground());
    Tecla(l.cxGrid1DBTableView1, Qt::Key_Down);
    ASSERT_TRUE(QTest::qWaitFor([&lista] { return !lista.FetchingInBackground(); }, 30000));
    Assentar();
    // The list stood on 1450, its first row, so one Down gives 1449. When the reading reaches 1005
    // it must not take the operator there.
    EXPECT_EQ(atual(), 1449) << "the operator's own move wins";
    EXPECT_GE(lista.RecordCount(), 446) << "the rows read stay";
}

}  // namespace

// Orders of 100,00 on a plan of a 10 % entry and 30/60: 301 open with a typed entry of 40 and
// 2 x 30, 302 open with a released entry of 5 and 2 x 47,50, 303 finished with 40 and 2 x 30
// and its receivables. Loading one for "Editar" or "Imprimir" keeps what was stored, and so does
// "Salvar" on the order form; a finished order prints what its receivables hold.
TEST_F(lstVendasTest, AStoredOrderIsEditedSavedAndPrintedWithItsPlanAsStored)
{
    // The four backslashes of this literal are two in the statement, which the server reads as
    // one, so the stored interval is 30\60. An entry of 10 % on 100 leaves 90, or 2 x 45: none of
    // the orders below holds these values, so a recalculation from the plan would show.
    Db().Exec(QStringLiteral("INSERT INTO plano_vendas (idPlanoVenda, nome, ativo, entradaMin, descontoMax, acrescimoMax, juros, intervalo)"
                             " VALUES (2, '30/60', 'S', 10, 10, 10, 0, '30\\\\60')"));
    struct TPedido {
        int id;
        const char *status, *entrada, *parcela;
    };
    // Each order adds up to 100: 40 + 2 x 30 and 5 + 2 x 47,50. The amounts are texts with a
    // decimal point, because they go into the SQL as they stand and are parsed again for the
    // comparison with the form.
    const TPedido pedidos[] = {{301, "A", "40", "30"}, {302, "A", "5", "47.5"}, {303, "F", "40", "30"}};
    for (const TPedido &p : pedidos) {
        Db().Exec(QStringLiteral("INSERT INTO vendas (idVenda, dtVenda, hrVenda, tipo, status, idCliente, idVendedor, idPlanoVenda, razaoSocial,"
                                 " subtotal, vTotal, entrada, vEntrada, qtdeParcelas, vParcela, intervalo)"
                                 " VALUES (%1, '2024-06-15', '08:00:00', 'NOR', '%2', 2, 10, 2, 'Maria Souza', 100, 100, 'S', %3, 2, %4, '30\\\\60')")
                      .arg(p.id)
                      .arg(QLatin1String(p.status), QLatin1String(p.entrada), QLatin1String(p.parcela)));
        // The order's number also serves as the number of the item, which keeps both unique with a
        // single argument.
        Db().Exec(QStringLiteral("INSERT INTO itens_vendas (idVendaItem, idVenda, idItem, idProduto, nome, un, qtde, valUn, vSubTotal, vTotal,"
                                 " cancelado) VALUES (%1, %1, 1, 1, 'Martelo', 'UN', 10, 10, 100, 100, 'N')")
                      .arg(p.id));
    }
    // The finished order's receivables hang on this movement and not on the order itself: contas
    // points to 51, and 51 points to 303. Instalment 0 is the entry, 1 and 2 are the instalments
    // proper.
    Db().Exec(QStringLiteral("INSERT INTO movimentacao (idMovimentacao, idVenda, stMov) VALUES (51, 303, 'E')"));
    Db().Exec(QStringLiteral("INSERT INTO contas (idConta, tipo, status, tpOrigem, idOrigem, parcela, valor) VALUES"
                             " (1, 'C', 'P', 'MOV', 51, 0, 40), (2, 'C', 'A', 'MOV', 51, 1, 30), (3, 'C', 'A', 'MOV', 51, 2, 30)"));
    QStringList impressos;
    // Writes down what the print would show: the number, the entry and then every instalment,
    // joined by bars. A wrong number of instalments shows as well as a wrong amount. impressos is
    // a local held by reference, so it has to outlive each print made here.
    SubstituirImpressaoVenda([&impressos](TVenda &venda, QWidget *) {
        const TVendaDto &v = *venda.GetDados();
        QStringList valores{QString::number(v.IdVenda), v.VEntrada.toString()};
        for (const Currency &p : venda.GetValoresParcelas()) valores << p.toString();
        impressos << valores.join(QLatin1Char('|'));
    });
    // One text with the number, entry and instalment of the three orders, taken before and after.
    // The ORDER BY inside GROUP_CONCAT makes the two comparable.
    const QString gravados = QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', idVenda, vEntrada, vParcela) ORDER BY idVenda) FROM vendas"
                                            " WHERE idVenda > 300");
    const QString antes = Db().Value(gravados);
    Identificar(QStringLiteral("10"), QStringLiteral("ana#2024"));
    const TPaginaLista l = Tela();
    for (const TPedido &p : pedidos) {
        ASSERT_TRUE(DM().zqVendas.Locate(QStringLiteral("idVenda"), Variant(p.id)));
        QTest::mouseClick(l.BtnPrint, Qt::LeftButton);
        Assentar();
    }
    EXPECT_EQ(impressos, (QStringList{"301|40|30|30", "302|5|47,5|47,5", "303|40|30|30"}));
    // Printing the finished order reads its receivables and must leave them as they are, in number
    // and in amount.
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT GROUP_CONCAT(valor ORDER BY parcela SEPARATOR '|') FROM contas")), "40.0000|30.0000|30.0000");

    // The PDF that "Env. Email" and "WhatsApp" send is made from the same loaded order.
    Db().Exec(QStringLiteral("UPDATE pessoas SET email = 'maria@cliente.example.com', cel = '11987654321' WHERE idPessoa = 2"));
    // The exception ends each sending at the making of the PDF, after the loaded values have been
    // noted, and its text comes back as the message checked below.
    l.Lista->UsarSalvarPdf([&impressos](TVenda &venda, const QString &) {
        impressos << QStringLiteral("pdf %1|%2|%3").arg(venda.GetDados()->IdVenda).arg(venda.GetDados()->VEntrada.toString(),
                                                                                        venda.GetDados()->VParcela.toString());
        throw Exception(QStringLiteral("sem PDF"));
    });
    impressos.clear();
    for (QPushButton *botao : {l.btnEnvioEmail, l.btnEnvioWhatsapp}) {
        fDialogos.QueueAnswer(ScriptedDialogs::PressEnter);
        // Placed again for each button, so the second sending does not rely on where the first one
        // left the list.
        ASSERT_TRUE(DM().zqVendas.Locate(QStringLiteral("idVenda"), Variant(302)));
        QTest::mouseClick(botao, Qt::LeftButton);
        Assentar();
    }
    EXPECT_EQ(impressos, (QStringList{"pdf 302|5|47,5", "pdf 302|5|47,5"}));
    EXPECT_EQ(Mensagens(), (QStringList{"sem PDF", "sem PDF"}));

    RegistrarTelasVendas();  // the order form itself
    impressos.clear();
    for (const TPedido &p : pedidos) {
        SCOPED_TRACE(p.id);
        // The list is closed while an order is open and is built again after the form has gone.
        // Locate() needs it open.
        ASSERT_TRUE(QTest::qWaitFor([this] { return DM().zqVendas.Active(); }, 3000));
        ASSERT_TRUE(DM().zqVendas.Locate(QStringLiteral("idVenda"), Variant(p.id)));
        Tecla(l.cxGrid1DBTableView1, Qt::Key_F2);
        const TPaginaPedido pedido = qobject_cast<TfmdVendas *>(MDI().FindForm(QStringLiteral("TfmdVendas")));
        ASSERT_TRUE(pedido);
        EXPECT_EQ(pedido.Valor("edtEntrada"), *Currency::parse(QLatin1String(p.entrada), QLatin1Char('.')));
        EXPECT_EQ(pedido.Valor("edtvParcela"), *Currency::parse(QLatin1String(p.parcela), QLatin1Char('.')));
        // "Salvar" where the order can be changed, "Imprimir" on the finished one.
        QTest::mouseClick(pedido.Controle(pedido.SomenteLeitura() ? "BtnPrint" : "BtnOk"), Qt::LeftButton);
        Assentar();
        EXPECT_EQ(MDI().FindForm(QStringLiteral("TfmdVendas")), nullptr);
    }
    // Three prints, although the print button is used for 303 alone: saving 301 and 302 prints
    // them too, with the same values as from the list.
    EXPECT_EQ(impressos, (QStringList{"301|40|30|30", "302|5|47,5|47,5", "303|40|30|30"}));
    // Opening, saving and printing wrote back the same entry and instalments. This is where a form
    // that recalculates the plan while saving would be caught.
    EXPECT_EQ(Db().Value(gravados), antes);
    EXPECT_TRUE(Mensagens().isEmpty());
}

// A shop's second operator, made as the shop makes one (the helper mode) with the seller he sells
// as: he logs in, and his password identifies that seller in the list.
TEST_F(lstVendasTest, AnOperatorMadeWithItsSellerLogsInAndSells)
{
    // The answers the helper mode reads, one name and value to a line. The last one links the new
    // operator to seller 10, on which the identification at the end depends.
    QString linhas = QStringLiteral("login=eva\nsenha=eva#2024\nnome=Eva\nvendedor=10\n"), saida;
    QTextStream entrada(&linhas), s(&saida);
    // The helper mode is a program of its own: its data module takes the program's place while it
    // runs, and here the station's is put back after it.
    TDM1 *estacao = DM1;
    const int codigo = CriarOperador(entrada, s);
    // Put back before the ASSERT below, which leaves the test at once when it fails and would
    // otherwise leave the pointer on the helper's data module.
    DM1 = estacao;
    ASSERT_EQ(codigo, 0) << saida.toStdString();
    Principal().Item("LoginLogout1")->trigger();
    Assentar();
    ASSERT_TRUE(LoginAberto());
    Entrar(QStringLiteral("eva"), QStringLiteral("eva#2024"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return Lista() != nullptr; }, 5000)) << "eva logged in";
    Assentar();
    EXPECT_EQ(Acesso().CurrentUser().UserName, QStringLiteral("Eva"));
    Identificar(QStringLiteral("10"), QStringLiteral("eva#2024"));
    EXPECT_TRUE(VendedorIdentificado());
    EXPECT_EQ(Tela().edtCodigo->text(), QStringLiteral("[10] CARLOS VENDEDOR"));
    EXPECT_EQ(Mensagens(), QStringList());
}
// "Buscar"'s columns are as wide as their fields (a customer's name of a hundred characters): the
// title of each column in sight stands in the part of it the lookup shows.
TEST_F(lstVendasTest, BuscarShowsTheTitleOfEveryColumnInSight)
{
    Identificar(QStringLiteral("10"), QStringLiteral("ana#2024"));
    QStringList semTitulo;
    bool plano = false;
    WhenModal([&](QWidget *modal) {
        auto *lista = qobject_cast<TlstAuxiliar *>(modal);
        ASSERT_NE(lista, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([lista] { return !lista->Pesquisando(); }, 10000));
        Assentar();
        auto *grade = Controle<QTableView>(lista, "grdAuxiliar");
        QHeaderView *cabecalho = grade->horizontalHeader();
        // The titles are checked on a picture of the header, since the model gives the right text
        // even when it is drawn in a part of a wide column that lies out of sight.
        const QImage imagem = cabecalho->grab().toImage();
        for (int c = 0; c < cabecalho->count(); ++c) {
            const int inicio = cabecalho->sectionViewportPosition(c);
            // A column of which less than about 40 pixels show at the right edge is passed over,
            // as there is no room for a title in it.
            if (cabecalho->isSectionHidden(c) || inicio >= cabecalho->width() - 40) continue;  // out of sight
            const QString titulo = grade->model()->headerData(c, Qt::Horizontal).toString();
            plano = plano || titulo == QLatin1String("Plano de Venda");
            // Dark pixels of the title's letters in the column's part in sight, its borders aside.
            int escuros = 0;
            // The part in sight, 3 pixels in from each side so that the borders are not taken for
            // letters. In a header 1366 wide, a column that starts at 900 and is 600 wide is
            // looked at from 903 up to 1363, not to its own end at 1500.
            const int fim = std::min(inicio + cabecalho->sectionSize(c), cabecalho->width()) - 3;
            for (int x = std::max(inicio, 0) + 3; x < fim; ++x)
                for (int y = 3; y < imagem.height() - 3; ++y) escuros += qGray(imagem.pixel(x, y)) < 100;
            // Fewer than 20 dark pixels are taken as no title. The names are collected and not
            // checked one by one, so a failure tells of every column concerned.
            if (escuros < 20) semTitulo << titulo;
        }
        Controle<QPushButton>(lista, "BtnCancel")->click();
    });
    Tela().BtnLocalizar->click();
    Assentar();
    // Guards the check after it: with this column out of sight it would have been skipped, and the
    // list of missing titles could be empty without saying anything about it.
    EXPECT_TRUE(plano) << "the plan's column is in sight at 1366 by 768";
    EXPECT_TRUE(semTitulo.isEmpty()) << "no title in sight: " << semTitulo.join(QStringLiteral(", ")).toStdString();
}
