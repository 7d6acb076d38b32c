/*
 * Prepares small reports and checks the finished pages: which bands print, where they stand, how
 * texts grow and break, and what hooks and expressions change. The fixture's Report builds an
 * order-like layout over a table of numbered products; the tests then change its bands and
 * elements in place and prepare it again. Such changes and the hooks stay from one Prepare to the
 * next, so the order of steps within a test matters. The tests without the fixture build their own
 * layouts or call BreakLines directly. Positions are millimetres from the paper's corner.
 */
#include "ReportTesting.h"

#include "platform/print/TextLines.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
class PageReportTest : public ::testing::Test {
protected:
    // Builds the table and a fresh report over it. The report gets a bare pointer to the table, so
    // the fixture has to keep the table as long as the report is used.
    PageReport &Report(int rows)
    {
        fItems = ItemsTable(rows);
        fReport = std::make_unique<PageReport>(OrderLikeLayout());
        fReport->SetDataSet(QStringLiteral("itens"), fItems.get());
        fReport->SetVariable(QStringLiteral("nomeFantasia"), QStringLiteral("Loja Modelo"));
        fReport->SetVariable(QStringLiteral("cliente"), QStringLiteral("Maria"));
        return *fReport;
    }
    // Declared before the report, so it is destroyed after the report that points to it.
    std::unique_ptr<TFDMemTable> fItems;
    std::unique_ptr<PageReport> fReport;
};
}

TEST_F(PageReportTest, HiddenChildrenStillLetTheirOwnChildPrint)
{
    PageReport &r = Report(3);
    // The page is copied out of the result, so it stays valid whatever a later Prepare does.
    const PreparedPage page = r.Prepare().pages.at(0);
    const QStringList names = BandNames(page);
    EXPECT_EQ(names.mid(0, 6), QStringList({"ReportTitle1", "PageHeader1", "HeaderDadosEmpresa", "ChildTitulo",
                                            "MasterDataItens", "MasterDataItens"}))
        << names.join(' ').toStdString();
    EXPECT_FALSE(names.contains("ChildEntrega"));
    EXPECT_FALSE(names.contains("ChildDadosVeiculo"));
    // The hidden children between the two leave no gap: a hidden band takes no height.
    EXPECT_DOUBLE_EQ(FindBand(page, "ChildTitulo")->rect.top(), FindBand(page, "HeaderDadosEmpresa")->rect.bottom());

    // A hook shows the entry child; the vehicle child stays hidden and still passes on.
    r.OnBeforeBand("PageHeader1", [](PageReport::BandEvent &e) { e.report.Band("ChildEntrega").visible = true; });
    // The hook runs for PageHeader1, ahead of the child it shows, so the change counts within the
    // same run. The slice skips the title and the page header.
    EXPECT_EQ(BandNames(r.Prepare().pages.at(0)).mid(2, 3), QStringList({"HeaderDadosEmpresa", "ChildEntrega", "ChildTitulo"}));

    // A hidden band that is not a child takes its children with it.
    r.Band("HeaderDadosEmpresa").visible = false;
    // The hook is still registered and shows ChildEntrega in this run too, so its absence comes
    // from the hidden parent alone.
    const QStringList without = BandNames(r.Prepare().pages.at(0));
    EXPECT_FALSE(without.contains("ChildTitulo"));
    EXPECT_FALSE(without.contains("ChildEntrega"));
}

TEST_F(PageReportTest, TitleOnTheFirstPageHeaderOnEveryPageAndThePageCount)
{
    PageReport &r = Report(80);
    const PreparedReport &prepared = r.Prepare();
    const int n = prepared.PageCount();
    // Enough rows for a page change; the exact number of pages is left open and read from the
    // report.
    ASSERT_GE(n, 2);
    int rows = 0;
    for (int p = 0; p < n; ++p) {
        SCOPED_TRACE(p);
        const PreparedPage &page = prepared.pages[size_t(p)];
        ASSERT_FALSE(page.bands.empty());
        // In this layout ReportTitle1 is the band that comes back on every page and PageHeader1
        // the one printed once, the reverse of what the names suggest.
        EXPECT_EQ(page.bands.front().name, "ReportTitle1");
        EXPECT_DOUBLE_EQ(page.bands.front().rect.top(), 10);  // the top margin
        EXPECT_EQ(FindBand(page, "PageHeader1") != nullptr, p == 0);
        ASSERT_NE(page.FindText("Página"), nullptr);
        // The first page must already show the final count, which is settled only when the last
        // page has been laid out.
        EXPECT_EQ(page.FindText("Página")->Text(), QStringLiteral("Página %1 de %2").arg(p + 1).arg(n));
        for (const PlacedBand &b : page.bands) {
            // The sheet is 297 mm high with a bottom margin of 10, so no band may reach below 287.
            // The 0.01 absorbs rounding in the summed heights.
            EXPECT_LE(b.rect.bottom(), 297 - 10 + 0.01) << b.name.toStdString();
            if (b.name == "MasterDataItens") ++rows;
        }
    }
    EXPECT_EQ(rows, 80);
    // Rows run on in order across the pages; the footer and summary close the last page.
    EXPECT_NE(prepared.pages[1].FindText("Produto"), nullptr);
    const PreparedPage &last = prepared.pages.back();
    EXPECT_EQ(BandNames(last).mid(BandNames(last).size() - 2), QStringList({"FooterDadosEmpresa", "ReportSummary1"}));
    EXPECT_NE(last.FindText("Produto 80"), nullptr);
    // FindText is satisfied by part of a text, as with "Página" above, so the full text is
    // compared to tell row 1 from "Produto 10" and the like.
    EXPECT_EQ(prepared.pages[0].FindText("Produto 1")->Text(), "Produto 1");
}

TEST_F(PageReportTest, AGrowingTextRaisesItsBandAndMovesWhatStandsUnderIt)
{
    PageReport &r = Report(2);
    ReportBand &data = r.Band("MasterDataItens");
    data.elements[1].grow = true;  // Nome
    // It starts at 6 mm, below Nome, and ends at 6 + 5 = 11, the height the band is given.
    ReportElement below = ReportElement::Text("Abaixo", {15, 6, 50, 5}, "abaixo");
    data.elements.push_back(below);
    data.height = 11;
    r.OnBeforeBand("MasterDataItens", [](PageReport::BandEvent &e) {
        // Row 1 keeps its short field values and row 2 gets long texts. Both cases assign the
        // text, because the element keeps what the last row set.
        e.report.Element("Valor").text = e.line == 1 ? QString("[itens.Valor]") : QString("muito longo ").repeated(30);
        e.report.Element("Nome").text = e.line == 1 ? QString("[itens.Nome]") : QString("palavra ").repeated(60);
    });
    const PreparedPage page = r.Prepare().pages.at(0);
    const PlacedBand *first = FindBand(page, "MasterDataItens", 0);
    const PlacedBand *second = FindBand(page, "MasterDataItens", 1);
    ASSERT_TRUE(first && second);
    // Row 1 has nothing to grow for and keeps the designed 11 mm; row 2 must gain more than 4 mm.
    EXPECT_DOUBLE_EQ(first->rect.height(), 11);
    EXPECT_GT(second->rect.height(), 11 + 4);
    // The next band is placed from the grown height, not from the designed one.
    EXPECT_DOUBLE_EQ(FindBand(page, "FooterDadosEmpresa")->rect.top(), second->rect.bottom());

    const PreparedItem *nome = page.FindText("palavra palavra");
    ASSERT_NE(nome, nullptr);
    EXPECT_GT(nome->lines.size(), 2u);
    // The text starts at the band's top edge, so its box has to end at that edge plus its own
    // grown height.
    EXPECT_NEAR(nome->rect.bottom(), second->rect.top() + nome->rect.height(), 0.01);
    // The text under the grown one moved down by the growth; the long text that does not grow
    // keeps its box and shows what fits.
    const PreparedItem *abaixo = nullptr;
    // Both rows carry this text; only the second row's box lies below the top of that row.
    for (const PreparedItem &i : page.items)
        if (i.Text() == "abaixo" && i.rect.top() > second->rect.top()) abaixo = &i;
    ASSERT_NE(abaixo, nullptr);
    EXPECT_NEAR(abaixo->rect.top(), nome->rect.bottom(), 0.01);
    const PreparedItem *valor = page.FindText("muito longo");
    ASSERT_NE(valor, nullptr);
    // Valor is not marked to grow: the box stays 6 mm high and just one of its many lines is kept.
    EXPECT_DOUBLE_EQ(valor->rect.height(), 6);
    EXPECT_EQ(valor->lines.size(), 1u);
}

TEST_F(PageReportTest, ColumnHeadingsHeadEveryPageTheRowsGoOnTo)
{
    PageReport &r = Report(80);
    r.Band("ChildTitulo").reprintOnNewPage = true;
    // A footer too tall to follow the last rows: its page has no rows and no headings.
    r.Band("FooterDadosEmpresa").height = 200;
    const PreparedReport &prepared = r.Prepare();
    // The 80 rows alone need at least two pages, and the tall footer adds one of its own.
    ASSERT_GE(prepared.PageCount(), 3);
    int rows = 0;
    bool footerAlone = false;
    for (int p = 0; p < prepared.PageCount(); ++p) {
        SCOPED_TRACE(p);
        const PreparedPage &page = prepared.pages[size_t(p)];
        const QStringList names = BandNames(page);
        rows += int(names.count("MasterDataItens"));
        // Only the page the footer was pushed to has no rows. Headings there would stand over
        // nothing, so they must be missing.
        if (!names.contains("MasterDataItens")) {
            footerAlone = true;
            EXPECT_FALSE(names.contains("ChildTitulo"));
            continue;
        }
        // Once under the page header, before the page's first row, and the rows under it.
        EXPECT_EQ(names.count("ChildTitulo"), 1);
        EXPECT_LT(names.indexOf("ChildTitulo"), names.indexOf("MasterDataItens"));
        // On the later pages the headings stand directly under the repeated band and the rows
        // directly under the headings, without gaps.
        if (p > 0) {
            EXPECT_EQ(names.mid(0, 2), QStringList({"ReportTitle1", "ChildTitulo"}));
            EXPECT_DOUBLE_EQ(FindBand(page, "ChildTitulo")->rect.top(), FindBand(page, "ReportTitle1")->rect.bottom());
            EXPECT_DOUBLE_EQ(FindBand(page, "MasterDataItens")->rect.top(), FindBand(page, "ChildTitulo")->rect.bottom());
            EXPECT_EQ(page.FindText("Descrição dos Produtos")->Text(), "Descrição dos Produtos");
        }
    }
    // The room the repeated headings take pushes rows on to later pages but must not lose or
    // repeat one.
    EXPECT_EQ(rows, 80);
    EXPECT_TRUE(footerAlone);

    // Unmarked, the headings print once.
    r.Band("ChildTitulo").reprintOnNewPage = false;
    // Counted over all pages, since a single page could not show that the headings were not
    // repeated.
    int headings = 0;
    for (const PreparedPage &page : r.Prepare().pages) headings += int(BandNames(page).count("ChildTitulo"));
    EXPECT_EQ(headings, 1);
}

TEST_F(PageReportTest, ABandOfRowsMovesEveryRowUnderAGrownText)
{
    PageReport &r = Report(1);
    ReportBand &header = r.Band("HeaderDadosEmpresa");
    // The growing text spans 20 to 80 mm across. The texts of the row below span 0 to 20 and 120
    // to 200, so neither lies under it, and "Lado" stands beside it in the same row.
    header.elements[0].rect = {20, 0, 60, 5};
    header.elements[0].grow = true;
    header.elements.push_back(ReportElement::Text("Rotulo", {0, 5, 20, 5}, "Apelido:"));
    header.elements.push_back(ReportElement::Text("Direita", {120, 5, 80, 5}, "RG"));
    header.elements.push_back(ReportElement::Text("Lado", {120, 0, 80, 5}, "CPF"));
    header.height = 10;
    r.SetVariable("cliente", QString("Construtora ").repeated(12));
    const auto topo = [](const PreparedPage &page, const char *texto) { return page.FindText(texto)->rect.top(); };

    // Without shiftRows a grown text moves only what it overlaps sideways, so the lower row keeps
    // its 5 mm offset although the text above runs over several lines.
    const PreparedPage lado = r.Prepare().pages.at(0);
    const double base = FindBand(lado, "HeaderDadosEmpresa")->rect.top();
    EXPECT_NEAR(topo(lado, "Apelido:") - base, 5, 0.01);  // nothing above it sideways
    EXPECT_NEAR(topo(lado, "RG") - base, 5, 0.01);

    // Now whatever starts below the grown text moves with it, wherever it stands across the band.
    header.shiftRows = true;
    const PreparedPage linhas = r.Prepare().pages.at(0);
    const PreparedItem *cliente = linhas.FindText("Cliente: Construtora");
    ASSERT_NE(cliente, nullptr);
    ASSERT_GT(cliente->lines.size(), 2u);
    // The text's box ended at 5 mm, exactly where the lower row starts, so after the shift the row
    // starts at the new bottom of that box.
    EXPECT_NEAR(topo(linhas, "Apelido:"), cliente->rect.bottom(), 0.01);
    EXPECT_NEAR(topo(linhas, "RG"), cliente->rect.bottom(), 0.01);
    EXPECT_NEAR(topo(linhas, "CPF") - FindBand(linhas, "HeaderDadosEmpresa")->rect.top(), 0, 0.01);  // beside it: stays
}

TEST_F(PageReportTest, ABandTallerThanAPageGoesOnOverThePagesLineByLine)
{
    PageReport &r = Report(1);
    ReportBand &footer = r.Band("FooterDadosEmpresa");
    footer.elements.push_back(ReportElement::Text("Obs", {0, 6, 200, 5}, "[obs]"));
    footer.elements.back().grow = true;
    QStringList lines;
    for (int i = 1; i <= 150; ++i) lines << QStringLiteral("linha %1").arg(i);
    // Joined with a bare carriage return, which has to break lines just as a line feed does.
    r.SetVariable("obs", lines.join('\r'));
    const PreparedReport &prepared = r.Prepare();
    ASSERT_GE(prepared.PageCount(), 2);
    // The lines are gathered in page order. Equality with the source then proves that no page
    // change drops, repeats or swaps a line.
    QStringList seen;
    for (const PreparedPage &page : prepared.pages)
        for (const PreparedItem &item : page.items)
            for (const PreparedLine &l : item.lines)
                if (l.text.startsWith("linha ")) {
                    seen << l.text;
                    // A baseline counts from the top of its item, so the two are added to get the
                    // position on the page.
                    EXPECT_LE(item.rect.top() + l.baseline, 297 - 10);
                }
    EXPECT_EQ(seen, lines);
    EXPECT_EQ(BandNames(prepared.pages.back()).last(), "ReportSummary1");
}

TEST_F(PageReportTest, APageBreakStartsANewPageUnlessTheBandIsAtTheTopAlready)
{
    PageReport &r = Report(3);
    r.Band("ReportSummary1").pageBreakBefore = true;
    r.Band("PageHeader1").pageBreakBefore = true;  // the first band under the page header
    const PreparedReport &prepared = r.Prepare();
    // The break on PageHeader1 adds no empty page, as nothing but the page header stands above it.
    // Only the summary's break counts: 1 + 1 = 2 pages.
    ASSERT_EQ(prepared.PageCount(), 2);
    EXPECT_EQ(BandNames(prepared.pages[0]).mid(0, 2), QStringList({"ReportTitle1", "PageHeader1"}));
    EXPECT_EQ(BandNames(prepared.pages[0]).last(), "FooterDadosEmpresa");
    // The new page holds the repeated band and the summary, with no rows or column headings
    // carried along.
    EXPECT_EQ(BandNames(prepared.pages[1]), QStringList({"ReportTitle1", "ReportSummary1"}));
    EXPECT_EQ(prepared.pages[1].FindText("Página")->Text(), "Página 2 de 2");
}

TEST_F(PageReportTest, ExpressionsFieldsSumsAndFormats)
{
    PageReport &r = Report(3);
    // Five parts divided by bars: a formatted field, a running sum, a literal bracket written as
    // "[[", a number with three decimals and a date.
    r.Band("MasterDataItens").elements.push_back(
        ReportElement::Text("Extra", {0, 0, 200, 1}, "[itens.Valor:R$ #,##0.00]|[SUM(itens.Valor)]|[[x]|[qtde:0.000]|[data:dd/mm/yyyy]"));
    // The raw value counts ten-thousandths: 25000 is 2.5, which "0.000" prints as 2,500.
    r.SetVariable("qtde", Currency::fromRaw(25000));
    r.SetVariable("data", TDateTime::fromQDateTime(QDateTime(QDate(2024, 3, 15), QTime(10, 0))));
    const PreparedPage page = r.Prepare().pages.at(0);
    QStringList extras;
    // The bar occurs only in the added element, which makes it a handy mark for picking out its
    // text in each row.
    for (const PreparedItem &i : page.items)
        if (i.Text().contains('|')) extras << i.Text();
    // The sum includes the current row: 1.25, then 1.25 + 2.25 = 3.50, then 3.50 + 3.25 = 6.75.
    EXPECT_EQ(extras, QStringList({"R$ 1,25|1,25|[x]|2,500|15/03/2024", "R$ 2,25|3,50|[x]|2,500|15/03/2024",
                                   "R$ 3,25|6,75|[x]|2,500|15/03/2024"}));
    // Printed after the rows, the sum covers all three of them.
    EXPECT_NE(page.FindText("Total R$ 6,75"), nullptr);
    EXPECT_NE(page.FindText("Cliente: Maria"), nullptr);

    // A value is never read as an expression again.
    r.SetVariable("cliente", "[nomeFantasia]");
    EXPECT_NE(r.Prepare().pages.at(0).FindText("Cliente: [nomeFantasia]"), nullptr);

    struct Caso { const char *text, *error; };
    for (const Caso &c : {Caso{"[desconhecida]", "variável \"desconhecida\" desconhecida em MasterDataItens.Extra"},
                          Caso{"[itens.Falta]", "campo \"itens.Falta\" desconhecido em MasterDataItens.Extra"},
                          Caso{"[outro.Nome]", "campo \"outro.Nome\" desconhecido"},
                          Caso{"sem [fim", "\"[\" sem \"]\" em MasterDataItens.Extra"}}) {
        SCOPED_TRACE(c.text);
        // Each pass replaces the text, so an earlier fault cannot hide the next one. The message
        // has to lead from the report's name to the place of the fault.
        r.Element("Extra").text = QString::fromUtf8(c.text);
        const QString error = ErrorOf([&] { r.Prepare(); });
        EXPECT_TRUE(error.startsWith("Relatório Pedido: ")) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.error))) << error.toStdString();
    }
}

TEST_F(PageReportTest, HooksRunOncePerInstanceAndChangeWhatPrints)
{
    PageReport &r = Report(4);
    QHash<QString, int> calls;
    QList<int> lines;
    // The data band is left out because it gets a hook of its own below, which counts its calls as
    // well.
    for (const ReportBand &b : r.Layout().bands)
        if (b.name != "MasterDataItens") r.OnBeforeBand(b.name, [&calls](PageReport::BandEvent &e) { ++calls[e.band.name]; });
    r.OnBeforeBand("MasterDataItens", [&](PageReport::BandEvent &e) {
        ++calls[e.band.name];
        lines << e.line;
        // Cancelled rows print struck out; what a hook sets stays until it sets it again.
        e.report.Element("Nome").font.strikeOut = e.line == 2;
        // The fill is cleared on the other rows for the same reason. Row 4 is even, so its yellow
        // does not meet the stripe of the odd rows.
        e.band.fill = e.line == 4 ? QColor(Qt::yellow) : QColor();
    });
    r.Band("MasterDataItens").stripeFill = QColor(0xEE, 0xEE, 0xEE);
    const PreparedPage page = r.Prepare().pages.at(0);
    EXPECT_EQ(lines, QList<int>({1, 2, 3, 4}));
    EXPECT_EQ(calls.value("MasterDataItens"), 4);
    // Hidden children get their hook too (it may show them); every band once on one page.
    for (const char *once : {"ReportTitle1", "PageHeader1", "HeaderDadosEmpresa", "ChildEntrega", "ChildDadosVeiculo",
                             "ChildTitulo", "FooterDadosEmpresa", "ReportSummary1"})
        EXPECT_EQ(calls.value(once), 1) << once;
    for (int row = 1; row <= 4; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(page.FindText(QStringLiteral("Produto %1").arg(row))->font.strikeOut, row == 2);
        const PlacedBand *b = FindBand(page, "MasterDataItens", row - 1);
        QColor fill;
        // A band's background is the rectangle that matches the band's own box; the color stays
        // invalid when there is none.
        for (const PreparedItem &i : page.items)
            if (i.kind == PreparedItem::Kind::Rect && i.rect == b->rect) fill = i.fill;
        // Rows 1 and 3 get the stripe, row 4 the hook's yellow, and row 2 no background at all.
        EXPECT_EQ(fill, row % 2 == 1 ? QColor(0xEE, 0xEE, 0xEE) : row == 4 ? QColor(Qt::yellow) : QColor());
    }
    calls.clear();
    r.Prepare();
    // The hooks stay registered and the table is read from its first row again, so a second run
    // makes the same four calls.
    EXPECT_EQ(calls.value("MasterDataItens"), 4);
}

TEST_F(PageReportTest, SubDetailsRepeatUnderEachMasterRowAndABandWithoutDataPrintsOnce)
{
    using K = ReportBand::Kind;
    // Both tables are declared before the report, which only points to them, and so outlive it.
    auto masters = ItemsTable(2);
    auto details = ItemsTable(3);
    ReportLayout l;
    l.name = "Sub";
    const auto band = [](const char *name, K kind) { return MakeBand(QLatin1String(name), kind, 5); };
    // It names no data set, so it prints a single time and its LINE is 1.
    ReportBand once = band("Once", K::Data);
    once.elements.push_back(ReportElement::Text("o", {0, 0, 50, 5}, "uma vez [LINE]"));
    ReportBand master = band("Master", K::Data);
    master.dataSet = "m";
    master.elements.push_back(ReportElement::Text("mn", {0, 0, 50, 5}, "M [m.Nome]"));
    ReportBand sub = band("Sub", K::SubDetail);
    sub.dataSet = "d";
    // Ties the band to its master: the whole of table "d" is gone through again under each row of
    // "m".
    sub.master = "Master";
    sub.elements.push_back(ReportElement::Text("dn", {10, 0, 50, 5}, "[LINE] [d.Nome] [SUM(d.Valor)]"));
    ReportBand subFooter = band("SubFooter", K::DataFooter);
    // The footer follows the last row of "Sub" under each master, not the end of the master's own
    // rows.
    subFooter.dataBand = "Sub";
    subFooter.elements.push_back(ReportElement::Text("t", {10, 0, 50, 5}, "soma [SUM(d.Valor)] de [LINE]"));
    l.bands = {once, master, sub, subFooter};
    PageReport r(l);
    r.SetDataSet("m", masters.get());
    r.SetDataSet("d", details.get());
    // One line, then 1 + 3 + 1 lines for each of the two masters, 11 in all. LINE and the sum
    // start again under the second master, and the footer still sees the last row's values, 3 and
    // 6,75.
    EXPECT_EQ(r.Prepare().pages.at(0).Texts(),
              QStringList({"uma vez 1", "M Produto 1", "1 Produto 1 1,25", "2 Produto 2 3,50", "3 Produto 3 6,75",
                           "soma 6,75 de 3", "M Produto 2", "1 Produto 1 1,25", "2 Produto 2 3,50", "3 Produto 3 6,75",
                           "soma 6,75 de 3"}));

    // Taking the table away is noticed at the next Prepare, which names the missing data set.
    r.SetDataSet("d", nullptr);
    EXPECT_TRUE(ErrorOf([&] { r.Prepare(); }).contains("conjunto de dados \"d\" não informado"));
}

TEST(ReportLayout, FaultyLayoutsAreRefusedByName)
{
    using K = ReportBand::Kind;
    struct Caso { const char *rule, *error; std::function<void(ReportLayout &)> change; };
    // Each case breaks one rule of a sound layout and expects the message to name the culprit. The
    // first text only labels the case when it fails.
    const std::vector<Caso> casos = {
        {"repeated name", "banda HeaderDadosEmpresa repetida", [](ReportLayout &l) { l.bands[3].name = "HeaderDadosEmpresa"; }},
        {"child that is no child band", "filha \"MasterDataItens\"", [](ReportLayout &l) { l.bands[5].child = "MasterDataItens"; }},
        {"child of two bands", "ChildTitulo é filha de mais de uma banda", [](ReportLayout &l) { l.bands[0].child = "ChildTitulo"; }},
        {"footer of a missing band", "banda de dados \"Nada\"", [](ReportLayout &l) { l.bands[7].dataBand = "Nada"; }},
        {"sub-detail of itself", "mestre", [](ReportLayout &l) {
             l.bands[6].kind = K::SubDetail;
             l.bands[6].master = "MasterDataItens";
         }},
        {"margins wider than the paper", "margens", [](ReportLayout &l) { l.page.margins.setLeft(300); }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.rule);
        // A new layout for each case, so that the faults do not add up.
        ReportLayout l = OrderLikeLayout();
        c.change(l);
        const QString error = ErrorOf([&] { l.Validate(); });
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.error))) << error.toStdString();
    }
    // The unchanged layout passes, so each error above comes from the case's own change.
    EXPECT_EQ(ErrorOf([] { OrderLikeLayout().Validate(); }), "(no error)");
}

TEST(ReportElements, PicturesBarcodesAndFramesArePlacedInTheirBoxes)
{
    QTemporaryDir dir;
    QImage logo(200, 100, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ReportLayout l;
    l.name = "Elementos";
    ReportBand b = MakeBand("Titulo", ReportBand::Kind::ReportTitle, 40);
    for (const char *format : {"BMP", "PNG", "JPEG"}) {
        const QString path = dir.filePath(QStringLiteral("logo.") + QString::fromLatin1(format).toLower());
        ASSERT_TRUE(logo.save(path, format));
        // Read back from the file, so the test covers loading each format and not just the image
        // in memory.
        const QImage loaded(path);
        ASSERT_FALSE(loaded.isNull()) << format;
        // A picture of 200 x 100 in this box is limited by its width: 48 / 200 = 0.24, which gives
        // 48 x 24 mm.
        b.elements.push_back(ReportElement::Picture(format, {0, 0, 48, 26}));
        b.elements.back().image = loaded;
    }
    b.elements.push_back(ReportElement::Barcode("qr", {50, 0, 40, 20}, Symbology::QrCode, "[codigo]"));
    b.elements.push_back(ReportElement::Barcode("c128", {100, 0, 60, 15}, Symbology::Code128, "[codigo]"));
    b.elements.push_back(ReportElement::Frame({0, 30, 100, 5}, FrameTop | FrameBottom, Qt::gray));
    b.elements.push_back(ReportElement::Line({0, 38, 100, 0}, 0.5));
    l.bands.push_back(b);
    PageReport r(l);
    r.SetVariable("codigo", "00012345");
    const PreparedPage page = r.Prepare().pages.at(0);
    int images = 0;
    // Bounding boxes, widened by each black bar. With the left margin of 5 mm the QR box spans 55
    // to 95 and the other 105 to 165, so a left edge below 100 tells them apart.
    QRectF qr, code;
    int bars = 0;
    for (const PreparedItem &i : page.items) {
        if (i.kind == PreparedItem::Kind::Image) {
            ++images;
            EXPECT_EQ(i.rect, QRectF(5, 10, 48, 24));  // 2:1 kept inside 48 x 26, from the left margin
        }
        if (i.kind == PreparedItem::Kind::Rect && i.fill == QColor(Qt::black)) {
            ++bars;
            (i.rect.left() < 100 ? qr : code) |= i.rect;
        }
    }
    EXPECT_EQ(images, 3);
    EXPECT_GT(bars, 20);
    EXPECT_NEAR(qr.width(), qr.height(), 0.01);  // square, centred in its box
    // The box starts at 50 and is 40 wide, so its center is at 70, plus the left margin of 5.
    EXPECT_NEAR(qr.center().x(), 5 + 70, 0.5);
    EXPECT_TRUE(QRectF(55, 10, 40, 20).adjusted(-0.01, -0.01, 0.01, 0.01).contains(qr));
    EXPECT_TRUE(QRectF(105, 10, 60, 15).adjusted(-0.01, -0.01, 0.01, 0.01).contains(code));
    // The code has to use most of its 60 mm box, not merely fit somewhere inside it.
    EXPECT_GT(code.width(), 50);

    // EAN-13 takes digits only. The QR code shares the variable but can hold letters, so the error
    // comes from this element.
    r.Element("c128").symbology = Symbology::Ean13;
    r.SetVariable("codigo", "12ab");
    EXPECT_TRUE(ErrorOf([&] { r.Prepare(); }).startsWith("Código de barras \"12ab\": "));
}

TEST(TextLines, BreakAtEveryKindOfLineEndAndAtWords)
{
    ReportFont f;
    const auto texts = [](const std::vector<PreparedLine> &lines) {
        QStringList t;
        for (const PreparedLine &l : lines) t << l.text;
        return t;
    };
    // CRLF counts as one break and leaves no empty line, while two carriage returns in a row do
    // leave one.
    EXPECT_EQ(texts(BreakLines("um\rdois\r\ntres\nquatro\r\rfim", f, 100, true)),
              QStringList({"um", "dois", "tres", "quatro", "", "fim"}));
    // Trimmed, because a blank at the end of the last line would be kept: only blanks at a wrap
    // are removed.
    const auto wrapped = BreakLines(QString("palavra ").repeated(20).trimmed(), f, 40, true);
    ASSERT_GT(wrapped.size(), 3u);
    for (const PreparedLine &l : wrapped) {
        EXPECT_LE(l.width, 40.01);
        EXPECT_FALSE(l.text.endsWith(' '));
    }
    // Joining with single blanks restores the text, so each wrap took away exactly one blank and
    // no letter.
    EXPECT_EQ(texts(wrapped).join(' '), QString("palavra ").repeated(20).trimmed());
    const TextMetrics m = MetricsOf(f);
    EXPECT_NEAR(wrapped[1].baseline - wrapped[0].baseline, m.lineHeight, 1e-9);
    // Without wrapping the width is ignored: 200 letters stay in one line, however far it runs
    // past 40 mm.
    EXPECT_EQ(BreakLines(QString("x").repeated(200), f, 40, false).size(), 1u);
}
