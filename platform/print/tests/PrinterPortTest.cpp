/*
 * Checks printer ports from parameter text to delivered bytes. PortParams turns serial settings
 * text into values, DefaultDevice maps port names to devices, and OpenPrinterPort is tried on a
 * file, a pseudo terminal, a TCP listener and a raw spooler printer. The delivery tests write
 * through a port and compare the bytes at the other end. A port that is still open may hold data,
 * so they destroy it, or flush it, before reading back.
 */
#include "platform/print/PrinterPort.h"
#include "platform/print/Spooler.h"
#include "platform/values/Exception.h"

#include "PortTesting.h"
#include "ReportTesting.h"

#include <QFile>
#include <QTemporaryDir>

#include <asm/termbits.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {
// Gives an empty array when the file cannot be opened, so a missing file and an empty one look
// alike. The comparisons here expect non-empty content, which makes a missing file fail them.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}

TEST(PortParams, ReadsTheSerialParameterText)
{
    // Only the speed and the handshake are named, so the 8 data bits below are the default. The
    // second text checks that keys and values are read in lower case as well.
    const PortParams p = PortParams::FromString(QStringLiteral("BAUD=38400 HANDSHAKE=DTR/DSR"));
    EXPECT_EQ(p.baud, 38400);
    EXPECT_EQ(p.handshake, PortParams::Handshake::DtrDsr);
    EXPECT_EQ(p.dataBits, 8);
    const PortParams q = PortParams::FromString(QStringLiteral("baud=115200 data=7 parity=even stop=2 handshake=rts/cts"));
    EXPECT_EQ(q.baud, 115200);
    EXPECT_EQ(q.dataBits, 7);
    EXPECT_EQ(q.parity, 'E');
    EXPECT_EQ(q.stopBits, 2);
    EXPECT_EQ(q.handshake, PortParams::Handshake::RtsCts);
    // In order: no value, a value that is not a number, a data size outside the range, two unknown
    // words, and a key without an equals sign.
    for (const char *bad : {"BAUD=", "BAUD=abc", "DATA=9", "PARITY=X", "HANDSHAKE=SIM", "BAUD"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(PortParams::FromString(QLatin1String(bad)), Exception);
    }
}

TEST(PrinterPort, LocalPortNamesStandForTheMachinesDevices)
{
    struct Caso { const char *port; const char *device; };
    // Names count from 1 and devices from 0, so com10 gives /dev/ttyS9 whatever the letter case.
    // COM0, a network address and a path have no default device and give an empty string.
    for (const Caso &c : {Caso{"COM1", "/dev/ttyS0"}, Caso{"com10", "/dev/ttyS9"}, Caso{"LPT2", "/dev/lp1"},
                          Caso{"USB", "/dev/usb/lp0"}, Caso{"COM0", ""}, Caso{"10.0.0.5:9100", ""},
                          Caso{"/dev/ttyUSB0", ""}}) {
        SCOPED_TRACE(c.port);
        EXPECT_EQ(DefaultDevice(QLatin1String(c.port)), QLatin1String(c.device));
    }
    EXPECT_TRUE(IsPortName(QStringLiteral("lpt3")));
    EXPECT_FALSE(IsPortName(QStringLiteral("COMX")));
}

TEST(PrinterPort, FilePortAppends)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cupom.prn"));
    // The port is opened anew for each part. If opening truncated the file, only "dois" would be
    // left.
    for (const char *part : {"um\n", "dois\n"}) {
        auto port = OpenPrinterPort(path, {});
        port->Write(part);
    }
    EXPECT_EQ(readFile(path), QByteArray("um\ndois\n"));
}

TEST(PrinterPort, SerialPortThroughAPseudoTerminal)
{
    PseudoTerminal pty;
    // The length is given because the data holds a zero byte: without it the array would end there
    // and lose the last two of the 11 bytes.
    const QByteArray bytes("\x1B@linha\n\r\x00\xFF", 11);
    {
        // A COM name mapped to the device by the settings; the line is raw: no LF to CR LF.
        auto port = OpenPrinterPort(QStringLiteral("COM3"), PortParams::FromString(QStringLiteral("BAUD=19200")),
                                    [&](const QString &name) { return name == QLatin1String("COM3") ? pty.Path() : QString(); });
        EXPECT_EQ(port->Name(), QStringLiteral("COM3"));
        port->Write(bytes);
        // Line settings belong to the terminal and not to one descriptor, so a second descriptor
        // sees what the open port has set. O_NOCTTY keeps the terminal from becoming the test
        // process's controlling one.
        const int fd = open(pty.Path().toLocal8Bit().constData(), O_RDONLY | O_NOCTTY);
        termios2 t{};
        ASSERT_EQ(ioctl(fd, TCGETS2, &t), 0);
        close(fd);
        EXPECT_EQ(t.c_ospeed, 19200u);
        EXPECT_EQ(t.c_oflag & OPOST, 0u);
    }
    // Compared as hex so that a failure shows the control bytes readably.
    EXPECT_EQ(pty.Read().toHex(' '), bytes.toHex(' '));

    // The device path is taken as it is.
    OpenPrinterPort(pty.Path(), {})->Write("x");
    EXPECT_EQ(pty.Read(), QByteArray("x"));
}

TEST(PrinterPort, NetworkPrinterThroughAListener)
{
    TcpListener listener;
    {
        auto port = OpenPrinterPort(QStringLiteral("127.0.0.1:%1").arg(listener.Port()), {});
        port->Write("abc");
        port->Write("def");
    }
    EXPECT_EQ(listener.Received(), QByteArray("abcdef"));

    TcpListener second;
    OpenPrinterPort(QStringLiteral("TCP:localhost:%1").arg(second.Port()), {})->Write("z");
    EXPECT_EQ(second.Received(), QByteArray("z"));
}

TEST(PrinterPort, PortsThatCannotBeOpenedSayWhich)
{
    struct Caso { const char *port; const char *start; };
    // A port nobody listens on: the listener is closed again before the connection.
    int closedPort = 0;
    { TcpListener l; closedPort = l.Port(); OpenPrinterPort(QStringLiteral("127.0.0.1:%1").arg(closedPort), {}); }
    // Caso holds bare pointers, so this array has to live until the loop is over.
    const QByteArray refused = "127.0.0.1:" + QByteArray::number(closedPort);
    // The expected texts are beginnings. The refused address stops at the colon because the port
    // number differs between runs, and a name of blanks counts as no name.
    for (const Caso &c : {Caso{"COM0", "Não foi possível abrir a porta COM0: porta inexistente."},
                          Caso{"/dev/nao-existe", "Não foi possível abrir a porta /dev/nao-existe: "},
                          Caso{"/nao/existe/cupom.prn", "Não foi possível abrir a porta /nao/existe/cupom.prn: "},
                          Caso{refused.constData(), "Não foi possível abrir a porta 127.0.0.1:"},
                          Caso{"RAW:Nao Instalada", "Impressora \"Nao Instalada\" não encontrada."},
                          Caso{"  ", "Porta da impressora não informada."}}) {
        SCOPED_TRACE(c.port);
        // A port that opens after all yields "(no error)", which matches none of the beginnings.
        EXPECT_TRUE(ErrorOf([&] { OpenPrinterPort(QString::fromUtf8(c.port), {}); }).startsWith(QString::fromUtf8(c.start)))
            << ErrorOf([&] { OpenPrinterPort(QString::fromUtf8(c.port), {}); }).toStdString();
    }
}

TEST(PrinterPort, RawSpoolerPortSendsOneJobAtFlush)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raw.prn"));
    RegisterFilePrinter(QStringLiteral("Cupom Raw"), path);
    auto port = OpenPrinterPort(QStringLiteral("RAW:Cupom Raw"), {});
    port->Write("ab");
    port->Write("cd");
    EXPECT_FALSE(QFile::exists(path));
    port->Flush();
    EXPECT_EQ(readFile(path), QByteArray("abcd"));
    // Text written after a flush starts a further job, whose output is added behind "abcd" in the
    // same file.
    port->Write("e");
    port.reset();  // what was left goes out when the port closes
    EXPECT_EQ(readFile(path), QByteArray("abcde"));
    UnregisterFilePrinter(QStringLiteral("Cupom Raw"));
}
