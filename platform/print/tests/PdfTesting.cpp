/*
 * Runs command-line tools on a PDF and parses what they print into words with boxes, a page count,
 * a page size or scanned codes. Each query starts its own process through run and keeps nothing
 * afterwards, so two questions about the same file read it twice. Output that does not match
 * becomes an empty list, -1 or QSizeF(-1, -1) rather than an exception.
 */
#include "PdfTesting.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {
// Blocks for up to 30 seconds and returns standard output only, so a program that cannot start
// gives an empty string.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString unescape(QString s)
{
    // The ampersand goes last: "&amp;lt;" must become "&lt;", and decoding it first would turn it
    // into "<".
    return s.replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&apos;"), QLatin1String("'"))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
}
}

bool HavePoppler()
{
    for (const char *tool : {"pdftotext", "pdfinfo", "pdftoppm", "zbarimg"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) return false;
    return true;
}

QStringList ScanCodes(const QString &pdf, int page)
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("pagina"));
    // With -singlefile the picture is named prefix.png without a page number, which is the name
    // zbarimg is given below.
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-f"), QString::number(page),
                                     QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"),
                                     QStringLiteral("-png"), pdf, prefix});
    QStringList codes = run(QStringLiteral("zbarimg"), {QStringLiteral("-q"), prefix + QStringLiteral(".png")})
                            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    codes.sort();
    return codes;
}

std::vector<PdfWord> PdfWords(const QString &pdf)
{
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // The "<page " branch has no groups, so an empty first capture marks a new page; the count is
    // therefore 1 before the first page's words are stored.
    static const QRegularExpression tag(QStringLiteral(
        "<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<PdfWord> words;
    int page = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(1).isEmpty()) {
            ++page;
            continue;
        }
        words.push_back({unescape(m.captured(5)), page, m.captured(1).toDouble(), m.captured(2).toDouble(),
                         m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return words;
}

// The result points into `words`, so it is valid only while that vector lives unchanged.
const PdfWord *FindPdfWord(const std::vector<PdfWord> &words, const QString &text, int page)
{
    for (const PdfWord &w : words)
        if (w.text == text && (page == 0 || w.page == page)) return &w;
    return nullptr;
}

int PdfPageCount(const QString &pdf)
{
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(run(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QSizeF PdfPageSize(const QString &pdf)
{
    const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"))
                       .match(run(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF(-1, -1);
}
