/*
 * Tests the profit-per-sale report from the filter panel to the printed figures. Each test starts
 * from two known orders, prints through the form, and reads the recorded preview as plain texts,
 * as cells under their headings or as words of a PDF. The figures are checked against hand-worked
 * examples and then against three hundred generated orders, where the printed parts have to add up
 * among themselves. Other tests cover the filters, the layout, the keys, refused order numbers and
 * a database that cannot be reached.
 */
#include "foundation/tests/QtPrinters.h"

#include "PdfTesting.h"
#include "RelatorioFixture.h"

#include "foundation/Calculo.h"
#include "foundation/DM1.h"
#include "foundation/forms/ComboBoxEx2.h"
#include "foundation/forms/DateEditEx.h"
#include "foundation/forms/RadioGroupEx.h"
#include "platform/db/Query.h"
#include "platform/ui/tests/Controle.h"
#include "platform/ui/tests/OrdemTab.h"
#include "reports/forms/rptGanhoPorVenda.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {
// The report's panel as the operator sees it: its controls, found by their names.
struct TTelaGanho {
    explicit TTelaGanho(TrptGanhoPorVenda &tela) : Tela(tela) {}
    // Declared ahead of the controls because members are initialised in the order of declaration
    // and each lookup uses it.
    TrptGanhoPorVenda &Tela;
    TDateEditEx *dpInicio = Controle<TDateEditEx>(&Tela, "dpInicio");
    TDateEditEx *dpFim = Controle<TDateEditEx>(&Tela, "dpFim");
    TComboBoxEx2 *cbVendedor = Controle<TComboBoxEx2>(&Tela, "cbVendedor");
    TRadioGroupEx *rgSituacao = Controle<TRadioGroupEx>(&Tela, "rgSituacao");
    QPushButton *BtnPrint = Controle<QPushButton>(&Tela, "BtnPrint");
    QPushButton *BtnCancel = Controle<QPushButton>(&Tela, "BtnCancel");
};

// The report's money columns as printed, by heading: each line's percentage (first row) and value
// (second row), and the totals' row.
const char *const ColunasDinheiro[] = {"V. Venda", "Acres.", "Desc.", "V. Real", "CMV", "Impostos", "Comis.", "MC"};
struct TCelulaLida {
    QString percentual, valor;
};
// A column without a text at its place gets no entry, so reading it with at() throws instead of
// passing as zero.
struct TRelatorioLido {
    std::vector<std::map<QString, TCelulaLida>> linhas;
    std::map<QString, QString> totais;
};

// Rebuilds the table from the positions on the page. On each page it first notes the left edge of
// the money headings, then assigns the texts inside a line or totals band to the heading with the
// same left edge. Lines are added in page order; a totals band fills the one set of totals.
TRelatorioLido Ler(const PreparedReport &r)
{
    TRelatorioLido lido;
    for (const PreparedPage &p : r.pages) {
        // A figure stands where its heading does.
        std::vector<std::pair<double, QString>> colunas;
        for (const PreparedItem &i : p.items)
            for (const char *titulo : ColunasDinheiro)
                if (i.kind == PreparedItem::Kind::Text && i.Text() == QLatin1String(titulo)) colunas.emplace_back(i.rect.left(), titulo);
        const auto coluna = [&colunas](const PreparedItem &i) {
            // Positions are floating-point, hence the tolerance. Texts that stand under no money
            // heading, such as the product name, give an empty result and are skipped by the
            // caller.
            for (const auto &[x, titulo] : colunas)
                if (std::abs(x - i.rect.left()) < 0.01) return titulo;
            return QString();
        };
        for (const PlacedBand &b : p.bands) {
            const bool linha = b.name == QLatin1String("DetailBand1"), totais = b.name == QLatin1String("ChildBand3");
            if (!linha && !totais) continue;
            std::map<QString, TCelulaLida> celulas;
            for (const PreparedItem &i : p.items) {
                // A text belongs to the band that contains its centre, so one that touches the
                // band's edge is still placed once.
                if (i.kind != PreparedItem::Kind::Text || !b.rect.contains(i.rect.center())) continue;
                const QString c = coluna(i);
                if (c.isEmpty()) continue;
                // Within a line's band the upper half holds the percentage and the lower half the
                // value; the totals have a single row.
                if (totais) lido.totais[c] = i.Text();
                else (i.rect.center().y() < b.rect.center().y() ? celulas[c].percentual : celulas[c].valor) = i.Text();
            }
            if (linha) lido.linhas.push_back(celulas);
        }
    }
    return lido;
}

// A printed figure ("83,700$", "12,00%", "72,59") as a value.
Currency Lido(QString texto)
{
    // With the signs removed, "83,700$" becomes "83,700" and is parsed with the comma as decimal
    // separator, giving 83.7. An unreadable text fails the test and counts as zero, so the
    // remaining checks still run.
    texto.remove(QLatin1Char('$')).remove(QLatin1Char('%'));
    const std::optional<Currency> v = Currency::parse(texto, QLatin1Char(','));
    EXPECT_TRUE(v) << texto.toStdString();
    return v.value_or(Currency());
}

const Currency Cem = Currency::fromInt(100);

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
        // Order 7 adds up to its vTotal: 2 x 50,00 = 100,00 and 100 x 0,11 - 0,90 = 10,10 make
        // 110,10. The third line is cancelled and is not part of it.
        Db().Exec("INSERT INTO itens_vendas (idVendaItem, idVenda, idItem, idProduto, qtde, valUn, vAcrescimo, vDesconto, vAquisicao,"
                  " vComissao3, vTotal, pComissaoGrupoProdutos, pComissaoTabelaPreco, cancelado, tipo) VALUES"
                  " (1, 7, 1, 1, 2, 50, 0, 0, 30, 0, 100, 2, 1, 'N', ''),"
                  " (2, 7, 2, 2, 100, 0.11, 0, 0.90, 0, 0, 10.10, 0, 0, 'N', ''),"
                  " (3, 7, 3, 1, 1, 50, 0, 0, 30, 0, 50, 10, 0, 'S', '')");
        QStringList linhas;
        // The line ids run from 101 to 180, clear of the ids 1 to 3 used by order 7.
        for (int i = 1; i <= 80; ++i) linhas << QStringLiteral("(%1, 8, %2, 2, 1, 10, 0, 0, 4, 0, 10, 0, 0, 'N', '')").arg(100 + i).arg(i);
        Db().Exec("INSERT INTO itens_vendas (idVendaItem, idVenda, idItem, idProduto, qtde, valUn, vAcrescimo, vDesconto, vAquisicao,"
                  " vComissao3, vTotal, pComissaoGrupoProdutos, pComissaoTabelaPreco, cancelado, tipo) VALUES " +
                  linhas.join(", "));
        fForm = new TrptGanhoPorVenda;
        fTela = std::make_unique<TTelaGanho>(*fForm);
    }
    void TearDown() override
    {
        // The panel holds a reference to the form, so it goes first. The form may already have
        // been deleted by closing; the guarded pointer is then null, and deleting null does
        // nothing.
        fTela.reset();
        delete fForm.data();
        RelatorioTest::TearDown();
    }
    // The panel of March 2024, every seller and situation: orders 7 and 8.
    void Marco2024()
    {
        fTela->dpInicio->SetDateTime(QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
        // The end carries the last second of the day, so sales made during 31 March fall inside
        // the period.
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
    // Person 12 is not marked as a seller and is missing from the list.
    EXPECT_EQ(fTela->cbVendedor->Items(), QStringList({"- Todos", "[10]  Ana Vendas", "[11]  Bruno Vendas"}));
    EXPECT_EQ(fTela->cbVendedor->ItemIndex(), 0);
    EXPECT_EQ(fTela->rgSituacao->GetItems(), QStringList({"Aberto", "Finalizado", "Todos"}));
    EXPECT_EQ(fTela->rgSituacao->ItemIndex(), 0);
    EXPECT_EQ(OrdemDoTab(fForm), (std::vector<std::string>{"BtnPrint", "BtnCancel", "dpInicio", "dpFim", "cbVendedor", "rgSituacao0",
                                                          "rgSituacao1", "rgSituacao2"}));
}

// The form keeps the size its filter asks for: the filter on top, the buttons at its bottom right.
TEST_F(rptGanhoPorVendaTest, TheFilterAboveTheButtonsAtTheSizeItAsksFor)
{
    fForm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fForm.data()));
    // The panel and its margins give the width, 11 + 425 + 11 = 447; the buttons' bottom edge plus
    // the margin gives the height, 205 + 22 + 11 = 238.
    EXPECT_EQ(fForm->size(), QSize(447, 238));
    EXPECT_EQ(fForm->minimumSize(), fForm->maximumSize());
    // The controls sit inside other widgets, so their positions are mapped to the form before
    // comparing.
    const auto lugar = [this](QWidget *w) { return QRect(w->mapTo(fForm.data(), QPoint(0, 0)), w->size()); };
    EXPECT_EQ(lugar(Controle<QWidget>(fForm, "Panel1")), QRect(11, 11, 425, 188));
    EXPECT_EQ(lugar(fTela->dpInicio), QRect(90, 20, 155, 23));
    EXPECT_EQ(lugar(fTela->rgSituacao), QRect(20, 77, 407, 113));
    EXPECT_EQ(lugar(fTela->BtnPrint), QRect(270, 205, 80, 22));
    EXPECT_EQ(lugar(fTela->BtnCancel), QRect(356, 205, 80, 22));
}

TEST_F(rptGanhoPorVendaTest, OneOrderPreviewsItsLinesAndTotalsRestartOnEveryPreview)
{
    fForm->ImprimirVenda(7);
    EXPECT_TRUE(Mensagens().isEmpty());
    ASSERT_EQ(fPreviews.size(), 1);
    EXPECT_EQ(fUltimo.title, "Ganho por Venda");
    // The long side of A4, 297 mm, is about 842 points, so the page lies on its side.
    EXPECT_NEAR(fUltimo.pageLayout.fullRectPoints().width(), 842, 1);
    QStringList t = Textos();
    // For Martelo the cost is 2 x 30,00 = 60,00 and the tax 18 % of 100,00. The commission 5,72
    // adds up as 3 % of 100,00 plus 2,72, the line's share (100,00 of 110,10) of the 3,00 left
    // from the sale's 6,00. The margin is 100,00 - 60,00 - 18,00 - 5,72 = 16,28. For Prego the
    // discount is 0,90 / 11,00 = 8,18 % and the margin 10,10 - 0,28 = 9,82.
    for (const char *texto : {"Casa Nuvora Materiais\nAv. Maripá, 20\nJardim Gisela\nToledo - PR\n(45) 3252-0000 / loja@nuvora.com.br",
                              "Venda: 0000000007", "Pág. 1", "de 1", "10/03/2024", "0000000007", "Ana Vendas", "0000000001 - Martelo",
                              "100,000$", "60,00%", "60,00$", "18,00%", "18,00$", "5,72%", "5,72$", "16,28%", "16,28$",
                              "0000000002 - Prego", "11,000$", "8,18%", "0,90$", "10,100$", "0,00$", "2,77%", "0,28$", "97,23%",
                              "9,82$", "TOTAL:", "111,00", "110,10", "26,10"})
        EXPECT_TRUE(t.contains(texto)) << texto;
    EXPECT_FALSE(t.contains("0000000003 - Martelo"));
    // Figures of a line end in "$" or "%", so an exact "6,00" or "60,00" can only be the total of
    // commission or cost.
    EXPECT_EQ(t.count("6,00"), 1);
    EXPECT_EQ(t.count("60,00"), 1);

    // The same figures again, not added to the first ones.
    fForm->ImprimirVenda(7);
    ASSERT_EQ(fPreviews.size(), 2);
    t = Textos();
    EXPECT_TRUE(t.contains("111,00"));
    EXPECT_TRUE(t.contains("26,10"));
    // 222,00 would be 111,00 counted twice, the sign of totals carried over from the first
    // preview.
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

    // Taken after the search for order 999, which does reach the database.
    const int antes = Selects();
    for (const qint64 id : {-3, -12}) {
        fDialogos.QueueAnswer(mrOk);
        fForm->ImprimirVenda(id);
        EXPECT_EQ(Mensagens(), QStringList({QStringLiteral("Ganho por Venda - NERP: Erro ao Imprimir Relatório Ganho por Venda.\r"
                                                           "Venda inválida: \"%1\".")
                                                .arg(id)}));
        // A refusal must leave the button usable for the next attempt.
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
    // Index 2 is Bruno, seller 11, and index 1 below is "Finalizado"; order 8 meets both
    // conditions and order 7 neither.
    fTela->cbVendedor->SetItemIndex(2);
    fTela->rgSituacao->SetItemIndex(1);
    fTela->BtnPrint->click();
    ASSERT_EQ(fPreviews.size(), 1);
    const QStringList t = Textos();
    // A start at midnight prints as a date alone, while the end shows its time.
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
    // Every second line is shaded, so 80 lines give 40 stripes over the whole report, page breaks
    // included.
    EXPECT_EQ(listradas, 40);
    // The totals, 80 x 10,00, stand on the last page.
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
    // The PDF is read word by word, so "V. Venda" and "V. Real" are looked up by their second
    // word.
    const std::pair<const char *, const char *> colunas[] = {{"Venda", "111,00"}, {"Acres.", "0,00"}, {"Desc.", "0,90"},
                                                             {"Real", "110,10"},  {"CMV", "60,00"},   {"Impostos", "18,00"},
                                                             {"Comis.", "6,00"},  {"MC", "26,10"}};
    for (const auto &[titulo, valor] : colunas) {
        const PdfWord *v = nullptr;
        // The same figure may also stand elsewhere on the page; the one wanted is on the height of
        // "TOTAL:", within 2 points.
        for (const PdfWord &w : palavras)
            if (w.text == valor && std::abs(w.yMin - total->yMin) < 2) v = &w;
        ASSERT_TRUE(v) << valor;
        bool embaixo = false;
        // The heading has to lie above the figure and share its right edge within 1.5 points,
        // because the columns are aligned to the right.
        for (const PdfWord &w : palavras)
            if (w.text == titulo && w.yMax < v->yMin && std::abs(w.xMax - v->xMax) < 1.5) embaixo = true;
        EXPECT_TRUE(embaixo) << titulo << " " << valor << " at " << v->xMax;
    }
}

TEST_F(rptGanhoPorVendaTest, KeysAndClosingReleaseTheForm)
{
    // Gives the Return key something to print; with the default period there would be a message
    // instead of a preview.
    Marco2024();
    fForm->show();
    fForm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fForm.data()));
    const auto tecla = [this](Qt::Key k) {
        // Keys go to the focused control, as they would from a keyboard, so the test also shows
        // that the form sees them from there.
        QWidget *foco = QApplication::focusWidget();
        QTest::keyClick(foco ? foco : fForm.data(), k);
    };
    tecla(Qt::Key_Return);
    EXPECT_EQ(fPreviews.size(), 1);
    tecla(Qt::Key_Escape);
    // The form may already be deleted at this point, so the pointer is tested before it is used.
    EXPECT_TRUE(fForm.isNull() || !fForm->isVisible());
    // The deletion may wait for the event loop; the loop is given up to 20 rounds of 5 ms and ends
    // as soon as the pointer turns null.
    for (int i = 0; i < 20 && fForm; ++i) QTest::qWait(5);
    EXPECT_TRUE(fForm.isNull());
}

TEST_F(rptGanhoPorVendaTest, AStoppedDatabase)
{
    fDM->FDConnection.Close();
    // With the connection closed and its port changed, the next attempt to open it fails.
    fDM->FDConnection.Params().SetValue("Port", "1");
    fDialogos.QueueAnswer(mrOk);
    fForm->ImprimirVenda(7);
    QStringList m = Mensagens();
    ASSERT_EQ(m.size(), 1);
    // Only the beginning is compared, because the reason after it comes from the database layer.
    EXPECT_TRUE(m[0].startsWith("Ganho por Venda - NERP: Erro ao Imprimir Relatório Ganho por Venda.\r")) << m[0].toStdString();
    EXPECT_TRUE(fTela->BtnPrint->isEnabled());
    EXPECT_EQ(fPreviews.size(), 0);

    // A new form says why its seller list is empty and still opens.
    fDialogos.QueueAnswer(mrOk);
    // The constructor fills the seller list, so a failed read already shows its message here,
    // before anything is printed.
    TrptGanhoPorVenda outro;
    EXPECT_EQ(Mensagens().size(), 1);
    EXPECT_EQ(TTelaGanho(outro).cbVendedor->Items(), QStringList({"- Todos"}));
}

TEST_F(rptGanhoPorVendaTest, TheMarginIsItsPrintedParts)
{
    // Order 261: 2 x 40,00 at a cost of 17,00 with 2,97 % of commission (2,376), 3 x 27,90 at
    // 11,00 with 2,5 % (2,0925); taxes of 12 % (9,60 and 10,044).
    Db().Exec("INSERT INTO produtos (idProduto, nome, pImpVenda) VALUES (3, 'Tinta', 12)");
    Db().Exec("INSERT INTO vendas (idVenda, dtVenda, hrVenda, status, idVendedor, vTotal, comissao) VALUES"
              " (261, '2024-03-12', '09:00:00', 'F', 10, 163.70, 4.47)");
    Db().Exec("INSERT INTO itens_vendas (idVendaItem, idVenda, idItem, idProduto, qtde, valUn, vAcrescimo, vDesconto, vAquisicao,"
              " vComissao3, vTotal, pComissaoGrupoProdutos, pComissaoTabelaPreco, cancelado, tipo) VALUES"
              " (261, 261, 1, 3, 2, 40, 0, 0, 17, 0, 80, 2.97, 0, 'N', ''),"
              " (262, 261, 2, 3, 3, 27.90, 0, 0, 11, 0, 83.70, 2, 0.5, 'N', '')");
    fForm->ImprimirVenda(261);
    ASSERT_EQ(fPreviews.size(), 1);
    const TRelatorioLido lido = Ler(fUltimo);
    ASSERT_EQ(lido.linhas.size(), 2u);
    const auto valores = [&](size_t n) {
        QStringList v;
        for (const char *c : {"V. Real", "CMV", "Impostos", "Comis.", "MC"}) v << lido.linhas[n].at(c).valor;
        return v;
    };
    // 83,70 - 33,00 - 10,04 - 2,09 = 38,57 and 80,00 - 34,00 - 9,60 - 2,38 = 34,02 make 72,59.
    EXPECT_EQ(valores(0), QStringList({"80,000$", "34,00$", "9,60$", "2,38$", "34,02$"}));
    // The parts are rounded first and the margin is taken from them. Unrounded, 83,70 - 33,00 -
    // 10,044 - 2,0925 is 38,5635 and would print as 38,56, one cent away from what the printed
    // parts give.
    EXPECT_EQ(valores(1), QStringList({"83,700$", "33,00$", "10,04$", "2,09$", "38,57$"}));
    EXPECT_EQ(lido.linhas[1].at("MC").percentual, "46,08%");  // 38,57 / 83,70
    EXPECT_EQ(lido.totais.at("MC"), "72,59");
    // The printed 2,38 and 2,09 make 4,47, the commission recorded on the sale.
    EXPECT_EQ(lido.totais.at("Comis."), "4,47");
}

TEST_F(rptGanhoPorVendaTest, SeededOrdersEveryLineIsItsPrintedPartsAndTheLinesMakeTheTotals)
{
    // Three hundred orders of March 2024 with odd cents everywhere: quantities with three places,
    // fuel lines cut to the cent, costs with four places, surcharges, discounts, per-unit third
    // commissions, item and sale commissions, taxes with cents.
    std::mt19937 gerador(261);
    const auto entre = [&gerador](int de, int ate) { return std::uniform_int_distribution<int>(de, ate)(gerador); };
    // The raw unit is a ten-thousandth, so one cent is 100 raw units: centavos(250) is 2,50.
    const auto centavos = [](int n) { return Currency::fromRaw(qint64(n) * 100); };
    Db().Exec("INSERT INTO produtos (idProduto, nome, pImpVenda) VALUES (20, 'Cimento', 7.25), (21, 'Tinta', 12),"
              " (22, 'Gasolina', 17.5), (23, 'Fio', 3.65), (24, 'Piso', 0)");
    QStringList vendas, itens;
    int linhas = 0;
    for (int v = 1000; v < 1300; ++v) {
        Currency total;
        const int quantas = entre(1, 4);
        for (int n = 1; n <= quantas; ++n, ++linhas) {
            const int produto = entre(20, 24);
            const bool combustivel = produto == 22;
            // Either a whole number from 1 to 12 or a quantity with three places from 0,100 to
            // 20,000.
            const Currency qtde = entre(0, 1) ? Currency::fromInt(entre(1, 12)) : Currency::fromRaw(entre(100, 20000) * 10);
            // Fuel costs 4,000 to 7,000 with three places; the other products 0,11 to 500,00 in
            // whole cents.
            const Currency valUn = combustivel ? Currency::fromRaw(entre(4000, 7000) * 10) : centavos(entre(11, 50000));
            // A nonzero draw gives no commission, so about one line in four has one, of 0,01 to
            // 2,50 per unit.
            const Currency comissao3 = entre(0, 3) ? Currency() : centavos(entre(1, 250));
            // The per-unit commission is part of the price before multiplying. Fuel is cut and the
            // rest rounded: 1,500 x 4,999 = 7,4985 gives 7,49 as fuel and 7,50 otherwise.
            const Currency subtotal = TCalculo::Produto(qtde, valUn + comissao3, 2, combustivel ? tcTruncamento : tcArredondamento);
            const Currency acrescimo = entre(0, 2) ? Currency() : centavos(entre(1, 999));
            // The factor is 0,01 to 0,30, so the discount stays below the subtotal and the net
            // value cannot turn negative.
            const Currency desconto = entre(0, 2) ? Currency() : TCalculo::Produto(subtotal, centavos(entre(1, 30)), 2);  // up to 30 %
            const Currency vTotal = subtotal + acrescimo - desconto;
            // Takes 20 % to 90 % of the unit price and adds up to 0,0099, which leaves costs with
            // four places.
            const Currency custo = Currency::fromRaw(valUn.raw() * entre(2000, 9000) / 10000 + entre(0, 99));
            const Currency pGrupo = entre(0, 1) ? centavos(entre(0, 500)) : Currency(), pTabela = centavos(entre(0, 300));
            total += vTotal;
            itens << QStringLiteral("(%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, 'N', '%14')")
                         .arg(v * 10 + n).arg(v).arg(n).arg(produto)
                         .arg(qtde.toSql(), valUn.toSql(), acrescimo.toSql(), desconto.toSql(), custo.toSql(), comissao3.toSql(),
                              vTotal.toSql(), pGrupo.toSql(), pTabela.toSql())
                         .arg(QLatin1String(combustivel ? "C" : ""));
        }
        // Day, hour and minute are padded to two digits, so day 5 becomes '2024-03-05'. The status
        // is drawn too, which is why the panel below has to include both situations.
        vendas << QStringLiteral("(%1, '2024-03-%2', '%3:%4:00', '%5', 10, %6, %7)")
                      .arg(v).arg(entre(1, 31), 2, 10, QLatin1Char('0')).arg(entre(0, 23), 2, 10, QLatin1Char('0'))
                      .arg(entre(0, 59), 2, 10, QLatin1Char('0')).arg(QLatin1String(entre(0, 1) ? "A" : "F"))
                      .arg(total.toSql(), centavos(entre(0, 3000)).toSql());
    }
    Db().Exec("INSERT INTO vendas (idVenda, dtVenda, hrVenda, status, idVendedor, vTotal, comissao) VALUES " + vendas.join(", "));
    Db().Exec("INSERT INTO itens_vendas (idVendaItem, idVenda, idItem, idProduto, qtde, valUn, vAcrescimo, vDesconto, vAquisicao,"
              " vComissao3, vTotal, pComissaoGrupoProdutos, pComissaoTabelaPreco, cancelado, tipo) VALUES " +
              itens.join(", "));
    Marco2024();
    fTela->BtnPrint->click();
    ASSERT_EQ(fPreviews.size(), 1);
    const TRelatorioLido lido = Ler(fUltimo);
    // The two are the lines of order 7 that are not cancelled, the eighty those of order 8.
    ASSERT_EQ(lido.linhas.size(), size_t(linhas + 2 + 80));  // and orders 7 and 8

    std::map<QString, Currency> somas;
    int erradas = 0;
    for (size_t n = 0; n < lido.linhas.size(); ++n) {
        const std::map<QString, TCelulaLida> &l = lido.linhas[n];
        const auto v = [&l](const char *c) { return Lido(l.at(c).valor); };
        const auto p = [&l](const char *c) { return Lido(l.at(c).percentual); };
        for (const char *c : ColunasDinheiro) somas[c] += v(c);
        const Currency real = v("V. Real");
        // Works on the printed figures alone. The margin must be the net value less the three
        // printed costs, to the cent, and the tax the printed rate applied to the net value.
        // Surcharge and discount are percentages of the gross value "V. Venda", the other
        // percentages of the net value.
        bool certa = v("MC") == real - v("CMV") - v("Impostos") - v("Comis.") &&
                     v("Impostos") == TCalculo::Proporcao(p("Impostos"), real, Cem, 2) &&
                     p("Acres.") == TCalculo::Percentual(v("Acres."), v("V. Venda"), 2) &&
                     p("Desc.") == TCalculo::Percentual(v("Desc."), v("V. Venda"), 2);
        // The figures printed with three places are still in cents.
        for (const char *c : {"V. Venda", "V. Real"}) certa = certa && v(c) == TCalculo::Arredondamento(v(c), 2);
        // A net value of zero offers no base for a percentage, so those three are then left
        // unchecked.
        if (real > Currency())
            for (const char *c : {"CMV", "Comis.", "MC"}) certa = certa && p(c) == TCalculo::Percentual(v(c), real, 2);
        // Details are printed for the first five wrong lines; the others are still counted for the
        // check after the loop.
        if (!certa && ++erradas <= 5) {
            QStringList t;
            for (const auto &[c, celula] : l) t << c + ": " + celula.percentual + " " + celula.valor;
            ADD_FAILURE() << "line " << n << ": " << t.join(" | ").toStdString();
        }
    }
    EXPECT_EQ(erradas, 0);
    // Totals have to be the sums of the printed, already rounded lines. Rounding an exact sum once
    // at the end could differ from them by some cents over this many lines.
    for (const char *c : ColunasDinheiro) EXPECT_EQ(Lido(lido.totais.at(c)).toString(), somas[c].toString()) << c;
}
