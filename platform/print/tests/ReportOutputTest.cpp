/*
 * Follows prepared reports to their outputs: a PDF file, a named printer and the preview window.
 * The fixture builds an order report with enough rows for several pages and counts its band
 * events; the tests prepare it, send the pages out and measure the result with PDF tools or by
 * grabbing the widgets. Preparing comes first, and the outputs take the finished pages. The event
 * count shows whether the preview runs the report again.
 */
#include "PdfTesting.h"
#include "ReportTesting.h"

#include "platform/dialogs/DialogService.h"
#include "platform/print/ReportOutput.h"
#include "platform/print/ReportPreview.h"
#include "platform/print/Spooler.h"
#include "platform/print/SpoolerPrinter.h"

#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// PDF sizes are in points, 72 to the inch of 25.4 mm, so 210 mm is about 595.3 points.
constexpr double PointsPerMm = 72 / 25.4;

// The report gets a plain pointer to the table. As fItems is declared before fReport, the report
// is destroyed first and never outlives its data.
class ReportOutputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so missing tools are reported
        // once and not as a string of odd mismatches.
        ASSERT_TRUE(HavePoppler()) << "poppler-utils or zbar-tools missing";
        // 80 rows of 6 mm need 480 mm, more than the 297 mm of an A4 page, so the report has to
        // break across pages.
        fItems = ItemsTable(80);
        fReport = std::make_unique<PageReport>(OrderLikeLayout());
        fReport->SetDataSet("itens", fItems.get());
        fReport->SetVariable("nomeFantasia", "Loja Modelo");
        fReport->SetVariable("cliente", "Maria");
        fReport->SetTitle("Orçamento de Venda");
        for (const ReportBand &b : fReport->Layout().bands)
            fReport->OnBeforeBand(b.name, [this](PageReport::BandEvent &) { ++fHooks; });
    }
    QString Path(const char *name) const { return fDir.filePath(QLatin1String(name)); }

    QTemporaryDir fDir;
    std::unique_ptr<TFDMemTable> fItems;
    std::unique_ptr<PageReport> fReport;
    // Raised by the hook on each band of the layout. A count that stays the same means that no
    // band was processed again.
    int fHooks = 0;
};
}

TEST_F(ReportOutputTest, PdfHoldsThePagesWithTextsWhereTheLayoutPutsThem)
{
    const PreparedReport &prepared = fReport->Prepare();
    // Kept as a number for the comparison with the A5 run, for which the same report is prepared
    // again.
    const int a4Pages = prepared.PageCount();
    const QString pdf = Path("pedido.pdf");
    ExportPdf(prepared, pdf);
    EXPECT_EQ(PdfPageCount(pdf), prepared.PageCount());
    const QSizeF a4 = PdfPageSize(pdf);
    EXPECT_NEAR(a4.width(), 210 * PointsPerMm, 0.5);
    EXPECT_NEAR(a4.height(), 297 * PointsPerMm, 0.5);

    const auto words = PdfWords(pdf);
    // The title is centred on the 200 mm between the margins; values end at their column's
    // right edge (less the box's padding); the page count is on every page.
    const PdfWord *orcamento = FindPdfWord(words, "Orçamento", 1);
    const PdfWord *venda = FindPdfWord(words, "Venda", 1);
    // Both pointers are dereferenced next, so a missing word has to end the test here.
    ASSERT_TRUE(orcamento && venda);
    // The title is two words, so its centre lies midway between the left edge of the first and the
    // right edge of the second: 5 + 200 / 2 = 105 mm.
    EXPECT_NEAR((orcamento->xMin + venda->xMax) / 2, 105 * PointsPerMm, 1.5);
    const PdfWord *valor = FindPdfWord(words, "1,25", 1);
    ASSERT_NE(valor, nullptr);
    // The value column ends at 165 + 35 = 200 mm within the band. With the 5 mm margin and less
    // 0.5 mm padding that is 204.5 mm, about 579.7 points.
    EXPECT_NEAR(valor->xMax, (5 + 200 - 0.5) * PointsPerMm, 1.5);
    const PdfWord *item = FindPdfWord(words, "Produto", 1);
    ASSERT_NE(item, nullptr);
    // The name column starts 15 mm into the band, so its text begins at 20.5 mm, about 58.1
    // points.
    EXPECT_NEAR(item->xMin, (5 + 15 + 0.5) * PointsPerMm, 1.5);
    EXPECT_GT(item->yMin, orcamento->yMax);
    for (int p = 1; p <= prepared.PageCount(); ++p) {
        QStringList text;
        // The PDF gives single words, so they are joined per page before looking for the phrase.
        // The company name and the page count are separate elements side by side in the page
        // header.
        for (const PdfWord &w : words)
            if (w.page == p) text << w.text;
        EXPECT_TRUE(text.join(' ').contains(QStringLiteral("Loja Modelo Página %1 de %2").arg(p).arg(prepared.PageCount())))
            << text.join(' ').toStdString();
    }
    // The title belongs to the report title band, which is placed once, at the start.
    EXPECT_EQ(FindPdfWord(words, "Orçamento", 2), nullptr);

    // A5 landscape: the paper of the smaller document.
    fReport->Layout().page.paper = PageSetup::Paper::A5;
    fReport->Layout().page.orientation = QPageLayout::Landscape;
    ExportPdf(fReport->Prepare(), pdf);
    const QSizeF a5 = PdfPageSize(pdf);
    EXPECT_NEAR(a5.width(), 210 * PointsPerMm, 0.5);
    // The height is the telling check, as A5 landscape is 210 mm wide, just like upright A4.
    EXPECT_NEAR(a5.height(), 148 * PointsPerMm, 0.5);
    EXPECT_GT(PdfPageCount(pdf), a4Pages);

    EXPECT_TRUE(ErrorOf([&] { ExportPdf(fReport->Prepared(), "/nao/existe/x.pdf"); }).startsWith("Não foi possível gravar"));
}

TEST_F(ReportOutputTest, PrintsOnTheNamedPrinterWithCopies)
{
    const PreparedReport &prepared = fReport->Prepare();
    const QString pdf = Path("impressora.pdf");
    RegisterFilePrinter("PDF Pedidos", pdf);
    PrintReport(prepared, "PDF Pedidos", 2);
    EXPECT_EQ(PdfPageCount(pdf), 2 * prepared.PageCount());
    // Zero copies still prints one. The page count also shows that the new job replaces the file
    // and does not add to it.
    PrintReport(prepared, "PDF Pedidos", 0);
    EXPECT_EQ(PdfPageCount(pdf), prepared.PageCount());
    EXPECT_EQ(ErrorOf([&] { PrintReport(prepared, "pdf pedidos", 1); }), "Impressora \"pdf pedidos\" não encontrada.");
    UnregisterFilePrinter("PDF Pedidos");
}

// A machine without printers (a fresh container, CI): the preview's "Imprimir" says so and what to
// do, instead of refusing a printer without a name.
TEST_F(ReportOutputTest, ThePreviewsPrintWithoutPrintersSaysNoneIsInstalled)
{
    ScopedScriptedDialogs dialogos;
    // The answer is queued beforehand because click() runs the button's handler before it returns.
    dialogos.QueueAnswer(mrOk);
    SetInstalledPrinterNames([] { return QStringList(); });
    // The guard puts the default source back on every way out, including the early return of a
    // failed ASSERT.
    const auto spooler = qScopeGuard([] { SetInstalledPrinterNames({}); });
    ReportPreview preview(fReport->Prepare(), 1);
    preview.findChild<QPushButton *>("BtnPrint")->click();
    ASSERT_EQ(dialogos.shownMessages.size(), 1);
    EXPECT_EQ(dialogos.shownMessages[0].text, QStringLiteral("Nenhuma impressora instalada.\rInstale uma impressora no servidor de "
                                                             "impressão deste computador (CUPS) e tente novamente."));
}

TEST_F(ReportOutputTest, ThePreviewSeamGetsThePagesAndTheWindowOnlyDrawsThem)
{
    const PreparedReport &prepared = fReport->Prepare();
    // Taken after preparing, so that a later difference could only come from showing the pages.
    const int hooks = fHooks;
    int shown = 0;
    // The handler captures local variables by reference, so the previous one is put back before
    // they go out of scope. Comparing addresses checks that the very same report is passed on, not
    // a copy.
    const PreviewHandler before = SetPreviewHandler([&](const PreparedReport &r, int copies) {
        ++shown;
        EXPECT_EQ(&r, &prepared);
        EXPECT_EQ(copies, 3);
    });
    ShowPreview(prepared, 3);
    EXPECT_EQ(shown, 1);
    SetPreviewHandler(before);

    ReportPreview preview(prepared, 2);
    preview.show();
    const QImage first = preview.grab().toImage();
    // Drawing twice must give the same picture, so painting may not change the preview's state.
    const QImage again = preview.grab().toImage();
    EXPECT_EQ(first, again);
    auto *label = preview.findChild<QLabel *>("lblPagina");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Página 1 de %1").arg(prepared.PageCount()));
    preview.findChild<QPushButton *>("BtnNext")->click();
    preview.grab();
    EXPECT_EQ(label->text(), QStringLiteral("Página 2 de %1").arg(prepared.PageCount()));
    preview.findChild<QPushButton *>("BtnLast")->click();
    // Next on the last page has to stay there. CurrentPage counts from 0 while the label counts
    // from 1, hence the minus one.
    preview.findChild<QPushButton *>("BtnNext")->click();
    EXPECT_EQ(preview.CurrentPage(), prepared.PageCount() - 1);
    EXPECT_EQ(fHooks, hooks);
    // The page drawn is the prepared page: its texts are there, not a blank sheet.
    const QImage page = preview.findChild<QLabel *>("imgPagina")->pixmap().toImage();
    // Every second pixel of every second row is looked at, which is enough to tell text from a
    // blank sheet.
    int dark = 0;
    for (int y = 0; y < page.height(); y += 2)
        for (int x = 0; x < page.width(); x += 2) dark += qGray(page.pixel(x, y)) < 128;
    EXPECT_GT(dark, 100);
}

TEST_F(ReportOutputTest, BarAndQrCodesOnThePdfScanBack)
{
    ReportLayout l;
    l.name = "Codigos";
    ReportBand b = MakeBand("Titulo", ReportBand::Kind::ReportTitle, 40);
    b.elements.push_back(ReportElement::Barcode("qr", {0, 0, 30, 30}, Symbology::QrCode, "[url]"));
    b.elements.push_back(ReportElement::Barcode("conta", {50, 5, 55, 15}, Symbology::Code128, "[conta]"));
    // back() is the Code 128 element just added, so the QR code keeps its setting.
    b.elements.back().showText = true;
    l.bands.push_back(b);
    PageReport r(l);
    r.SetVariable("url", "https://exemplo.com.br/pedido?id=123&tipo=Pré-Venda");
    r.SetVariable("conta", "00012345");
    const QString pdf = Path("codigos.pdf");
    ExportPdf(r.Prepare(), pdf);
    // The expected order is that of the scan result, not of the layout, where the QR code comes
    // first. The accented letter in the address checks that text beyond ASCII survives encoding.
    EXPECT_EQ(ScanCodes(pdf), QStringList({"CODE-128:00012345", "QR-Code:https://exemplo.com.br/pedido?id=123&tipo=Pré-Venda"}));
    // The human-readable digits are text under the bars.
    const auto words = PdfWords(pdf);
    ASSERT_NE(FindPdfWord(words, "00012345"), nullptr);
    EXPECT_GT(FindPdfWord(words, "00012345")->yMin, 10 * PointsPerMm);
}
