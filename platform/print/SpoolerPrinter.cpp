/*
 * Opens QPrinter jobs by printer name and paints prepared reports on them. The name is looked up
 * before a QPrinter is made, so an unknown one throws with nothing started. PrintReport then
 * paints the pages and asks for the spooler's answer last.
 */
#include "platform/print/SpoolerPrinter.h"

#include "platform/print/ReportOutput.h"
#include "platform/print/Spooler.h"

#include <QPrinter>

#include <algorithm>

std::unique_ptr<QPrinter> OpenSpoolerPrinter(const QString &name, const QString &jobTitle)
{
    const QString file = SpoolerPrinterFile(name);
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!file.isEmpty()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(file);
    } else {
        printer->setPrinterName(name);
    }
    printer->setDocName(jobTitle);
    return printer;
}

void InstallSpoolerPrinter()
{
    SetPageJobOpener([](const QString &name, const QString &jobTitle) -> std::unique_ptr<QPagedPaintDevice> {
        return OpenSpoolerPrinter(name, jobTitle);
    });
}

void PrintReport(const PreparedReport &report, const QString &printerName, int copies)
{
    copies = std::max(1, copies);
    auto printer = OpenSpoolerPrinter(printerName, report.title);
    // The items' positions already count the margins, so the origin has to be the paper's corner,
    // not the corner of the printable area.
    printer->setFullPage(true);
    printer->setPageLayout(report.pageLayout);
    // A spooler printer makes the copies itself; a file printer gets the pages again.
    int repeat = copies;
    // With 3 copies the pages are painted once with a copy count of 3, or else three times.
    if (printer->supportsMultipleCopies()) {
        printer->setCopyCount(copies);
        repeat = 1;
    }
    PaintReportPages(report, *printer, repeat, QStringLiteral("\"%1\"").arg(printerName));
    CheckSpoolerPageJob(printerName);
}
