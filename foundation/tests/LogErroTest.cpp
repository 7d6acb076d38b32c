/*
 * Checks the error log as it lands on disk and the warning box that can go with it. The fixture
 * points the program's home at a temporary folder, freezes the clock and sets the title, so file
 * names and line times are known in advance. Each test then calls GravarLogErro and reads the file
 * back as raw bytes, looks at the folder's permissions or inspects the scripted dialog.
 */
#include "foundation/LogErro.h"

#include "foundation/MsgBox.h"
#include "platform/dialogs/DialogService.h"
#include "platform/os/Clock.h"
#include "platform/values/Exception.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstdlib>

namespace {

// Holds the home folder, which is removed with the fixture, and sets up state that belongs to the
// whole process: an environment variable, the title and the clock.
class GravarLogErroTest : public ::testing::Test {
protected:
    QTemporaryDir home;

    void SetUp() override
    {
        // Must be set before the first write, so that the log goes to the temporary folder and not
        // to a real one.
        setenv("NERP_HOME", home.path().toLocal8Bit().constData(), 1);
        // The title the shell sets, not the program's internal name.
        QCoreApplication::setApplicationName(QStringLiteral("NERP"));
        SetApplicationTitle(QStringLiteral("Pedidos"));
        Em(2024, 3, 2, 9, 5, 7);
    }
    void TearDown() override
    {
        // The clock, the variable and the title outlive the test; left as they are, later tests
        // would run with a frozen time and a home that no longer exists.
        Clock::Reset();
        unsetenv("NERP_HOME");
        SetApplicationTitle(QString());
    }

    static void Em(int ano, int mes, int dia, int h, int m, int s)
    {
        Clock::SetFixed(QDateTime(QDate(ano, mes, dia), QTime(h, m, s)));
    }
    QByteArray Conteudo(const char *nome) const
    {
        QFile f(home.filePath(QStringLiteral("Log/") + QString::fromUtf8(nome)));
        // A file that cannot be opened reads as "(ausente)", so a missing log does not pass for an
        // empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ausente)");
    }
};

}  // namespace

TEST_F(GravarLogErroTest, AppendsToTheDaysFileAndStartsANewOneEachDay)
{
    GravarLogErro(QStringLiteral("TfmdVendas.Salvo: falhou"), false);
    Em(2024, 3, 2, 23, 59, 59);
    GravarLogErro(QStringLiteral("Ação € “x”"), false);
    // The file is in the Windows Latin code page, one byte per character: ç is E7, ã is E3, the
    // euro sign is 80 and the curly quotes are 93 and 94. UTF-8 would take two or three bytes for
    // each.
    EXPECT_EQ(Conteudo("ErrosPedidos 2024_03_02.txt"),
              QByteArray("09:05:07  TfmdVendas.Salvo: falhou\r\n23:59:59  A\xE7\xE3o \x80 \x93x\x94\r\n"));

    // Two seconds after the last line the date has changed, which is enough for a new file.
    Em(2024, 3, 3, 0, 0, 1);
    GravarLogErro(QStringLiteral("dia novo"), false);
    EXPECT_EQ(Conteudo("ErrosPedidos 2024_03_03.txt"), QByteArray("00:00:01  dia novo\r\n"));
    EXPECT_EQ(QDir(home.filePath(QStringLiteral("Log"))).entryList(QDir::Files).size(), 2);
}

// Server texts and customer values land here: the folder and the file are the owner's alone,
// also when an earlier version left them readable by others.
TEST_F(GravarLogErroTest, TheLogAndItsFolderAreReadableByTheOwnerOnly)
{
    const QString pasta = home.filePath(QStringLiteral("Log"));
    const QString arquivo = home.filePath(QStringLiteral("Log/ErrosPedidos 2024_03_02.txt"));
    GravarLogErro(QStringLiteral("primeira"), false);
    const auto dono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // Qt also reports the current user's rights as separate flags; masking with dono and outros
    // keeps them out of the comparison.
    const auto outros = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                        QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ(QFile::permissions(arquivo) & (dono | outros), dono);
    // The folder needs the execute right as well, or its owner could not enter it.
    EXPECT_EQ(QFile::permissions(pasta) & (dono | QFileDevice::ExeOwner | outros), dono | QFileDevice::ExeOwner);

    // Opens both up by hand, so the second write has to tighten what already exists and not just
    // create it properly.
    QFile::setPermissions(arquivo, dono | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    QFile::setPermissions(pasta, dono | QFileDevice::ExeOwner | QFileDevice::ReadOther | QFileDevice::ExeOther);
    GravarLogErro(QStringLiteral("segunda"), false);
    EXPECT_EQ(QFile::permissions(arquivo) & (dono | outros), dono);
    EXPECT_EQ(QFile::permissions(pasta) & outros, QFileDevice::Permissions());
}

TEST_F(GravarLogErroTest, EveryLineEndsWithCrLf)
{
    QDir().mkpath(home.filePath(QStringLiteral("Log")));
    QFile antigo(home.filePath(QStringLiteral("Log/ErrosPedidos 2024_03_02.txt")));
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    // The last line has no line end; the next entry must first close it, or the two would run
    // together.
    antigo.write("08:00:00  sem fim de linha");
    antigo.close();

    // A lone CR, a lone LF and a CRLF pair each count as one break, so the pair must not turn into
    // two.
    GravarLogErro(QStringLiteral("linha 1\rlinha 2\nlinha 3\r\nfim"), false);
    EXPECT_EQ(Conteudo("ErrosPedidos 2024_03_02.txt"),
              QByteArray("08:00:00  sem fim de linha\r\n09:05:07  linha 1\r\nlinha 2\r\nlinha 3\r\nfim\r\n"));
}

TEST_F(GravarLogErroTest, ShowsTheTextWithALineBreakAfterEachColon)
{
    ScopedScriptedDialogs dialogs;
    dialogs.QueueAnswer(mrOk);
    GravarLogErro(QStringLiteral("TfmdVendas.Salvo: Estoque: produto sem saldo"), true);
    ASSERT_EQ(dialogs.shownMessages.size(), 1);
    const MessageRequest &box = dialogs.shownMessages.first();
    // The break goes after the blank that follows the colon, and the blank stays.
    EXPECT_EQ(box.text, QStringLiteral("TfmdVendas.Salvo: \rEstoque: \rproduto sem saldo"));
    EXPECT_EQ(box.caption, QStringLiteral("Pedidos"));
    EXPECT_EQ(box.kind, DialogKind::Warning);
    EXPECT_EQ(box.buttons, QList<int>{mrOk});
    // The log keeps the text as given.
    EXPECT_EQ(Conteudo("ErrosPedidos 2024_03_02.txt"),
              QByteArray("09:05:07  TfmdVendas.Salvo: Estoque: produto sem saldo\r\n"));
}

TEST_F(GravarLogErroTest, AFailedWriteStillShowsTheBoxAndThenFails)
{
    QFile bloqueio(home.filePath(QStringLiteral("Log")));  // a file where the folder should be
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();

    ScopedScriptedDialogs dialogs;
    dialogs.QueueAnswer(mrOk);
    // The box comes before the exception: the user sees the error even though it could not be
    // logged, and the caller still learns of the failure.
    EXPECT_THROW(GravarLogErro(QStringLiteral("x: y"), true), Exception);
    EXPECT_EQ(dialogs.shownMessages.size(), 1);
    EXPECT_THROW(GravarLogErro(QStringLiteral("sem aviso"), false), Exception);
}
