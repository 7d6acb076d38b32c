/*
 * Checks the version block reader on the test executable itself, which must hold exactly the two
 * values embedded by the build, and on small files made here with broken, cut or no blocks.
 */
#include "platform/os/VersionBlock.h"

#include "platform/os/AppPaths.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Each call replaces the same file, so a result must be read before the next call.
QString writeFile(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString name = dir.filePath(QStringLiteral("arquivo.bin"));
    QFile f(name);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    return name;
}
}  // namespace

TEST(ReadVersionBlock, ReadsTheBlockTheBuildEmbeddedInThisExecutable)
{
    const auto values = ReadVersionBlock(ExecutablePath());
    EXPECT_EQ(values.value(QStringLiteral("FileVersion")), QStringLiteral(NERP_PROJECT_VERSION));
    EXPECT_EQ(values.value(QStringLiteral("COD")), QStringLiteral("NERP"));
    EXPECT_EQ(values.size(), 2);
}

TEST(ReadVersionBlock, SkipsMalformedMarkersAndGivesNothingWithoutABlock)
{
    QTemporaryDir dir;
    const QByteArray marker = VersionBlockMarker();
    // The written \0 ends NERP and the literal's own NUL is the empty key that closes the block.
    // sizeof keeps both.
    static const char pairs[] = "FileVersion\0" "2.3.4.5\0" "COD\0" "NERP\0";  // + the literal's NUL
    const QByteArray good = marker + QByteArray(pairs, sizeof pairs);

    EXPECT_TRUE(ReadVersionBlock(writeFile(dir, QByteArray("no block here\0\0", 15))).isEmpty());
    EXPECT_TRUE(ReadVersionBlock(writeFile(dir, QByteArray())).isEmpty());
    EXPECT_TRUE(ReadVersionBlock(dir.filePath(QStringLiteral("missing"))).isEmpty());
    // A marker whose pairs never end is not a block; the well-formed one after it counts.
    EXPECT_TRUE(ReadVersionBlock(writeFile(dir, QByteArray("xx") + marker + "FileVersion")).isEmpty());
    // The 5000 bytes without a NUL make the first marker malformed, and the last marker has
    // nothing after it.
    const auto values = ReadVersionBlock(writeFile(dir, marker + QByteArray(5000, 'a') + good + marker));
    EXPECT_EQ(values.value(QStringLiteral("FileVersion")), QStringLiteral("2.3.4.5"));
    EXPECT_EQ(values.value(QStringLiteral("COD")), QStringLiteral("NERP"));
}
