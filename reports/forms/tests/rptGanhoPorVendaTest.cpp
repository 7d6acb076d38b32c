#include "foundation/tests/QtPrinters.h"

#include "PdfTesting.h"
#include "RelatorioFixture.h"

#include "foundation/DM1.h"
#include "foundation/forms/ComboBoxEx2.h"
#include "foundation/forms/DateEditEx.h"
#include "foundation/forms/RadioGroupEx.h"
#include "platform/db/Query.h"
#include "platform/ui/tests/Controle.h"
#include "reports/forms/rptGanhoPorVenda.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// The report's panel as the operator sees it: its controls, found by their names.
struct TTelaGanho {
    explicit TTelaGanho(TrptGanhoPorVenda &tela) : Tela(tela) {}
    TrptGanhoPorVenda &Tela;
    TDateEditEx *dpInicio = Controle<TDateEditEx>(&Tela, "dpInicio");
    TDateEditEx *dpFim = Controle<TDateEditEx>(&Tela, "dpFim");
    TComboBoxEx2 *cbVendedor = Controle<TComboBoxEx2>(&Tela, "cbVendedor");
    TRadioGroupEx *rgSituacao = Controle<TRadioGroupEx>(&Tela, "rgSituacao");
    QPushButton *BtnPrint = Controle<QPushButton>(&Tela, "BtnPrint");
    QPushButton *BtnCancel = Controle<QPushButton>(&Tela, "BtnCancel");
};

// Order 7 of seller 10, commission 6,00: 2 Martelo at 50,00 (cost 30,00, 3 % of item commission,
// tax 18 %), 100 Prego at 0,11 with a discount of 0,90 (no cost), and a cancelled line.
// Order 8: 80 lines of 1 x 10,00.
class rptGanhoPorVendaTest : public RelatorioTest {
protected:
    void SetUp() override
    {
        RelatorioTest::SetUp();
        if (HasFatalFailure()) return;
        Db().Exec("INSERT INTO pessoas (idPessoa, razaoSocial, tpVendedor) VALUES (10, 'Ana Vendas', 'S'),"
                  " (11, 'Bruno Vendas', 'S'), (12, 'Cliente', 'N')");
        Db().Exec("INSERT INTO produtos (idProduto, nome, pImpVenda) VALUES (1, 'Martelo', 18), (2, 'Prego', 0)");
        Db().Exec("INSERT INTO vendas (idVenda, dtVenda, hrVenda, status, idVendedor, vTotal, comissao) VALUES"
                  " (7, '2024-03-10', '09:00:00', 'A', 10, 110.10, 6), (8, '2024-03-11', '09:00:00', 'F', 11, 800, 0)");
        Db().Exec("INSERT INTO itens_vendas (idVendaItem, idVenda, idItem, idProduto, qtde, valUn, vAcrescimo, vDesconto, vAquisicao,"
                  " vComissao3, vTotal, pComissaoGrupoProdutos, pComissaoTabelaPreco, cancelado, tipo) VALUES"
                  " (1, 7, 1, 1, 2, 50, 0, 0, 30, 0, 100, 2, 1, 'N', ''),"
                  " (2, 7, 2, 2, 100, 0.11, 0, 0.90, 0, 0, 10.10, 0, 0, 'N', ''),"
                  " (3, 7, 3, 1, 1, 50, 0, 0, 30, 0, 50, 10, 0, 'S', '')");
        QStringList linhas;
        for (int i = 1; i <= 80; ++i) linhas << QStringLiteral("(%1, 8, %2, 2, 1, 10, 0, 0, 4, 0, 10, 0, 0, 'N', '')").arg(100 + i).arg(i);
        Db().Exec("INSERT INTO itens_vendas (idVendaItem, idVenda, idItem, idProduto, qtde, valUn, vAcrescimo, vDesconto, vAquisicao,"
                  " vComissao3, vTotal, pComissaoGrupoProdutos, pComissaoTabelaPreco, cancelado, tipo) VALUES " +
                  linhas.join(", "));
        fForm = new TrptGanhoPorVenda;
        fTela = std::make_unique<TTelaGanho>(*fForm);
    }
    void TearDown() override
    {
        fTela.reset();
        delete fForm.data();
        RelatorioTest::TearDown();
    }
    // The panel of March 2024, every seller and situation: orders 7 and 8.
    void Marco2024()
    {
        fTela->dpInicio->SetDateTime(QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
        fTela->dpFim->SetDateTime(QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59)));
        fTela->rgSituacao->SetItemIndex(2);
    }
    QPointer<TrptGanhoPorVenda> fForm;
    std::unique_ptr<TTelaGanho> fTela;
};
}  // namespace

TEST_F(rptGanhoPorVendaTest, FiltersStartOnTheCurrentMonthAndEverySeller)
{
    const QDate hoje = QDate::currentDate();
    EXPECT_EQ(fForm->windowTitle(), "Ganho por Venda");
    EXPECT_EQ(fTela->dpInicio->dateTime(), QDateTime(QDate(hoje.year(), hoje.month(), 1), QTime(0, 0)));
    EXPECT_EQ(fTela->dpFim->dateTime().date(), QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
    EXPECT_EQ(fTela->dpFim->dateTime().time().toString("hh:mm:ss"), "23:59:59");
    EXPECT_EQ(fTela->cbVendedor->Items(), QStringList({"- Todos", "[10]  Ana Vendas", "[11]  Bruno Vendas"}));
    EXPECT_EQ(fTela->cbVendedor->ItemIndex(), 0);
    EXPECT_EQ(fTela->rgSituacao->GetItems(), QStringList({"Aberto", "Finalizado", "Todos"}));
    EXPECT_EQ(fTela->rgSituacao->ItemIndex(), 0);
}

TEST_F(rptGanhoPorVendaTest, OneOrderPreviewsItsLinesAndTotalsRestartOnEveryPreview)
{
    fForm->ImprimirVenda(7);
    EXPECT_TRUE(Mensagens().isEmpty());
    ASSERT_EQ(fPreviews.size(), 1);
    EXPECT_EQ(fUltimo.title, "Ganho por Venda");
    EXPECT_NEAR(fUltimo.pageLayout.fullRectPoints().width(), 842, 1);
    QStringList t = Textos();
    for (const char *texto : {"Casa Nuvora Materiais\nAv. Maripá; 20\nJardim Gisela\nToledo - PR\n(45) 3252-0000 / loja@nuvora.com.br",
                              "Venda: 0000000007", "Pág. 1", "de 1", "10/03/2024", "0000000007", "Ana Vendas", "0000000001 - Martelo",
                              "100,000$", "60,00%", "60,00$", "18,00%", "18,00$", "5,72%", "5,72$", "16,28%", "16,28$",
                              "0000000002 - Prego", "11,000$", "8,18%", "0,90$", "10,100$", "0,00$", "2,72%", "0,28$", "97,28%",
                              "9,82$", "TOTAL:", "111,00", "110,10", "26,10"})
        EXPECT_TRUE(t.contains(texto)) << texto;
    EXPECT_FALSE(t.contains("0000000003 - Martelo"));
    EXPECT_EQ(t.count("6,00"), 1);
    EXPECT_EQ(t.count("60,00"), 1);

    // The same figures again, not added to the first ones.
    fForm->ImprimirVenda(7);
    ASSERT_EQ(fPreviews.size(), 2);
    t = Textos();
    EXPECT_TRUE(t.contains("111,00"));
    EXPECT_TRUE(t.contains("26,10"));
    EXPECT_FALSE(t.contains("222,00"));
    EXPECT_TRUE(fTela->BtnPrint->isEnabled());
    EXPECT_TRUE(fTela->BtnCancel->isEnabled());
}

TEST_F(rptGanhoPorVendaTest, NoRowsAndRefusedIds)
{
    fDialogos.QueueAnswer(mrOk);
    fForm->ImprimirVenda(999);
    EXPECT_EQ(Mensagens(), QStringList({"Ganho por Venda - NERP: Não existe dados para exibir."}));
    EXPECT_EQ(fPreviews.size(), 0);

    const int antes = Selects();
    for (const qint64 id : {-3, -12}) {
        fDialogos.QueueAnswer(mrOk);
        fForm->ImprimirVenda(id);
        EXPECT_EQ(Mensagens(), QStringList({QStringLiteral("Ganho por Venda - NERP: Erro ao Imprimir Relatório Ganho por Venda.\r"
                                                           "Venda inválida: \"%1\".")
                                                .arg(id)}));
        EXPECT_TRUE(fTela->BtnPrint->isEnabled());
    }
    EXPECT_EQ(Selects(), antes);
    EXPECT_EQ(fPreviews.size(), 0);

    // "Imprimir" after an order: the period of the panel, nothing of this month.
    fDialogos.QueueAnswer(mrOk);
    fTela->BtnPrint->click();
    EXPECT_EQ(Mensagens(), QStringList({"Ganho por Venda - NERP: Não existe dados para exibir."}));
}

TEST_F(rptGanhoPorVendaTest, PeriodOfTheFormsFilters)
{
    Marco2024();
    fTela->cbVendedor->SetItemIndex(2);
    fTela->rgSituacao->SetItemIndex(1);
    fTela->BtnPrint->click();
    ASSERT_EQ(fPreviews.size(), 1);
    const QStringList t = Textos();
    EXPECT_TRUE(t.contains("Periodo de 01/03/2024 a 31/03/2024 23:59:59 Vendedor: Bruno Vendas"));
    EXPECT_TRUE(t.contains("0000000008"));
    EXPECT_FALSE(t.contains("0000000007"));
}

TEST_F(rptGanhoPorVendaTest, EightyLinesRunToSeveralPagesWithStripes)
{
    fForm->ImprimirVenda(8);
    ASSERT_EQ(fPreviews.size(), 1);
    const int paginas = fUltimo.PageCount();
    ASSERT_GT(paginas, 1);
    int listradas = 0;
    for (int p = 0; p < paginas; ++p) {
        const QStringList t = fUltimo.pages[size_t(p)].Texts();
        EXPECT_TRUE(t.contains(QStringLiteral("Pág. %1").arg(p + 1))) << p;
        EXPECT_TRUE(t.contains(QStringLiteral("de %1").arg(paginas))) << p;
        EXPECT_TRUE(t.contains("V. Venda")) << p;  // the headings on every page
        for (const PreparedItem &i : fUltimo.pages[size_t(p)].items)
            if (i.kind == PreparedItem::Kind::Rect && i.fill == QColor(0xEE, 0xEE, 0xEE)) ++listradas;
    }
    EXPECT_EQ(listradas, 40);
    EXPECT_TRUE(fUltimo.pages.back().Texts().contains("800,00"));
}

TEST_F(rptGanhoPorVendaTest, EveryTotalStandsUnderItsHeading)
{
    if (!HavePoppler()) GTEST_SKIP() << "poppler-utils missing";
    fForm->ImprimirVenda(7);
    ASSERT_EQ(fPreviews.size(), 1);
    const std::vector<PdfWord> palavras = PdfWords(Pdf("ganho.pdf"));
    const PdfWord *total = FindPdfWord(palavras, "TOTAL:");
    ASSERT_TRUE(total);
    const std::pair<const char *, const char *> colunas[] = {{"Venda", "111,00"}, {"Acres.", "0,00"}, {"Desc.", "0,90"},
                                                             {"Real", "110,10"},  {"CMV", "60,00"},   {"Impostos", "18,00"},
                                                             {"Comis.", "6,00"},  {"MC", "26,10"}};
    for (const auto &[titulo, valor] : colunas) {
        const PdfWord *v = nullptr;
        for (const PdfWord &w : palavras)
            if (w.text == valor && std::abs(w.yMin - total->yMin) < 2) v = &w;
        ASSERT_TRUE(v) << valor;
        bool embaixo = false;
        for (const PdfWord &w : palavras)
            if (w.text == titulo && w.yMax < v->yMin && std::abs(w.xMax - v->xMax) < 1.5) embaixo = true;
        EXPECT_TRUE(embaixo) << titulo << " " << valor << " at " << v->xMax;
    }
}

TEST_F(rptGanhoPorVendaTest, KeysAndClosingReleaseTheForm)
{
    Marco2024();
    fForm->show();
    fForm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fForm.data()));
    const auto tecla = [this](Qt::Key k) {
        QWidget *foco = QApplication::focusWidget();
        QTest::keyClick(foco ? foco : fForm.data(), k);
    };
    tecla(Qt::Key_Return);
    EXPECT_EQ(fPreviews.size(), 1);
    tecla(Qt::Key_Escape);
    EXPECT_TRUE(fForm.isNull() || !fForm->isVisible());
    for (int i = 0; i < 20 && fForm; ++i) QTest::qWait(5);
    EXPECT_TRUE(fForm.isNull());
}

TEST_F(rptGanhoPorVendaTest, AStoppedDatabase)
{
    fDM->FDConnection.Close();
    fDM->FDConnection.Params().SetValue("Port", "1");
    fDialogos.QueueAnswer(mrOk);
    fForm->ImprimirVenda(7);
    QStringList m = Mensagens();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith("Ganho por Venda - NERP: Erro ao Imprimir Relatório Ganho por Venda.\r")) << m[0].toStdString();
    EXPECT_TRUE(fTela->BtnPrint->isEnabled());
    EXPECT_EQ(fPreviews.size(), 0);

    // A new form says why its seller list is empty and still opens.
    fDialogos.QueueAnswer(mrOk);
    TrptGanhoPorVenda outro;
    EXPECT_EQ(Mensagens().size(), 1);
    EXPECT_EQ(TTelaGanho(outro).cbVendedor->Items(), QStringList({"- Todos"}));
}
