/*
 * Turns the visible columns of a list grid into a report layout and previews it filled from the
 * grid's data set. Layout() converts the grid's column widths to millimetres, shrinks them when
 * they exceed the page, and gives each column a title and a cell holding a field expression.
 * Preview() prepares that layout, giving it the data set only when it is open, keeps the grid's
 * current record while the rows are read, and shows the prepared pages.
 */
#include "platform/print/GridReportLink.h"

#include "platform/db/DataSet.h"
#include "platform/print/LiteralText.h"
#include "platform/print/PageReport.h"
#include "platform/print/ReportPreview.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/GridTableView.h"

namespace {

constexpr double Margin = 12.7;
constexpr double TitleHeight = 8;
constexpr double RowHeight = 5;
constexpr double MmPerPixel = 25.4 / 96;
// The one name behind the row band, the cell expressions and SetDataSet; if they differed, Prepare
// would fail on an unknown data set.
const QString DataSetName = QStringLiteral("grade");

// The report runs the data set's cursor over every row: the grid stays still meanwhile and the
// current record comes back.
class TCursorKept {
public:
    explicit TCursorKept(TDataSet &dataSet) : fDataSet(dataSet), fRecNo(dataSet.RecNo()) { fDataSet.DisableControls(); }
    ~TCursorKept()
    {
        // A failed return to the row is swallowed: leaving a destructor with an exception would
        // end the program, and EnableControls would be skipped.
        try {
            if (fRecNo > 0) fDataSet.SetRecNo(fRecNo);
        } catch (const std::exception &) {
        }
        fDataSet.EnableControls();
    }
    TCursorKept(const TCursorKept &) = delete;
    TCursorKept &operator=(const TCursorKept &) = delete;

private:
    TDataSet &fDataSet;
    int fRecNo;
};

}  // namespace

ReportLayout TGridReportLink::Layout() const
{
    ReportLayout layout;
    layout.name = fView.objectName();
    layout.page.paper = PageSetup::Paper::A4;
    layout.page.orientation = QPageLayout::Landscape;
    layout.page.margins = QMarginsF(Margin, Margin, Margin, Margin);
    const double pageWidth = layout.page.Size().width() - 2 * Margin;

    struct TPrinted {
        const TField *field;
        double width;
    };
    std::vector<TPrinted> columns;
    double total = 0;
    const TDataSetModel &model = *fView.Model();
    for (const TGridTableView::TColumn &c : fView.Columns()) {
        // A column whose field the model does not know gets a negative index and is left out like
        // a hidden one, so it takes no width.
        const int logical = model.Column(c.FieldName);
        if (!c.Visible || logical < 0)
            continue;
        columns.push_back({model.Field(logical), c.Width * MmPerPixel});
        total += columns.back().width;
    }
    // Wider than the page: every column shrinks in the same proportion.
    const double scale = total > pageWidth ? pageWidth / total : 1;

    ReportFont titleFont;
    titleFont.size = 12;
    titleFont.bold = true;
    ReportFont headFont;
    headFont.size = 8;
    headFont.bold = true;
    ReportFont rowFont;
    rowFont.size = 8;

    ReportBand header;
    header.name = QStringLiteral("PageHeader");
    header.kind = ReportBand::Kind::PageHeader;
    // 8 + 5 + 1 = 14 mm: the centre title, the column titles and a 1 mm gap before the rows.
    header.height = TitleHeight + RowHeight + 1;
    header.elements.push_back(ReportElement::Text(QStringLiteral("Titulo"), QRectF(0, 0, pageWidth, TitleHeight),
                                                  LiteralText(PageHeaderCenterText), titleFont, Qt::AlignHCenter | Qt::AlignVCenter));
    ReportBand rows;
    rows.name = QStringLiteral("Linhas");
    rows.kind = ReportBand::Kind::Data;
    rows.dataSet = DataSetName;
    rows.height = RowHeight;
    double x = 0;
    for (const TPrinted &c : columns) {
        // Columns adding up to twice the page width get scale 0.5, so one of 40 mm prints 20 mm
        // wide; narrower grids are not stretched.
        const double width = c.width * scale;
        const Qt::Alignment align = (IsNumericType(c.field->DataType()) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        ReportElement title = ReportElement::Text(QString(), QRectF(x, TitleHeight, width, RowHeight),
                                                  LiteralText(c.field->GetDisplayLabel()), headFont, align);
        title.fill = QColor(0xC0, 0xC0, 0xC0);
        title.frame = FrameAll;
        title.wrap = false;
        header.elements.push_back(title);
        // The text stays an expression, such as "[grade.NOME]", that Prepare resolves for each
        // row.
        ReportElement cell = ReportElement::Text(QString(), QRectF(x, 0, width, RowHeight),
                                                 QStringLiteral("[%1.%2]").arg(DataSetName, c.field->FieldName()), rowFont, align);
        cell.frame = FrameBottom;
        cell.wrap = false;
        rows.elements.push_back(cell);
        x += width;
    }
    layout.bands.push_back(header);
    // Same condition as in Preview: a data band whose data set is not given or is closed makes
    // Prepare fail.
    if (fView.DataSet() && fView.DataSet()->Active())
        layout.bands.push_back(rows);
    return layout;
}

void TGridReportLink::Preview(QWidget *parent) const
{
    PageReport report(Layout());
    report.SetTitle(PageHeaderCenterText);
    TDataSet *dataSet = fView.DataSet();
    if (dataSet && dataSet->Active()) {
        report.SetDataSet(DataSetName, dataSet);
        // Lives to the end of this block, so the grid is back on its record before the preview
        // opens.
        const TCursorKept kept(*dataSet);
        report.Prepare();
    } else {
        report.Prepare();
    }
    ShowPreview(report.Prepared(), 1, parent);
}
