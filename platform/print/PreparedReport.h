#pragma once

#include "platform/print/ReportLayout.h"

#include <QImage>
#include <QPageLayout>
#include <QStringList>

#include <vector>

class QPainter;

// The pages of a prepared report: every text already evaluated and broken into lines, every
// position fixed, in millimetres from the paper's corner. Preview, printer and PDF draw the same
// pages; drawing never runs the report's hooks again.

struct PreparedLine {
    QString text;
    double width = 0;     // as laid out, so alignment is the same on every device
    double baseline = 0;  // from the item's top
};

struct PreparedItem {
    enum class Kind { Text, Rect, Line, Image };
    Kind kind = Kind::Rect;
    QRectF rect;  // Line: from the top left to the bottom right corner

    // Rect: fill and frame; Line: lineWidth.
    QColor fill;
    int frame = FrameNone;
    double lineWidth = 0.2;

    // Text: lines placed inside rect.
    ReportFont font;
    QColor color = Qt::black;
    Qt::Alignment align = Qt::AlignLeft;
    std::vector<PreparedLine> lines;
    double padding = 0;  // left and right

    QImage image;

    // The lines joined with "\n".
    QString Text() const;
};

// Where an instance of a band landed.
struct PlacedBand {
    QString name;
    QRectF rect;
};

struct PreparedPage {
    QSizeF size;
    std::vector<PreparedItem> items;  // in drawing order
    std::vector<PlacedBand> bands;

    // Every text item's text, in drawing order.
    QStringList Texts() const;
    // The first text item whose text contains `text`; nullptr when none.
    const PreparedItem *FindText(const QString &text) const;
};

struct PreparedReport {
    QString title;
    QPageLayout pageLayout;
    std::vector<PreparedPage> pages;

    int PageCount() const { return int(pages.size()); }
    // Draws one page at the painter's device resolution, from the paper's corner at the
    // painter's origin.
    void PaintPage(int index, QPainter &painter) const;
};
