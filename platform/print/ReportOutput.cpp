/*
 * Sends the pages of a prepared report to a PDF file, a spooler printer or the preview. File and
 * printer share one painting loop and differ in how the device is set up; the page layout must be
 * set before painting begins.
 */
#include "platform/print/ReportOutput.h"

#include "platform/print/ReportPreview.h"
#include "platform/print/Spooler.h"
#include "platform/values/Exception.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace {
PreviewHandler &previewHandler()
{
    static PreviewHandler handler;
    return handler;
}

// Draws the pages `copies` times on a device that is already set to the report's page layout.
template <class Device> void paintPages(const PreparedReport &report, Device &device, int copies, const QString &name)
{
    QPainter painter;
    if (!painter.begin(&device)) throw Exception(QStringLiteral("Não foi possível gravar o relatório em %1.").arg(name));
    for (int c = 0; c < copies; ++c)
        for (int p = 0; p < report.PageCount(); ++p) {
            // The device starts with its first page open, so only later pages need a new one. Two
            // copies of three pages come out as 1 2 3 1 2 3, with five new pages.
            if (c > 0 || p > 0) device.newPage();
            report.PaintPage(p, painter);
        }
    // Ended by hand because the painter's destructor could not report a failure.
    if (!painter.end()) throw Exception(QStringLiteral("Não foi possível gravar o relatório em %1.").arg(name));
}
}

void ExportPdf(const PreparedReport &report, const QString &path)
{
    QPdfWriter writer(path);
    writer.setTitle(report.title);
    writer.setCreator(QStringLiteral("NERP"));
    writer.setPageLayout(report.pageLayout);
    paintPages(report, writer, 1, path);
}

void PrintReport(const PreparedReport &report, const QString &printerName, int copies)
{
    // Zero or a negative count prints one copy.
    copies = std::max(1, copies);
    auto printer = OpenSpoolerPrinter(printerName, report.title);
    // Puts the origin at the corner of the paper instead of the printable area, which is where the
    // report measures from.
    printer->setFullPage(true);
    printer->setPageLayout(report.pageLayout);
    // A spooler printer makes the copies itself; a file printer gets the pages again.
    int repeat = copies;
    if (printer->supportsMultipleCopies()) {
        printer->setCopyCount(copies);
        // Without this, three copies on such a printer would come out as nine.
        repeat = 1;
    }
    paintPages(report, *printer, repeat, QStringLiteral("\"%1\"").arg(printerName));
    // Must directly follow the painting: it reads the thread's last IPP status, which another CUPS
    // call would overwrite.
    CheckSpoolerPageJob(printerName);
}

PreviewHandler SetPreviewHandler(PreviewHandler handler) { return std::exchange(previewHandler(), std::move(handler)); }

void ShowPreview(const PreparedReport &report, int copies, QWidget *parent)
{
    if (previewHandler()) {
        // The handler gets the count as passed, without raising it to 1.
        previewHandler()(report, copies);
        return;
    }
    ReportPreview preview(report, copies, parent);
    preview.exec();
}
