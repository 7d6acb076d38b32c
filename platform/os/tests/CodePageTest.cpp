#include "platform/os/CodePage.h"

#include "platform/values/Exception.h"

#include <gtest/gtest.h>

TEST(EncodeCodePage, WindowsAnsiBytesAndQuestionMarksForTheRest)
{
    EXPECT_EQ(EncodeCodePage(QStringLiteral("Ação €5 “x”"), "CP1252"),
              QByteArray("A\xE7\xE3o \x80" "5 \x93x\x94"));
    // Outside the code page: one '?' per character, also for characters outside the BMP.
    EXPECT_EQ(EncodeCodePage(QStringLiteral("a\u0142b\U0001F600c"), "CP1252"), QByteArray("a?b?c"));
    EXPECT_EQ(EncodeCodePage(QStringLiteral("Não\r\n"), "CP850"), QByteArray("N\xC6o\r\n"));
    EXPECT_EQ(EncodeCodePage(QString(), "CP1252"), QByteArray());
    EXPECT_THROW(EncodeCodePage(QStringLiteral("x"), "NO-SUCH-CODEPAGE"), Exception);
}
