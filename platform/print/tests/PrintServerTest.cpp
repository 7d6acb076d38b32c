/*
 * Sends jobs through the program's printer ports, matrix destinations and page printer to real
 * private CUPS schedulers, then compares what the queue's device received or the error text the
 * user would see. Each test builds its server through Local, which also makes it the client
 * library's default, so the code under test finds the queues by name alone. The server object must
 * outlive the printing calls, since its destructor stops the scheduler and withdraws that default.
 */
#include "PdfTesting.h"
#include "PrintServer.h"
#include "ReportTesting.h"

#include "platform/print/MatrixDestination.h"
#include "platform/print/PrinterPort.h"
#include "platform/print/Spooler.h"
#include "platform/print/SpoolerPrinter.h"
#include "platform/values/Exception.h"

#include <QPainter>
#include <QPrinter>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <cups/cups.h>

#include <gtest/gtest.h>

// The raw jobs, the remote-queue form and the page jobs against a running CUPS scheduler.
namespace {
// Gives 768 bytes, the values 0 to 255 three times over, so a conversion of line ends, a stop at a
// zero byte or a text recoding on the way would show up in the comparison.
QByteArray EveryByte()
{
    QByteArray bytes;
    for (int round = 0; round < 3; ++round)
        for (int b = 0; b < 256; ++b) bytes.append(char(b));
    return bytes;
}

class PrintServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test's body from running, so no test tries to start a
        // scheduler that is not there.
        if (!PrintServer::Available()) GTEST_SKIP() << "cupsd is not installed";
    }
    std::unique_ptr<PrintServer> Local(const QList<PrintServer::Queue> &queues)
    {
        auto server = std::make_unique<PrintServer>(QStringLiteral("127.0.0.1"), queues);
        server->UseAsDefault();
        return server;
    }
};
}

TEST_F(PrintServerTest, RawJobsReachTheQueueByteForByte)
{
    auto server = Local({{QStringLiteral("Cupom")}, {QStringLiteral("Matricial")}});

    const QByteArray receipt = EveryByte();
    auto port = OpenPrinterPort(QStringLiteral("RAW:Cupom"), {});
    // The two writes split the data at byte 100 and only then flush; the device must receive one
    // job of 768 bytes, not two.
    port->Write(receipt.left(100));
    port->Write(receipt.mid(100));
    port->Flush();
    // The length is given because the data ends in a zero byte: built from the bare literal, the
    // array would stop after 16 bytes.
    port->Write(QByteArray("\x1b@segunda via\n\x1dV\x00", 17));
    port->Flush();
    EXPECT_EQ(server->NextJob(QStringLiteral("Cupom")), receipt);  // one job for each print
    EXPECT_EQ(server->NextJob(QStringLiteral("Cupom")), QByteArray("\x1b@segunda via\n\x1dV\x00", 17));

    // The literal is split after \xe7 because the "a" that follows is a hex digit and would be
    // read as part of the escape. The accented letters are single Latin-1 bytes, so a change to
    // UTF-8 would alter the job.
    const QByteArray text = QByteArray("NERP  Or\xe7" "amento N\xba 000042\r\nS\xe3o Paulo\r\n\x0c");
    auto matrix = OpenMatrixDestination(QStringLiteral("RAW:Matricial"), {});
    matrix->Write(text);
    matrix->Flush();
    EXPECT_EQ(server->NextJob(QStringLiteral("Matricial")), text);
    // Both receipts were taken above, so anything left here would be a matrix job sent to the
    // wrong queue. The wait is short because nothing is expected.
    EXPECT_TRUE(server->NextJob(QStringLiteral("Cupom"), 300).isEmpty());
}

TEST_F(PrintServerTest, TheRemoteQueueFormPrintsOnTheOtherServer)
{
    // The other machine is a second scheduler on another loopback address and port; the client
    // library is told that port as the IPP port the `\\host\queue` form connects to.
    auto local = Local({{QStringLiteral("Matricial")}});
    PrintServer remote(QStringLiteral("127.0.0.2"), {{QStringLiteral("Matricial")}});
    // The port is a setting of the client library, not of this test, so the guard puts the old
    // value back even when an assertion or exception leaves the test early.
    const int ipp = ippPort();
    ippSetPort(remote.Port());
    const auto restore = qScopeGuard([&] { ippSetPort(ipp); });

    const QByteArray text("Pedido 42\r\nCliente: Jo\xe3o\r\n\x0c");
    auto matrix = OpenMatrixDestination(QStringLiteral("\\\\127.0.0.2\\Matricial"), {});
    matrix->Write(text);
    matrix->Flush();
    EXPECT_EQ(remote.NextJob(QStringLiteral("Matricial")), text);
    // Both schedulers have a queue with this name, so an empty local one shows that the host part
    // of the name chose the server.
    EXPECT_TRUE(local->NextJob(QStringLiteral("Matricial"), 300).isEmpty());

    // Opening, writing and flushing all happen inside the lambda, so the test accepts the error
    // from whichever step raises it. Only the start of the message is compared, which leaves the
    // reason after the colon open.
    const QString missing = ErrorOf([] {
        auto p = OpenMatrixDestination(QStringLiteral("\\\\127.0.0.2\\Outra"), {});
        p->Write("x");
        p->Flush();
    });
    EXPECT_TRUE(missing.startsWith(QStringLiteral("A impressora \"Outra\" recusou o trabalho: "))) << missing.toStdString();

    remote.Stop();
    // Opening and writing stand outside ErrorOf: with the server stopped they must still succeed,
    // and the error is expected from Flush.
    auto late = OpenMatrixDestination(QStringLiteral("\\\\127.0.0.2\\Matricial"), {});
    late->Write(text);
    const QString stopped = ErrorOf([&] { late->Flush(); });
    EXPECT_TRUE(stopped.startsWith(QStringLiteral("Não foi possível conectar ao servidor de impressão 127.0.0.2: ")))
        << stopped.toStdString();
}

TEST_F(PrintServerTest, APageJobArrivesAsThePdfTheQueueTook)
{
    if (!HavePoppler()) GTEST_SKIP() << "poppler-utils missing";
    auto server = Local({{QStringLiteral("Pagina")}});
    ASSERT_TRUE(SpoolerPrinterNames().contains(QStringLiteral("Pagina")));
    {
        // The block ends the painter before the job is checked and destroys the printer before the
        // device is read.
        auto printer = OpenSpoolerPrinter(QStringLiteral("Pagina"), QStringLiteral("Pedido 42"));
        QPainter painter;
        ASSERT_TRUE(painter.begin(printer.get()));
        painter.drawText(200, 200, QStringLiteral("Orçamento de Venda"));
        ASSERT_TRUE(painter.end());
        CheckSpoolerPageJob(QStringLiteral("Pagina"));
    }
    const QByteArray job = server->NextJob(QStringLiteral("Pagina"));
    // A raw queue passes the document on unconverted, so the job must begin with the PDF
    // signature. On failure the first 40 bytes are shown.
    ASSERT_TRUE(job.startsWith("%PDF-")) << job.left(40).toStdString();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("job.pdf"));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(job);
    // Closing writes out the buffered bytes before pdftotext opens the file by name.
    f.close();
    // pdftotext splits at spaces, so "Orçamento de Venda" is found by its first word, whose ç also
    // checks that the text can be read back from the font. The temporary vector lives until the
    // comparison is done.
    EXPECT_NE(FindPdfWord(PdfWords(pdf), QStringLiteral("Orçamento")), nullptr);
}

TEST_F(PrintServerTest, AMissingQueueARefusedJobAndAStoppedServerAreReported)
{
    // "Recusa" exists but has `accepting` false, which separates a refused job from a queue that
    // is not found.
    auto server = Local({{QStringLiteral("Cupom")}, {QStringLiteral("Recusa"), false}});
    EXPECT_EQ(ErrorOf([] { OpenPrinterPort(QStringLiteral("RAW:Nenhuma"), {}); }), "Impressora \"Nenhuma\" não encontrada.");
    // The queue is called "Cupom"; the lower-case name must not match it.
    EXPECT_EQ(ErrorOf([] { OpenMatrixDestination(QStringLiteral("RAW:cupom"), {}); }), "Impressora \"cupom\" não encontrada.");

    auto refused = OpenPrinterPort(QStringLiteral("RAW:Recusa"), {});
    refused->Write("cupom");
    const QString refusal = ErrorOf([&] { refused->Flush(); });
    EXPECT_TRUE(refusal.startsWith(QStringLiteral("A impressora \"Recusa\" recusou o trabalho: "))) << refusal.toStdString();
    {
        auto page = OpenSpoolerPrinter(QStringLiteral("Recusa"), QStringLiteral("Pedido"));
        QPainter painter(page.get());
        painter.drawText(100, 100, QStringLiteral("Pedido"));
        painter.end();
        // Drawing and ending the page do not report the refusal in this test; it is asked for
        // afterwards with CheckSpoolerPageJob.
        const QString pageRefusal = ErrorOf([] { CheckSpoolerPageJob(QStringLiteral("Recusa")); });
        EXPECT_TRUE(pageRefusal.startsWith(QStringLiteral("A impressora \"Recusa\" recusou o trabalho: "))) << pageRefusal.toStdString();
    }
    // Covers both refused jobs, the raw one and the page: neither may have reached the device.
    EXPECT_TRUE(server->NextJob(QStringLiteral("Recusa"), 300).isEmpty());

    // Stopped after the queue was chosen, and before: no job is taken as printed.
    auto open = OpenPrinterPort(QStringLiteral("RAW:Cupom"), {});
    open->Write("cupom");
    server->Stop();
    const QString stopped = ErrorOf([&] { open->Flush(); });
    EXPECT_TRUE(stopped.startsWith(QStringLiteral("Não foi possível conectar ao servidor de impressão 127.0.0.1: ")))
        << stopped.toStdString();
    // With the scheduler down, choosing a queue gives the not-found message, unlike the connection
    // error above for a port that was already open.
    EXPECT_EQ(ErrorOf([] { OpenPrinterPort(QStringLiteral("RAW:Cupom"), {}); }), "Impressora \"Cupom\" não encontrada.");
    EXPECT_THROW(OpenSpoolerPrinter(QStringLiteral("Cupom"), QStringLiteral("x")), Exception);
}
