/*
 * Checks which destination names OpenMatrixDestination takes and where the bytes written to its
 * port end up: a new file in a folder, a character device, a spooler job or a TCP connection. The
 * fixture gives each test a temporary home and working directory, so that relative names stay
 * inside them. Refusals are compared by the message that ErrorOf brings back.
 */
#include "PortTesting.h"
#include "ReportTesting.h"

#include "platform/print/MatrixDestination.h"
#include "platform/print/Spooler.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
// Empty as well when the file cannot be opened, so a missing file and an empty one look alike
// here.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList filesIn(const QString &folder) { return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name); }

// The environment and the working directory belong to the whole process, so both are put back
// after each test.
class MatrixDestinationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fHome = qgetenv("NERP_HOME");
        qputenv("NERP_HOME", fDir.path().toLocal8Bit());
        fCwd = QDir::currentPath();
        // Two levels, so that a file wrongly created for "../x" would land in "cwd", where a test
        // can look for it.
        QDir(fDir.path()).mkpath("cwd/sub");
        QDir::setCurrent(fDir.filePath("cwd/sub"));
    }
    void TearDown() override
    {
        // Leaves the temporary folder before the destructor of fDir removes it.
        QDir::setCurrent(fCwd);
        // Null means the variable was not set at all, which differs from set but empty.
        if (fHome.isNull()) qunsetenv("NERP_HOME");
        else qputenv("NERP_HOME", fHome);
    }
    QTemporaryDir fDir;
    QByteArray fHome;
    QString fCwd;
};
}

TEST_F(MatrixDestinationTest, PastaWritesEachPrintToANewFileInTheConfiguredFolder)
{
    ASSERT_TRUE(QDir(fDir.path()).mkpath("Spool"));
    QFile old(fDir.filePath("Spool/antigo.prn"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("antigo");
    old.close();
    MatrixDestinationSettings s;
    s.spoolFolder = "Spool";  // beside the executable
    // The port ends with each pass, which makes two prints of the two texts. The small letters in
    // "pasta" are accepted like the capitals further down.
    for (const char *text : {"primeira\r\n", "segunda\r\n"}) {
        auto port = OpenMatrixDestination("pasta", s);
        port->Write(text);
    }
    const QStringList files = filesIn(fDir.filePath("Spool"));
    // The old file, which must stay as it was, and one for each print.
    ASSERT_EQ(files.size(), 3) << files.join(' ').toStdString();
    EXPECT_EQ(readFile(fDir.filePath("Spool/antigo.prn")), "antigo");
    QByteArrayList written;
    for (const QString &f : files)
        if (f.startsWith("matricial-")) written << readFile(fDir.filePath("Spool/" + f));
    // The order of the file names is not relied on, so the contents are sorted before they are
    // compared.
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, QByteArrayList({"primeira\r\n", "segunda\r\n"}));

    // With no folder configured the message names the setting to fill in.
    EXPECT_TRUE(ErrorOf([] { OpenMatrixDestination("PASTA", {}); }).contains("ImpressaoMatricial/pastaSpool"));
    s.spoolFolder = fDir.filePath("nao-existe");
    EXPECT_TRUE(ErrorOf([&] { OpenMatrixDestination("PASTA", s); }).startsWith("Não foi possível abrir a porta " + s.spoolFolder));
}

TEST_F(MatrixDestinationTest, LocalPortNamesGoToTheMachinesDevice)
{
    PseudoTerminal pty;
    MatrixDestinationSettings s;
    // Only the exact text "LPT1" is mapped, so the test passes only if blanks and letter case are
    // normalized before the lookup.
    s.deviceFor = [&](const QString &port) { return port == "LPT1" ? pty.Path() : QString(); };
    {
        auto port = OpenMatrixDestination(" lpt1 ", s);
        EXPECT_EQ(port->Name(), "LPT1");
        port->Write("\x1bG ORCAMENTO\r\n\x0c");
    }
    EXPECT_EQ(pty.Read(), QByteArray("\x1bG ORCAMENTO\r\n\x0c"));

    // A device named as it is.
    PseudoTerminal other;
    ASSERT_TRUE(other.Path().startsWith("/dev/pts/"));
    EXPECT_TRUE(ErrorOf([&] { OpenMatrixDestination(other.Path(), s); }).contains("não aceito"));  // not a printer's name

    // A mapping to something that is not a character device is refused and left untouched.
    const QString file = fDir.filePath("arquivo.prn");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("conteudo");
    f.close();
    // Any port name now leads to a regular file, which must not be opened for writing and
    // overwritten.
    s.deviceFor = [&](const QString &) { return file; };
    EXPECT_EQ(ErrorOf([&] { OpenMatrixDestination("COM2", s); }),
              "Não foi possível abrir a porta COM2: " + file + " não é um dispositivo de impressora.");
    EXPECT_EQ(readFile(file), "conteudo");
}

TEST_F(MatrixDestinationTest, ARawJobGoesToTheSpoolersPrinterOnceAPrint)
{
    const QString path = fDir.filePath("matricial.prn");
    RegisterFilePrinter("Matricial Arquivo", path);
    for (const char *destination : {"RAW:Matricial Arquivo", "\\\\localhost\\Matricial Arquivo"}) {
        SCOPED_TRACE(destination);
        // Raw jobs are appended to a file printer's file, so the first destination's bytes would
        // show up in the second's check.
        QFile::remove(path);
        auto port = OpenMatrixDestination(destination, {});
        port->Write("linha 1\r\n");
        port->Write("linha 2\r\n");
        // Both writes are held back until the port is destroyed, and then go out as one job.
        EXPECT_FALSE(QFile::exists(path));
        port.reset();
        EXPECT_EQ(readFile(path), "linha 1\r\nlinha 2\r\n");
    }
    EXPECT_EQ(ErrorOf([] { OpenMatrixDestination("RAW:Outra", {}); }), "Impressora \"Outra\" não encontrada.");
    UnregisterFilePrinter("Matricial Arquivo");

    TcpListener listener;
    // The temporary port is destroyed at the end of this statement, before the listener is asked
    // what it received.
    OpenMatrixDestination(QStringLiteral("TCP:127.0.0.1:%1").arg(listener.Port()), {})->Write("rede");
    EXPECT_EQ(listener.Received(), "rede");
}

TEST_F(MatrixDestinationTest, AnythingElseIsRefusedAndNothingIsCreated)
{
    // The file may be there already on the machine, so the test asks only that its existence does
    // not change.
    const QString tmp = "/tmp/x";
    const bool tmpExisted = QFile::exists(tmp);
    // Near misses stand beside plain paths: port numbers out of range, TCP ports outside 1 to
    // 65535, a device path that climbs out through "..", and empty printer names.
    for (const char *text : {"/tmp/x", "../x", "C:\\x", "/dev/sda", "/dev/lp0/../sda", "/dev/null", "x", "COM0", "COM11",
                             "LPT4", "USB2", "127.0.0.1:9100", "TCP:127.0.0.1:0", "TCP:host:99999", "RAW:", "\\\\host\\",
                             "\\\\host\\fila\\x", "\\\\..\\fila", "PASTA/x", ""}) {
        SCOPED_TRACE(text);
        const QString error = ErrorOf([&] { OpenMatrixDestination(QString::fromUtf8(text), {}); });
        EXPECT_TRUE(error.startsWith(QStringLiteral("Destino da impressora matricial não aceito: \"%1\".").arg(QString::fromUtf8(text))))
            << error.toStdString();
    }
    EXPECT_EQ(QFile::exists(tmp), tmpExisted);
    EXPECT_TRUE(filesIn(fDir.filePath("cwd/sub")).isEmpty());
    EXPECT_TRUE(filesIn(fDir.filePath("cwd")).isEmpty());
}

TEST_F(MatrixDestinationTest, AMissingDeviceShowsItsError)
{
    MatrixDestinationSettings s;
    s.deviceFor = [&](const QString &) { return fDir.filePath("nao-existe"); };
    EXPECT_EQ(ErrorOf([&] { OpenMatrixDestination("LPT3", s); }), "Não foi possível abrir a porta LPT3: No such file or directory");
    // Opening a missing device must not create a regular file in its place.
    EXPECT_FALSE(QFile::exists(fDir.filePath("nao-existe")));
    struct stat st {};
    // Runs only on a machine without this device, since the expected message depends on its
    // absence.
    if (stat("/dev/ttyUSB9", &st) != 0) {
        EXPECT_EQ(ErrorOf([] { OpenMatrixDestination("/dev/ttyUSB9", {}); }),
                  "Não foi possível abrir a porta /dev/ttyUSB9: No such file or directory");
    }
}
