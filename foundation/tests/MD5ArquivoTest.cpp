/*
 * Compares the MD5 of small files, an empty one included, with known digests in capital
 * hexadecimal.
 */
#include "foundation/MD5Arquivo.h"

#include "platform/values/Exception.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(MD5Arquivo, DigestsTheFilesBytesInCapitals)
{
    QTemporaryDir dir;
    struct Caso { const char *conteudo, *md5; };
    for (const Caso &k : {Caso{"", "D41D8CD98F00B204E9800998ECF8427E"}, Caso{"abc", "900150983CD24FB0D6963F7D28E17F72"}}) {
        SCOPED_TRACE(k.conteudo);
        const QString nome = dir.filePath(QStringLiteral("arquivo"));
        QFile f(nome);
        // Both cases reuse one file name, so the old content is cut off first.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(k.conteudo);
        f.close();
        EXPECT_EQ(MD5Arquivo(nome), QString::fromLatin1(k.md5));
    }
    // A missing file raises an exception; it does not give the digest of empty content.
    EXPECT_THROW(MD5Arquivo(dir.filePath(QStringLiteral("inexistente"))), Exception);
}
