/*
 * Tests reading version data out of an executable file and ordering two dotted version texts. The
 * reading tests use the running program itself, then a file without a version block and a path
 * that does not exist, both of which give an empty text. The comparison answers 0 for equal, 1
 * when the first is newer and 2 otherwise, and throws on a part it has to read as a number and
 * cannot.
 */
#include "foundation/Versao.h"

#include "platform/os/AppPaths.h"
#include "platform/values/Exception.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// This test program embeds the version block as the station does.
TEST(GetInfoVersao, ReadsTheVersionBlockOfTheExecutableFile)
{
    EXPECT_EQ(GetVersaoArquivo(ExecutablePath()), QStringLiteral(NERP_PROJECT_VERSION));
    EXPECT_EQ(GetCodigoSistema(ExecutablePath()), QStringLiteral("NERP"));
    EXPECT_EQ(GetInfoVersao(QStringLiteral("CompanyName"), ExecutablePath()), QString());
    // Three dots make four parts, as many as CompararVersao looks at.
    EXPECT_EQ(QString::fromLatin1(NERP_PROJECT_VERSION).count(QLatin1Char('.')), 3);

    QTemporaryDir dir;
    const QString semBloco = dir.filePath(QStringLiteral("semversao.bin"));
    QFile f(semBloco);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The length is given because the text holds zero bytes: 12 for the name with its terminator
    // and 8 for the value. The words alone, outside a real block, must not be taken for a version.
    f.write("FileVersion\0" "9.9.9.9\0", 20);
    // Closing flushes the buffered bytes before the file is read by its path.
    f.close();
    EXPECT_EQ(GetVersaoArquivo(semBloco), QString());
    EXPECT_EQ(GetCodigoSistema(dir.filePath(QStringLiteral("inexistente.exe"))), QString());
}

TEST(CompararVersao, ComparesDottedPartsAsIntegers)
{
    struct Caso { const char *a, *b; int esperado; };
    const Caso casos[] = {
        {"3.10.10.927", "3.10.10.927", 0},
        {"3.10.10.927", "3.10.9.1000", 1},  // 10 > 9 as numbers
        {"3.10.9.1000", "3.10.10.927", 2},
        {"3.2", "3.10", 2},
        {"1.01", "1.1", 2},                 // leading zeros only: 2 both ways
        {"1.1", "1.01", 2},
        {"10.11.6.0", "5.5.0.0", 1},
        {"1.2.3.4.5", "1.2.3.4.6", 0},      // a fifth part is ignored
        {"1.0", "1.1.x", 2},                // the first difference decides before the bad part
        {"", "", 0},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.a) + " x " + k.b);
        EXPECT_EQ(CompararVersao(QString::fromLatin1(k.a), QString::fromLatin1(k.b)), k.esperado);
    }
}

TEST(CompararVersao, PartsThatAreNotIntegersFail)
{
    EXPECT_THROW(CompararVersao(QStringLiteral("1.a"), QStringLiteral("1.b")), EConvertError);
    EXPECT_THROW(CompararVersao(QStringLiteral("1.0"), QStringLiteral("1.0.0")), EConvertError);  // "" against "0"
    // Two empty texts compare as equal, but an empty one against a real version has no number to
    // offer.
    EXPECT_THROW(CompararVersao(QStringLiteral("5.5.0.0"), QString()), EConvertError);
}
