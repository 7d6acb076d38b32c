#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

// Reading PDF files back in tests through poppler's tools (pdftotext, pdfinfo).

struct PdfWord {
    QString text;
    int page = 0;  // from 1
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // points from the page's top left corner
};

// Every word with its box (pdftotext -bbox), in reading order.
std::vector<PdfWord> PdfWords(const QString &pdf);
// The first word equal to `text` (on `page` when given); nullptr when none.
const PdfWord *FindPdfWord(const std::vector<PdfWord> &words, const QString &text, int page = 0);
// pdfinfo's "Pages:" and "Page size:" (of the first page, in points); -1 when unreadable.
int PdfPageCount(const QString &pdf);
QSizeF PdfPageSize(const QString &pdf);
// The bar and QR codes zbarimg reads on a page drawn at 300 dpi, as "QR-Code:data" and
// "CODE-128:data", sorted.
QStringList ScanCodes(const QString &pdf, int page = 1);
// True when poppler's tools and zbarimg are installed.
bool HavePoppler();
