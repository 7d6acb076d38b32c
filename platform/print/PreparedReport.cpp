/*
 * Draws prepared pages through QPainter and hands back their text. PaintPage builds a Scale from
 * the painter's device and walks the page's items in stored order, so a later item covers an
 * earlier one. Positions stay in millimetres until Scale turns them into pixels for the drawing
 * call. Text is not measured or wrapped here: each line already carries its width and baseline.
 */
#include "platform/print/PreparedReport.h"

#include "platform/print/TextLines.h"

#include <QPaintDevice>
#include <QPainter>

namespace {
// Millimetres to the device's pixels.
struct Scale {
    double x, y;
    QPointF operator()(QPointF p) const { return {p.x() * x, p.y() * y}; }
    QRectF operator()(const QRectF &r) const { return {(*this)(r.topLeft()), (*this)(r.bottomRight())}; }
};

// The width follows the horizontal scale alone and never falls below one pixel: 0.2 mm at 96 dpi
// is about 0.76 px and is drawn as 1. Flat caps keep a line from running past its end points.
QPen penOf(double widthMm, const Scale &s, QColor color = Qt::black)
{
    QPen pen(color);
    pen.setWidthF(std::max(1.0, widthMm * s.x));
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

void paintFrame(QPainter &p, const QRectF &r, int sides, double width, const Scale &s)
{
    if (sides == FrameNone) return;
    p.setPen(penOf(width, s));
    const QRectF d = s(r);
    if (sides & FrameTop) p.drawLine(d.topLeft(), d.topRight());
    if (sides & FrameBottom) p.drawLine(d.bottomLeft(), d.bottomRight());
    if (sides & FrameLeft) p.drawLine(d.topLeft(), d.bottomLeft());
    if (sides & FrameRight) p.drawLine(d.topRight(), d.bottomRight());
}

// Alignment relies on the stored line width, not on this device's font metrics. In a 50 mm box
// with 1 mm padding, a right-aligned 20 mm line starts 1 + 48 - 20 = 29 mm from the box's left
// edge.
void paintText(QPainter &p, const PreparedItem &item, const Scale &s)
{
    p.setFont(ToQFont(item.font));
    p.setPen(item.color);
    const double left = item.rect.left() + item.padding;
    const double width = item.rect.width() - 2 * item.padding;
    for (const PreparedLine &line : item.lines) {
        double x = left;
        if (item.align & Qt::AlignRight) x = left + width - line.width;
        else if (item.align & Qt::AlignHCenter) x = left + (width - line.width) / 2;
        p.drawText(s(QPointF(x, item.rect.top() + line.baseline)), line.text);
    }
}
}

QString PreparedItem::Text() const
{
    QStringList parts;
    for (const PreparedLine &l : lines) parts << l.text;
    return parts.join(QLatin1Char('\n'));
}

QStringList PreparedPage::Texts() const
{
    QStringList texts;
    for (const PreparedItem &i : items)
        if (i.kind == PreparedItem::Kind::Text) texts << i.Text();
    return texts;
}

// The pointer leads into items, so it holds only while that vector is unchanged.
const PreparedItem *PreparedPage::FindText(const QString &text) const
{
    for (const PreparedItem &i : items)
        if (i.kind == PreparedItem::Kind::Text && i.Text().contains(text)) return &i;
    return nullptr;
}

void PreparedReport::PaintPage(int index, QPainter &painter) const
{
    // at() throws for an index outside the pages, before the painter's state is touched.
    const PreparedPage &page = pages.at(size_t(index));
    const QPaintDevice *device = painter.device();
    const Scale s{device->logicalDpiX() / 25.4, device->logicalDpiY() / 25.4};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const PreparedItem &item : page.items) {
        switch (item.kind) {
        case PreparedItem::Kind::Rect:
            // An invalid colour means no fill, which leaves earlier items visible inside the
            // frame.
            if (item.fill.isValid()) painter.fillRect(s(item.rect), item.fill);
            paintFrame(painter, item.rect, item.frame, item.lineWidth, s);
            break;
        case PreparedItem::Kind::Line:
            painter.setPen(penOf(item.lineWidth, s));
            painter.drawLine(s(item.rect.topLeft()), s(item.rect.bottomRight()));
            break;
        case PreparedItem::Kind::Text:
            paintText(painter, item, s);
            break;
        case PreparedItem::Kind::Image:
            painter.drawImage(s(item.rect), item.image);
            break;
        }
    }
    painter.restore();
}
