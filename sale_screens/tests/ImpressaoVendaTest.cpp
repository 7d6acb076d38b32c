#include "foundation/ConfigIni.h"
#include "foundation/DM1.h"
#include "foundation/MsgBox.h"
#include "platform/dialogs/DialogService.h"
#include "platform/print/ReportOutput.h"
#include "reports/forms/rptGanhoPorVenda.h"
#include "sale_screens/ImpressaoVenda.h"
#include "test_support/TestDatabase.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// The order form's "MC" on order 7 of seller 10: one line of 2 x 50,00 that cost 60,00.
class DetalharVendaTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure()) return;
        qputenv("NERP_HOME", fHome.path().toUtf8());
        TConfigIni::DeleteInstance();
        fTitulo = ApplicationTitle();
        SetApplicationTitle("NERP");
        fDM = std::make_unique<TDM1>();
        FillParams(fDM->FDConnection);
        fDM->FDConnection.Open();
        Db().Exec("INSERT INTO pessoas (idPessoa, razaoSocial, tpVendedor) VALUES (10, 'Ana Vendas', 'S')");
        Db().Exec("INSERT INTO produtos (idProduto, nome, pImpVenda) VALUES (1, 'Martelo', 10)");
        Db().Exec("INSERT INTO vendas (idVenda, dtVenda, hrVenda, status, idVendedor, vTotal, comissao) VALUES"
                  " (7, '2024-03-10', '09:00:00', 'A', 10, 100, 0)");
        Db().Exec("INSERT INTO itens_vendas (idVendaItem, idVenda, idItem, idProduto, qtde, valUn, vAcrescimo, vDesconto, vAquisicao,"
                  " vComissao3, vTotal, pComissaoGrupoProdutos, pComissaoTabelaPreco, cancelado, tipo) VALUES"
                  " (1, 7, 1, 1, 2, 50, 0, 0, 30, 0, 100, 0, 0, 'N', '')");
        fAnterior = SetPreviewHandler([this](const PreparedReport &r, int) {
            for (const PreparedPage &p : r.pages) fTextos << p.Texts();
            // The report is open while its preview is.
            fAberto = FindReport();
        });
    }
    void TearDown() override
    {
        SetPreviewHandler(fAnterior);
        fDM.reset();
        SetApplicationTitle(fTitulo);
        TConfigIni::DeleteInstance();
        qunsetenv("NERP_HOME");
        DbTest::TearDown();
    }
    static bool FindReport()
    {
        for (QWidget *w : QApplication::allWidgets())
            if (qobject_cast<TrptGanhoPorVenda *>(w)) return true;
        return false;
    }
    QTemporaryDir fHome;
    QString fTitulo;
    std::unique_ptr<TDM1> fDM;
    ScopedScriptedDialogs fDialogos;
    PreviewHandler fAnterior;
    QStringList fTextos;
    bool fAberto = false;
};
}  // namespace

TEST_F(DetalharVendaTest, PreviewsTheOrdersProfitAndReleasesTheReport)
{
    QWidget dono;
    DetalharVenda(7, &dono);
    EXPECT_TRUE(fAberto);
    EXPECT_TRUE(fTextos.contains("Venda: 0000000007"));
    EXPECT_TRUE(fTextos.contains("0000000001 - Martelo"));
    EXPECT_TRUE(fTextos.contains("30,00$"));  // MC: 100,00 - 60,00 - 10,00
    EXPECT_TRUE(fDialogos.shownMessages.isEmpty());
    for (int i = 0; i < 20 && FindReport(); ++i) QTest::qWait(5);
    EXPECT_FALSE(FindReport());

    // An order without lines says so.
    fDialogos.QueueAnswer(mrOk);
    DetalharVenda(8, &dono);
    ASSERT_EQ(fDialogos.shownMessages.size(), 1);
    EXPECT_EQ(fDialogos.shownMessages[0].text, "Não existe dados para exibir.");
}
