#pragma once

#include <QColor>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QString>

#include <vector>

// The definition of a page report: paper, bands and the elements on them, all measured in
// millimetres from the top left corner of the band (elements) or of the paper (margins).
// Layouts are written in C++ or loaded from one of our JSON files (ReportJson.h); a prepared
// report (PageReport.h) fills them from variables and data sets.

struct PageSetup {
    enum class Paper { A4, A5, Custom };
    Paper paper = Paper::A4;
    QSizeF customSize;  // portrait width and height, for Paper::Custom
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{5, 10, 5, 10};

    // The paper as it lies (landscape swaps width and height), in millimetres.
    QSizeF Size() const;
    // The layout the printer and the PDF writer get: the paper, its orientation, no margins
    // (everything is placed from the paper's corner).
    QPageLayout PageLayout() const;
};

struct ReportFont {
    QString family = QStringLiteral("Arial");
    double size = 10;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

// Sides of a frame.
enum FrameSide { FrameNone = 0, FrameLeft = 1, FrameTop = 2, FrameRight = 4, FrameBottom = 8, FrameAll = 15 };

// Code128 lets the encoder choose the code sets; Code128A keeps to set A (Code128.h).
enum class Symbology { Code128, Gs1_128, Ean13, QrCode, Code128A };

struct ReportElement {
    enum class Kind { Text, Line, Rect, Picture, Barcode };
    Kind kind = Kind::Text;
    QString name;  // for hooks (PageReport::Element); may be empty
    QRectF rect;   // in the band; a line runs from the top left to the bottom right corner
    bool visible = true;

    // Text, and the barcode's data: literal text with [expressions] (see PageReport.h).
    QString text;
    ReportFont font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    bool wrap = true;   // break long lines at word boundaries
    bool grow = false;  // the element, and its band, grow to show all of the text
    QColor color = Qt::black;

    // Text and Rect: background and frame; Line: its width.
    QColor fill;  // invalid: none
    int frame = FrameNone;
    double lineWidth = 0.2;

    // Picture: drawn into the rect, keeping its proportions when keepAspect is set.
    QImage image;
    bool keepAspect = true;

    // Barcode: drawn as vectors into the rect; a QR code stays square.
    Symbology symbology = Symbology::Code128;
    bool showText = false;

    static ReportElement Text(QString name, QRectF rect, QString text, ReportFont font = {},
                              Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop);
    static ReportElement Line(QRectF rect, double width = 0.2);
    static ReportElement Frame(QRectF rect, int sides = FrameAll, QColor fill = {});
    static ReportElement Picture(QString name, QRectF rect);
    static ReportElement Barcode(QString name, QRectF rect, Symbology symbology, QString text);
};

struct ReportBand {
    enum class Kind {
        PageHeader,   // top of every page
        ReportTitle,  // once, on the first page under the page header
        DataHeader,   // before the rows of the data band named in dataBand
        Data,         // once per row of dataSet, or once when it has none
        SubDetail,    // a data band run again for each instance of its master band
        DataFooter,   // after the rows of the data band named in dataBand
        Child,        // right after the band whose child it is
        Summary,      // once, after all the data
    };
    QString name;
    Kind kind = Kind::Data;
    double height = 0;  // design height; grown texts make an instance taller
    bool visible = true;
    QString child;     // the child band printed after this one
    QString dataSet;   // Data, SubDetail: the data set (PageReport::SetDataSet) it runs over
    QString master;    // SubDetail: the data band it repeats under
    QString dataBand;  // DataHeader, DataFooter: the data band they belong to
    // Start a new page before each instance, unless it stands at the top already (page headers
    // never break).
    bool pageBreakBefore = false;
    // Printed again under the page header of every page the rows of the data band it leads into
    // go on to: a band of a data band's header, or of the chain printed just before a sub-detail
    // (the table's column headings). The copy is the instance as it first printed.
    bool reprintOnNewPage = false;
    // A grown text moves down everything under it in the band, wherever it stands sideways, so
    // that rows of labels and values stay rows; otherwise only what it overlaps sideways moves.
    bool shiftRows = false;

    QColor fill;        // background of every instance; invalid: none
    QColor stripeFill;  // Data, SubDetail: background of rows 1, 3, 5...; invalid: none
    int frame = FrameNone;
    double frameWidth = 0.2;

    std::vector<ReportElement> elements;
};

struct ReportLayout {
    QString name;
    PageSetup page;
    std::vector<ReportBand> bands;  // in the order they print where kinds are equal

    const ReportBand *FindBand(const QString &name) const;
    // Throws Exception naming the band when names repeat, a band names a missing or wrong child,
    // data band or master, a child has two parents or a sub-detail is its own master.
    void Validate() const;
};
