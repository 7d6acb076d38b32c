#include "TelasVendaFixture.h"

#include "foundation/DM1.h"
#include "foundation/forms/EditEx.h"
#include "foundation/forms/EditNumericEx.h"
#include "foundation/forms/lstAuxiliar.h"
#include "platform/ui/tests/Typing.h"
#include "sale_screens/EditFiltros.h"
#include "sale_screens/frmPagamento.h"
#include "sale_screens/frmRT.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>

namespace {

using RTTest = TelasVendaTest;
using PagamentoTest = TelasVendaTest;

}  // namespace

TEST_F(RTTest, ABeneficiaryTypedByIdGetsHerShareOfTheSaleValue)
{
    TfrmRT rt(&DM().FDConnection);
    rt.fValorVenda = Moeda("1234.56");
    QString mostrado;
    NoModal([&](QWidget *) {
        mostrado = rt.edtID->text();
        rt.edtID->setFocus();
        rt.edtID->selectAll();
        Digitar(rt.edtID, QStringLiteral("3a,0"));  // only the digits go in
        Teclar(&rt, Qt::Key_Return);
        EXPECT_EQ(rt.EdtNome->text(), QStringLiteral("ARQUITETA ANA"));  // the edit shows capitals
        rt.BtnOk->click();
    });
    ASSERT_EQ(rt.ShowModal(), mrOk);
    EXPECT_EQ(mostrado, QStringLiteral("0"));
    EXPECT_EQ(rt.fIdPessoaRT, 30);
    EXPECT_EQ(rt.fNomeRT, QStringLiteral("Arquiteta Ana"));
    EXPECT_EQ(rt.fpRT, Currency::fromInt(3));
    EXPECT_EQ(rt.fvRT, Moeda("37.04"));  // 3 % of 1.234,56 (37,0368), whole cents
    EXPECT_TRUE(Mensagens().isEmpty());
}

TEST_F(RTTest, TheShareOfTheOrdersBeneficiaryIsRoundedOnceToWholeCents)
{
    TfrmRT rt(&DM().FDConnection);
    rt.fIdPessoaRT = 30;
    rt.fNomeRT = QStringLiteral("Arquiteta Ana");
    rt.fpRT = Moeda("2.5");
    rt.fValorVenda = Moeda("1234.57");
    NoModal([&](QWidget *) { rt.BtnOk->click(); });
    ASSERT_EQ(rt.ShowModal(), mrOk);
    EXPECT_EQ(rt.fvRT, Moeda("30.86"));  // 30,86425, rounded once
}

TEST_F(RTTest, SomeoneWhoIsNoBeneficiaryClearsTheDialogAndSaveAsksForOne)
{
    TfrmRT rt(&DM().FDConnection);
    rt.fIdPessoaRT = 30;
    rt.fNomeRT = QStringLiteral("Arquiteta Ana");
    rt.fpRT = Currency::fromInt(3);
    rt.fvRT = Moeda("10");
    rt.fValorVenda = Moeda("100");
    NoModal([&](QWidget *) {
        rt.edtID->setFocus();
        rt.edtID->selectAll();
        Digitar(rt.edtID, QStringLiteral("2"));  // a customer
        Teclar(&rt, Qt::Key_Return);
        EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Beneficiário não encontrado.")});
        EXPECT_EQ(rt.fIdPessoaRT, 0);
        EXPECT_TRUE(rt.edtID->text().isEmpty());
        EXPECT_TRUE(rt.EdtNome->text().isEmpty());
        EXPECT_EQ(rt.fvRT, Currency());
        rt.BtnOk->click();
        EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Selecione um beneficiário")});
        EXPECT_EQ(QApplication::focusWidget(), rt.btnBeneficiario);
        Teclar(&rt, Qt::Key_Escape);
    });
    EXPECT_EQ(rt.ShowModal(), mrCancel);
}

TEST_F(RTTest, TheListTakesTheBeneficiaryWithHerPercentage)
{
    TfrmRT rt(&DM().FDConnection);
    rt.fvRT = Moeda("5");
    NoModal([&](QWidget *modal) {
        EscolherNaLista(0, QString(), modal);
        rt.btnBeneficiario->click();
        EXPECT_EQ(rt.edtID->text(), QStringLiteral("30"));
        EXPECT_EQ(rt.EdtNome->text(), QStringLiteral("ARQUITETA ANA"));  // the edit shows capitals
        Teclar(&rt, Qt::Key_Escape);
    });
    rt.ShowModal();
    EXPECT_EQ(rt.fpRT, Currency::fromInt(3));
    EXPECT_EQ(rt.fvRT, Currency());
}

TEST_F(PagamentoTest, WithoutTypingThePaymentIsTheEntry)
{
    TfrmPagamento pagamento;
    pagamento.fEntrada = Moeda("80");
    NoModal([&](QWidget *) {
        EXPECT_EQ(pagamento.edtEntrada->text(), QStringLiteral("80,00"));
        EXPECT_EQ(pagamento.edtValorPago->text(), QStringLiteral("80,00"));
        EXPECT_EQ(pagamento.edtTroco->text(), QStringLiteral("0,00"));
        Teclar(&pagamento, Qt::Key_Return);
    });
    EXPECT_EQ(pagamento.ShowModal(), mrOk);
    EXPECT_EQ(pagamento.fTroco, Currency());
}

TEST_F(PagamentoTest, LessThanTheEntryShowsTheNegativeChangeInRedAndIsRefused)
{
    TfrmPagamento pagamento;
    pagamento.fEntrada = Moeda("80");
    NoModal([&](QWidget *) {
        pagamento.edtValorPago->selectAll();
        Digitar(pagamento.edtValorPago, QStringLiteral("50,00"));
        EXPECT_EQ(pagamento.edtTroco->text(), QStringLiteral("-30,00"));
        EXPECT_EQ(pagamento.edtTroco->palette().color(QPalette::Text), QColor(Qt::red));
        pagamento.BtnOk->click();
        EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("O valor pago esta inferior a entrada")});
        EXPECT_TRUE(pagamento.isVisible());
        // A pasted amount counts as typed.
        pagamento.edtValorPago->selectAll();
        QApplication::clipboard()->setText(QStringLiteral("100"));
        QTest::keyClick(pagamento.edtValorPago, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(pagamento.edtTroco->text(), QStringLiteral("20,00"));
        EXPECT_EQ(pagamento.edtTroco->palette().color(QPalette::Text), QColor(Qt::blue));
        Teclar(&pagamento, Qt::Key_Return);
    });
    EXPECT_EQ(pagamento.ShowModal(), mrOk);
    EXPECT_EQ(pagamento.fValorPago, Currency::fromInt(100));
    EXPECT_EQ(pagamento.fTroco, Currency::fromInt(20));
}
