#pragma once

#include "platform/print/PreparedReport.h"

#include <QFont>

// Line breaking of report texts, device independent: texts are measured at a fixed high
// resolution without hinting, so preview, printer and PDF break them alike.

QFont ToQFont(const ReportFont &font);

struct TextMetrics {
    double lineHeight = 0;  // millimetres
    double ascent = 0;
};
TextMetrics MetricsOf(const ReportFont &font);

// `text` in lines no wider than `width` mm (CR, LF and CRLF break lines; with `wrap` long lines
// break at word boundaries, or anywhere in a word wider than the line). Baselines start at
// the first line's ascent, one line height apart.
std::vector<PreparedLine> BreakLines(const QString &text, const ReportFont &font, double width, bool wrap);
