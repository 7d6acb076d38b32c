/*
 * Checks how printers are found by name and how jobs are opened on them. File printers stand in
 * for real ones, so output can be read back as a PDF. The printer list, the source of installed
 * names and the page job opener are state shared beyond a single test, so each test undoes what it
 * registers or replaces.
 */
#include "PdfTesting.h"

#include "platform/print/Spooler.h"
#include "platform/print/SpoolerPrinter.h"
#include "platform/values/Exception.h"

#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(Spooler, PrintersAreChosenByTheirExactName)
{
    QTemporaryDir dir;
    RegisterFilePrinter(QStringLiteral("PDF Cupom"), dir.filePath(QStringLiteral("a.pdf")));
    EXPECT_TRUE(SpoolerPrinterNames().contains(QStringLiteral("PDF Cupom")));
    EXPECT_TRUE(SpoolerPrinterExists(QStringLiteral("PDF Cupom")));
    EXPECT_FALSE(SpoolerPrinterExists(QStringLiteral("pdf cupom")));
    EXPECT_THROW(OpenSpoolerPrinter(QStringLiteral("pdf cupom"), QStringLiteral("x")), Exception);
    // An empty name is refused too and does not fall back to some default printer.
    EXPECT_THROW(OpenSpoolerPrinter(QString(), QStringLiteral("x")), Exception);

    auto printer = OpenSpoolerPrinter(QStringLiteral("PDF Cupom"), QStringLiteral("Cupom"));
    EXPECT_EQ(printer->outputFormat(), QPrinter::PdfFormat);
    {
        // The block ends the painter, which completes the PDF, before the file size is checked.
        QPainter p(printer.get());
        p.drawText(100, 100, QStringLiteral("olá"));
    }
    EXPECT_TRUE(QFile(dir.filePath(QStringLiteral("a.pdf"))).size() > 0);
    UnregisterFilePrinter(QStringLiteral("PDF Cupom"));
    EXPECT_FALSE(SpoolerPrinterExists(QStringLiteral("PDF Cupom")));
}

TEST(Spooler, TheInstalledNamesComeFirstFromTheirSource)
{
    QTemporaryDir dir;
    SetInstalledPrinterNames([] { return QStringList{QStringLiteral("Balcão"), QStringLiteral("Caixa 2")}; });
    RegisterFilePrinter(QStringLiteral("Arquivo"), dir.filePath(QStringLiteral("a.pdf")));
    // The inner parentheses keep the macro from taking the commas between the braces as separators
    // of its own arguments.
    EXPECT_EQ(SpoolerPrinterNames(),
              (QStringList{QStringLiteral("Balcão"), QStringLiteral("Caixa 2"), QStringLiteral("Arquivo")}));
    EXPECT_TRUE(SpoolerPrinterExists(QStringLiteral("Caixa 2")));
    EXPECT_FALSE(SpoolerPrinterExists(QStringLiteral("caixa 2")));
    UnregisterFilePrinter(QStringLiteral("Arquivo"));
    SetInstalledPrinterNames({});
    EXPECT_FALSE(SpoolerPrinterExists(QStringLiteral("Caixa 2")));
}

// The receipt printers open their page jobs through the opener the program installs; without it
// a job is refused, never drawn to nowhere.
TEST(Spooler, PageJobsGoThroughTheInstalledOpener)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("cupom.pdf"));
    RegisterFilePrinter(QStringLiteral("PDF Cupom"), pdf);
    // Installing an opener returns the one before it, which is kept to be put back at the end. An
    // empty one leaves no way to open a job.
    const PageJobOpener before = SetPageJobOpener({});
    EXPECT_THROW(OpenPageJob(QStringLiteral("PDF Cupom"), QStringLiteral("Cupom")), Exception);

    InstallSpoolerPrinter();
    EXPECT_THROW(OpenPageJob(QStringLiteral("pdf cupom"), QStringLiteral("Cupom")), Exception);
    {
        auto job = OpenPageJob(QStringLiteral("PDF Cupom"), QStringLiteral("Cupom"));
        // The painter is declared after the job, so it is destroyed first and never paints on a
        // job that is gone. It stays active across newPage and draws the second text on the second
        // page.
        QPainter p(job.get());
        p.drawText(100, 100, QStringLiteral("um"));
        job->newPage();
        p.drawText(100, 100, QStringLiteral("dois"));
    }
    EXPECT_EQ(PdfPageCount(pdf), 2);
    SetPageJobOpener(before);
    UnregisterFilePrinter(QStringLiteral("PDF Cupom"));
}
