/*
 * Plays the operator in the beneficiary-share and payment dialogs of the sale screens. Each test
 * first hands NoModal a lambda that types, clicks and checks inside the open dialog, then calls
 * Escolher or Pagar, which opens it and returns once the lambda has closed it with OK, Return or
 * Escape. The order matters: with no lambda waiting, nothing would answer the dialog. What the
 * call returns is checked afterwards. Both suites are aliases of one fixture; the share dialog
 * also takes the data module's connection, to look beneficiaries up.
 */
#include "platform/ui/tests/Disposicao.h"
#include "Pagina.h"
#include "TelasVendaFixture.h"

#include "foundation/DM1.h"
#include "platform/ui/tests/OrdemTab.h"
#include "sale_screens/frmPagamento.h"
#include "sale_screens/frmRT.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

namespace {

using RTTest = TelasVendaTest;
using PagamentoTest = TelasVendaTest;

}  // namespace

TEST_F(RTTest, ABeneficiaryTypedByIdGetsHerShareOfTheSaleValue)
{
    TfrmRT rt(&DM().FDConnection);
    QString mostrado;
    NoModal([&](QWidget *modal) {
        const TPagina p(modal);
        mostrado = p.Texto(QStringLiteral("edtID"));
        // Dropping the letter and the comma from "3a,0" leaves "30", the id that the Return below
        // looks up.
        p.Digitar(QStringLiteral("edtID"), QStringLiteral("3a,0"));  // only the digits go in
        p.Tecla(Qt::Key_Return);
        EXPECT_EQ(p.Texto(QStringLiteral("EdtNome")), QStringLiteral("ARQUITETA ANA"));  // the edit shows capitals
        p.Clicar(QStringLiteral("BtnOk"));
    });
    // The sale starts with no beneficiary, so the percentage and the share in the result come from
    // the lookup: 3 % of the 1234.56 given here.
    const std::optional<TRTVenda> rt30 = rt.Escolher(TRTVenda(), Moeda("1234.56"));
    ASSERT_TRUE(rt30);
    EXPECT_EQ(mostrado, QStringLiteral("0"));
    EXPECT_EQ(rt30->IdPessoaRT, 30);
    // The result keeps the name's own mixed case; the capitals belong to the edit's display alone.
    EXPECT_EQ(rt30->NomeRT, QStringLiteral("Arquiteta Ana"));
    EXPECT_EQ(rt30->PRT, Currency::fromInt(3));
    EXPECT_EQ(rt30->VRT, Moeda("37.04"));  // 3 % of 1.234,56 (37,0368), whole cents
    EXPECT_TRUE(Mensagens().isEmpty());
}

// The dialog's boxes where the operator knows them, and the named controls Tab reaches in their
// order.
TEST_F(RTTest, EveryBoxKeepsItsPlaceItsCaptionAndItsTurnOfTab)
{
    TfrmRT rt(&DM().FDConnection);
    NoModal([](QWidget *modal) {
        // EdtNome is missing from this list but present in the layout below: it shows the name
        // found and Tab passes it by.
        EXPECT_EQ(OrdemDoTab(modal), (std::vector<std::string>{"edtID", "btnBeneficiario", "BtnOk", "BtnCancel"}));
        EXPECT_EQ(Disposicao(modal, {"edtID", "EdtNome", "btnBeneficiario", "BtnOk", "BtnCancel"}),
              "janela 520x74\n"
              "edtID 88,11 90x22\n"
              "  \"Beneficiario\" 11,11 71x22\n"
              "EdtNome 184,11 279x22\n"
              "btnBeneficiario 469,11 40x22\n"
              "BtnOk 342,39 80x24\n"
              "BtnCancel 428,39 81x24\n");
        // Escape ends the modal run, so that Escolher can return; the empty optional below is how
        // a cancelled dialog answers.
        TPagina(modal).Tecla(Qt::Key_Escape);
    });
    EXPECT_FALSE(rt.Escolher(TRTVenda(), Moeda("100")));
}

TEST_F(RTTest, TheShareOfTheOrdersBeneficiaryIsRoundedOnceToWholeCents)
{
    TfrmRT rt(&DM().FDConnection);
    NoModal([](QWidget *modal) { TPagina(modal).Clicar(QStringLiteral("BtnOk")); });
    // The share goes in as zero and nothing is typed, so OK alone must work it out: 2.5 % of
    // 1234.57 is 30.86425, which gives 30.86.
    const std::optional<TRTVenda> rt30 = rt.Escolher({30, QStringLiteral("Arquiteta Ana"), Moeda("2.5"), Currency()}, Moeda("1234.57"));
    ASSERT_TRUE(rt30);
    EXPECT_EQ(rt30->IdPessoaRT, 30);
    EXPECT_EQ(rt30->NomeRT, QStringLiteral("Arquiteta Ana"));
    // The order's own 2.5 comes back, not the 3 % that a lookup of the same person 30 brings in
    // the other tests.
    EXPECT_EQ(rt30->PRT, Moeda("2.5"));
    EXPECT_EQ(rt30->VRT, Moeda("30.86"));  // 30,86425, rounded once
}

TEST_F(RTTest, SomeoneWhoIsNoBeneficiaryClearsTheDialogAndSaveAsksForOne)
{
    TfrmRT rt(&DM().FDConnection);
    NoModal([&](QWidget *modal) {
        const TPagina p(modal);
        p.Digitar(QStringLiteral("edtID"), QStringLiteral("2"));  // a customer
        p.Tecla(Qt::Key_Return);
        EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Beneficiário não encontrado.")});
        EXPECT_TRUE(p.Texto(QStringLiteral("edtID")).isEmpty());
        EXPECT_TRUE(p.Texto(QStringLiteral("EdtNome")).isEmpty());
        // The order's beneficiary went with the texts.
        p.Clicar(QStringLiteral("BtnOk"));
        // The earlier notice is not expected again, since reading Mensagens() also empties it;
        // each check therefore sees just what was shown since the last one.
        EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Selecione um beneficiário")});
        EXPECT_EQ(TPagina::Foco(), QStringLiteral("btnBeneficiario"));
        // The refused OK left the dialog open, so it still has to be closed here.
        p.Tecla(Qt::Key_Escape);
    });
    // The dialog opens on a complete beneficiary, which shows that the failed lookup clears a
    // valid choice and not merely an empty box.
    EXPECT_FALSE(rt.Escolher({30, QStringLiteral("Arquiteta Ana"), Currency::fromInt(3), Moeda("10")}, Moeda("100")));
    EXPECT_EQ(rt.ModalResult(), mrCancel);
}

TEST_F(RTTest, TheListTakesTheBeneficiaryWithHerPercentage)
{
    TfrmRT rt(&DM().FDConnection);
    NoModal([&](QWidget *modal) {
        const TPagina p(modal);
        // The answer to the list is arranged before the click, because the click opens the list
        // over this dialog and does not come back until a choice is made.
        EscolherNaLista(0, QString(), modal);
        p.Clicar(QStringLiteral("btnBeneficiario"));
        EXPECT_EQ(p.Texto(QStringLiteral("edtID")), QStringLiteral("30"));
        EXPECT_EQ(p.Texto(QStringLiteral("EdtNome")), QStringLiteral("ARQUITETA ANA"));  // the edit shows capitals
        p.Clicar(QStringLiteral("BtnOk"));
    });
    const std::optional<TRTVenda> rt30 = rt.Escolher({0, QString(), Currency(), Moeda("5")}, Moeda("100"));
    ASSERT_TRUE(rt30);
    EXPECT_EQ(rt30->IdPessoaRT, 30);
    EXPECT_EQ(rt30->PRT, Currency::fromInt(3));
    EXPECT_EQ(rt30->VRT, Currency::fromInt(3));  // her 3 % of 100, not the share the order had
}

TEST_F(PagamentoTest, WithoutTypingThePaymentIsTheEntry)
{
    TfrmPagamento pagamento;
    NoModal([](QWidget *modal) {
        const TPagina p(modal);
        EXPECT_EQ(p.Texto(QStringLiteral("edtEntrada")), QStringLiteral("80,00"));
        EXPECT_EQ(p.Texto(QStringLiteral("edtValorPago")), QStringLiteral("80,00"));
        EXPECT_EQ(p.Texto(QStringLiteral("edtTroco")), QStringLiteral("0,00"));
        p.Tecla(Qt::Key_Return);
    });
    // The payment starts out equal to the entry, so Return accepts it at once, with a change of 80
    // - 80 = 0.
    EXPECT_TRUE(pagamento.Pagar(Moeda("80")));
    EXPECT_EQ(pagamento.ModalResult(), mrOk);
    // The dialog object outlives its modal run, so its boxes can still be read after Pagar
    // returns.
    EXPECT_EQ(TPagina(&pagamento).Texto(QStringLiteral("edtTroco")), QStringLiteral("0,00"));
}

// The dialog's boxes where the operator knows them, and the named controls Tab reaches in their
// order.
TEST_F(PagamentoTest, EveryBoxKeepsItsPlaceItsCaptionAndItsTurnOfTab)
{
    TfrmPagamento pagamento;
    NoModal([](QWidget *modal) {
        // Tab stops at the amount paid and the two buttons; the entry and the change are shown
        // without a turn.
        EXPECT_EQ(OrdemDoTab(modal), (std::vector<std::string>{"edtValorPago", "BtnOk", "BtnCancel"}));
        EXPECT_EQ(Disposicao(modal, {"edtEntrada", "edtValorPago", "edtTroco", "BtnOk", "BtnCancel"}),
              "janela 320x154\n"
              "edtEntrada 80,11 229x30\n"
              "  \"Entrada\" 11,11 63x30\n"
              "edtValorPago 80,47 229x30\n"
              "  \"Valor Pago\" 11,47 63x30\n"
              "edtTroco 80,83 229x30\n"
              "  \"Troco\" 11,83 63x30\n"
              "BtnOk 142,119 80x24\n"
              "BtnCancel 228,119 81x24\n");
        TPagina(modal).Tecla(Qt::Key_Escape);
    });
    EXPECT_FALSE(pagamento.Pagar(Moeda("80")));
}

TEST_F(PagamentoTest, LessThanTheEntryShowsTheNegativeChangeInRedAndIsRefused)
{
    TfrmPagamento pagamento;
    // Built on the dialog itself rather than on the lambda's argument, so the same page serves
    // inside the modal run and after it.
    const TPagina p(&pagamento);
    NoModal([&](QWidget *) {
        p.Digitar(QStringLiteral("edtValorPago"), QStringLiteral("50,00"));
        // The change is the amount paid less the entry: 50 - 80 = -30.
        EXPECT_EQ(p.Texto(QStringLiteral("edtTroco")), QStringLiteral("-30,00"));
        EXPECT_EQ(p.Controle(QStringLiteral("edtTroco"))->palette().color(QPalette::Text), QColor(Qt::red));
        p.Clicar(QStringLiteral("BtnOk"));
        EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("O valor pago esta inferior a entrada")});
        // The refusal must not close the dialog, as the rest of the lambda goes on in the same
        // run.
        EXPECT_TRUE(pagamento.isVisible());
        // A pasted amount counts as typed.
        p.Controle<QLineEdit>(QStringLiteral("edtValorPago"))->selectAll();
        // With the old text selected, the paste replaces "50,00" instead of being inserted into
        // it; 100 - 80 then gives the change of 20,00.
        QApplication::clipboard()->setText(QStringLiteral("100"));
        QTest::keyClick(p.Controle(QStringLiteral("edtValorPago")), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(p.Texto(QStringLiteral("edtTroco")), QStringLiteral("20,00"));
        EXPECT_EQ(p.Controle(QStringLiteral("edtTroco"))->palette().color(QPalette::Text), QColor(Qt::blue));
        p.Tecla(Qt::Key_Return);
    });
    EXPECT_TRUE(pagamento.Pagar(Moeda("80")));
    EXPECT_EQ(p.Valor(QStringLiteral("edtValorPago")), Currency::fromInt(100));
    EXPECT_EQ(p.Texto(QStringLiteral("edtTroco")), QStringLiteral("20,00"));
}

// The amount paid takes a pasted figure whole or refuses it whole with a notice, by Ctrl+V and the
// context menu alike: "10.50" is no payment of 1.050,00, and the change stays as it was.
TEST_F(PagamentoTest, APastedAmountIsTakenWholeOrRefusedWhole)
{
    const QString aviso = QStringLiteral("Este campo aceita apenas números positivos, com até 4 casas decimais.");
    TfrmPagamento pagamento;
    const TPagina p(&pagamento);
    // One paste, how it is made, and the change and notices expected after it; an empty list of
    // notices means the figure was taken.
    struct Caso {
        const char *colado;
        TColagem via;
        const char *troco;
        QStringList mensagens;
    };
    NoModal([&](QWidget *) {
        // The cases share one open dialog and depend on their order. The first two are refused, so
        // the payment stays at 80 and the change at 0,00; "1.234,56" is taken and gives 1234.56 -
        // 80 = 1154.56; the last two are refused and must leave that change standing.
        for (const Caso &c : {
                 Caso{"10.50", TColagem::CtrlV, "0,00", {aviso}},
                 Caso{"-5", TColagem::Menu, "0,00", {aviso}},
                 Caso{"1.234,56", TColagem::Menu, "1154,56", {}},
                 Caso{"5e3", TColagem::CtrlV, "1154,56", {aviso}},
                 Caso{"R$ 90", TColagem::Menu, "1154,56", {aviso}},
             }) {
            // Names the pasted text in a failure's message, since the cases run through the same
            // checks.
            SCOPED_TRACE(c.colado);
            p.Colar(QStringLiteral("edtValorPago"), QString::fromLatin1(c.colado), c.via);
            EXPECT_EQ(p.Texto(QStringLiteral("edtTroco")), QString::fromLatin1(c.troco));
            EXPECT_EQ(Mensagens(), c.mensagens);
        }
        p.Tecla(Qt::Key_Return);
    });
    EXPECT_TRUE(pagamento.Pagar(Moeda("80")));
    // The amount accepted is the one valid paste, untouched by the two refused after it.
    EXPECT_EQ(p.Valor(QStringLiteral("edtValorPago")), Moeda("1234.56"));
}
