/*
 * Turns data into drawing items for a report page: black rectangles for the bars and text items
 * for the readable line. DrawBarcode builds Code128A from the project's own module table and hands
 * the other symbologies to zint, whose vector drawing it scales from zint's units to the
 * millimetres of the rect. Both paths measure their text with BreakLines and MetricsOf, so its
 * place follows from the font's real size.
 */
#include "platform/print/Barcode.h"

#include "platform/print/Code128.h"
#include "platform/print/TextLines.h"
#include "platform/values/Exception.h"

#include <zint.h>

#include <algorithm>
#include <memory>

namespace {
// Lets unique_ptr free the symbol through zint's own function, also when an exception leaves
// DrawBarcode early.
struct SymbolDeleter {
    void operator()(zint_symbol *s) const { ZBarcode_Delete(s); }
};

int zintSymbology(Symbology symbology)
{
    switch (symbology) {
    case Symbology::Code128: case Symbology::Code128A: return BARCODE_CODE128;
    case Symbology::Gs1_128: return BARCODE_GS1_128;
    case Symbology::Ean13: return BARCODE_EANX;
    case Symbology::QrCode: return BARCODE_QRCODE;
    }
    return BARCODE_CODE128;
}

// The human readable text centred under the bars, at the size zint would give it.
PreparedItem TextUnder(const QString &data, const QRectF &rect, double height)
{
    ReportFont font;
    font.family = QStringLiteral("Liberation Sans");
    // Millimetres to points: a height of 3 mm gives 3 * 72 / 25.4, about 8.5 points.
    font.size = height * 72 / 25.4;
    PreparedItem text;
    text.kind = PreparedItem::Kind::Text;
    text.font = font;
    text.lines = BreakLines(data, font, rect.width(), false);
    const double w = text.lines.empty() ? 0 : text.lines.front().width;
    // Half the free width goes to the left of the text, which stands one line height above the
    // bottom edge. Empty data has no lines and gets a width of 0.
    text.rect = QRectF(rect.left() + (rect.width() - w) / 2, rect.bottom() - MetricsOf(font).lineHeight, w,
                       MetricsOf(font).lineHeight);
    return text;
}

// Set A from the project's own table: every module the same width across the rect.
std::vector<PreparedItem> DrawCode128A(const QString &data, const QRectF &rect, bool showText)
{
    const std::vector<bool> modules = Code128Modules(Code128SetA(data));
    // The text gets a quarter of the height but at most 3 mm: a rect 20 mm high keeps 17 mm for
    // the bars, one of 8 mm keeps 6.
    const double textHeight = showText ? std::min(rect.height() / 4, 3.0) : 0;
    // The divisor is never 0: even empty data gives the start, check and stop values, 11 + 11 + 13
    // = 35 modules.
    const double module = rect.width() / double(modules.size());
    std::vector<PreparedItem> items;
    for (std::size_t i = 0; i < modules.size();) {
        // Neighbouring modules of one colour become a single rectangle, so a wide bar shows no
        // seams.
        std::size_t end = i;
        while (end < modules.size() && modules[end] == modules[i]) ++end;
        if (modules[i]) {
            PreparedItem bar;
            bar.kind = PreparedItem::Kind::Rect;
            bar.rect = QRectF(rect.left() + module * double(i), rect.top(), module * double(end - i), rect.height() - textHeight);
            bar.fill = Qt::black;
            items.push_back(std::move(bar));
        }
        i = end;
    }
    if (showText) items.push_back(TextUnder(data, rect, textHeight));
    return items;
}
}

std::vector<PreparedItem> DrawBarcode(Symbology symbology, const QString &data, const QRectF &rect, bool showText)
{
    if (symbology == Symbology::Code128A) return DrawCode128A(data, rect, showText);
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) throw Exception(QStringLiteral("Código de barras: sem memória."));
    symbol->symbology = zintSymbology(symbology);
    // GS1-128 takes its data as "[AI]value" pairs; the others as UTF-8 text.
    symbol->input_mode = symbology == Symbology::Gs1_128 ? GS1_MODE : UNICODE_MODE;
    symbol->show_hrt = showText ? 1 : 0;
    const QByteArray bytes = data.toUtf8();
    // Reads errtxt when called, so the message carries the reason of the step that has just
    // failed.
    const auto failed = [&] {
        return Exception(QStringLiteral("Código de barras \"%1\": %2").arg(data, QString::fromUtf8(symbol->errtxt)));
    };
    // Results below ZINT_ERROR are warnings, and the symbol is still drawn.
    if (ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char *>(bytes.constData()), int(bytes.size())) >= ZINT_ERROR)
        throw failed();
    if (ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR) throw failed();
    const zint_vector *v = symbol->vector;
    // The sizes divide the rect below, so they must be above 0.
    if (!v || v->width <= 0 || v->height <= 0) throw failed();

    double sx = rect.width() / v->width;
    double sy = rect.height() / v->height;
    QPointF origin = rect.topLeft();
    if (symbology == Symbology::QrCode) {
        // One scale for both axes keeps the modules square. A 20 by 20 drawing in a 40 by 30 rect
        // has the scales 2 and 1.5; with 1.5 it is 30 mm wide and moves 5 mm to the right.
        sx = sy = std::min(sx, sy);
        origin += QPointF((rect.width() - v->width * sx) / 2, (rect.height() - v->height * sy) / 2);
    }
    std::vector<PreparedItem> items;
    for (const zint_vector_rect *r = v->rectangles; r; r = r->next) {
        if (r->colour != -1 && r->colour != 7) continue;  // only the bars; the rest is background
        PreparedItem bar;
        bar.kind = PreparedItem::Kind::Rect;
        bar.rect = QRectF(origin.x() + r->x * sx, origin.y() + r->y * sy, r->width * sx, r->height * sy);
        bar.fill = Qt::black;
        items.push_back(std::move(bar));
    }
    for (const zint_vector_string *s = v->strings; s; s = s->next) {
        ReportFont font;
        font.family = QStringLiteral("Liberation Sans");
        // fsize is in the drawing's units: sy makes it millimetres, and 72 / 25.4 makes those
        // points.
        font.size = s->fsize * sy * 72 / 25.4;
        const TextMetrics m = MetricsOf(font);
        PreparedItem text;
        text.kind = PreparedItem::Kind::Text;
        text.font = font;
        const QString t = QString::fromUtf8(reinterpret_cast<const char *>(s->text), s->length);
        text.lines = BreakLines(t, font, rect.width(), false);
        const double w = text.lines.empty() ? 0 : text.lines.front().width;
        // zint gives the baseline and, for centred text, the middle.
        const double x = origin.x() + s->x * sx - (s->halign == 0 ? w / 2 : s->halign == 2 ? w : 0);
        // The rect is placed by its top edge, so the ascent is taken off the baseline.
        text.rect = QRectF(x, origin.y() + s->y * sy - m.ascent, w, m.lineHeight);
        items.push_back(std::move(text));
    }
    return items;
}
