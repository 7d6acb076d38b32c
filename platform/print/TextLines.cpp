/*
 * Turns report texts into measured lines in millimetres. Font metrics and text layout both measure
 * on one shared in-memory image, so the output device has no say in where a line breaks.
 * BreakLines unifies the line ends, lays out each paragraph by itself and converts the pixels
 * back.
 */
#include "platform/print/TextLines.h"

#include <QFontMetricsF>
#include <QTextLayout>

namespace {
constexpr double ReferenceDpi = 720;
// One pixel is 25.4 / 720 = 0.0353 mm, so a width of 40 mm is about 1134 pixels.
constexpr double MmPerPixel = 25.4 / ReferenceDpi;

// Fonts are measured on this image, whose resolution the font engine takes.
QPaintDevice *referenceDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        // QImage takes whole dots per metre: 720 / 0.0254 = 28346.46 becomes 28346.
        const int dotsPerMeter = qRound(ReferenceDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}
}

QFont ToQFont(const ReportFont &font)
{
    QFont f(font.family);
    f.setPointSizeF(font.size);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeOut);
    // Hinting would make widths depend on the device's resolution.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

TextMetrics MetricsOf(const ReportFont &font)
{
    const QFontMetricsF m(ToQFont(font), referenceDevice());
    return {m.lineSpacing() * MmPerPixel, m.ascent() * MmPerPixel};
}

std::vector<PreparedLine> BreakLines(const QString &text, const ReportFont &font, double width, bool wrap)
{
    const QFont qfont = ToQFont(font);
    const TextMetrics metrics = MetricsOf(font);
    QString normalized = text;
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    std::vector<PreparedLine> lines;
    const auto add = [&](QString line, double w) {
        // The size is read before the line is added, so it is the line's index: with ascent 3 and
        // line height 4 the third baseline is 3 + 2 x 4 = 11.
        lines.push_back({std::move(line), w, metrics.ascent + double(lines.size()) * metrics.lineHeight});
    };
    for (const QString &paragraph : normalized.split(QLatin1Char('\n'))) {
        if (paragraph.isEmpty()) {
            // An empty paragraph still takes its line height; an empty text gives one empty line.
            add(QString(), 0);
            continue;
        }
        QTextLayout layout(paragraph, qfont, referenceDevice());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(std::max(0.0, width / MmPerPixel));
        layout.endLayout();
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            QString part = paragraph.mid(line.textStart(), line.textLength());
            // The blanks a line broke at belong to neither line.
            if (wrap && i + 1 < layout.lineCount())
                while (part.endsWith(QLatin1Char(' '))) part.chop(1);
            add(part, line.naturalTextWidth() * MmPerPixel);
        }
    }
    return lines;
}
