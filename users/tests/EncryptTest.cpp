/*
 * Pins down the reversible scrambler and the MD5 helper. Fixed vectors hold the exact output,
 * round trips show that Decrypt undoes Encrypt for the same key, and further tests look at
 * EncryptStream and the block coding by themselves. The block coding turns three bytes into four
 * characters of a 64-character alphabet, which explains the lengths expected here.
 */
#include "users/Encrypt.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {
QByteArray bytes(const char *text) { return QByteArray(text); }
}

TEST(Scrambler, PinnedVectorsOfTheSystemConstants)
{
    // Stored row keys depend on these values: a change here makes every existing key unreadable.
    struct Case { QByteArray text; quint16 key; const char *scrambled; };
    // Keys 0 and 0xFFFF are the two ends of the 16-bit range. The last text is "ação" in
    // single-byte form, and the Unicode test below expects the same result for it.
    for (const Case &c : {Case{bytes("Suporte"), 0x4E52, "J6ur3H_4Us"},
                          Case{bytes("1Suporte"), 0x4E52, "9Pq9-bQTBWr"},
                          Case{bytes("1Acesso1"), 0x4E52, "9UfjkNWJK8d"},
                          Case{bytes("a"), 0, "iW"},
                          Case{bytes("abcdef"), 0xFFFF, "ONCH7_EO"},
                          Case{QByteArray("a\xe7\xe3o"), 1234, "40B2Rs"}}) {
        SCOPED_TRACE(c.text.constData());
        EXPECT_EQ(Encrypt(c.text, c.key), QByteArray(c.scrambled));
        EXPECT_EQ(Decrypt(QByteArray(c.scrambled), c.key), c.text);
    }
}

TEST(Scrambler, EmptyTextStaysEmpty)
{
    EXPECT_TRUE(Encrypt(QByteArray(), 0x4E52).isEmpty());
    EXPECT_TRUE(Decrypt(QByteArray(), 0x4E52).isEmpty());
}

TEST(Scrambler, RoundTripsEveryByteWithAnyKey)
{
    // A fixed seed gives the same texts and keys on each run, so a failure can be repeated.
    QRandomGenerator random(20240302);
    for (int round = 0; round < 500; ++round) {
        const quint16 key = static_cast<quint16>(random.bounded(65536));
        QByteArray text(random.bounded(40), '\0');
        for (char &b : text) b = static_cast<char>(random.bounded(256));
        // Shown in hex because the random text may hold zero bytes and unprintable ones.
        SCOPED_TRACE(text.toHex().constData());
        const QByteArray scrambled = Encrypt(text, key);
        EXPECT_EQ(Decrypt(scrambled, key), text);
    }
    QByteArray all(256, '\0');
    for (int i = 0; i < 256; ++i) all[i] = static_cast<char>(i);
    EXPECT_EQ(Decrypt(Encrypt(all, 0x4E52), 0x4E52), all);
}

TEST(Scrambler, LengthFollowsTheGroupsOfThreeBytes)
{
    // A group of three bytes gives 4 characters, a rest of one byte 2 and a rest of two bytes 3;
    // four bytes are 3 + 1, so 4 + 2 = 6.
    const int expected[] = {2, 3, 4, 6, 7, 8};
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Encrypt(QByteArray(n, 'x'), 7).size(), expected[n - 1]);
    }
}

TEST(Scrambler, OutputUsesOnlyTheAlphabet)
{
    const QByteArray alphabet("sWNdHD7E8rul6oeaGP5qRZI_xUz-MJOLjif3n4hgYF2AkyCwv01QTVBKmXbtSpc9");
    for (const char c : Encrypt(QByteArray("'\\\"; drop table x --\xff\x00", 19), 0x4E52)) EXPECT_TRUE(alphabet.contains(c));
}

TEST(Scrambler, KeyAndEveryEarlierByteShapeTheOutput)
{
    EXPECT_NE(Encrypt(bytes("senha123"), 1), Encrypt(bytes("senha123"), 2));
    const QByteArray a = EncryptStream(bytes("abcdefgh"), 0x4E52);
    const QByteArray b = EncryptStream(bytes("abcXefgh"), 0x4E52);
    // The texts differ only at index 3, so the first three bytes agree; the later letters are
    // equal again, yet their output must differ because the changed byte feeds into what follows.
    EXPECT_EQ(a.left(3), b.left(3));
    for (int i = 3; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(a[i], b[i]);
    }
}

TEST(Scrambler, BlockPacking)
{
    // Each character carries six bits: one zero byte needs two characters, both the alphabet's
    // first, "s", while 24 set bits give its last, "9", four times.
    EXPECT_EQ(EncodeBlock64(QByteArray(1, '\0')), QByteArray("ss"));
    EXPECT_EQ(EncodeBlock64(QByteArray(3, '\xff')), QByteArray("9999"));
    EXPECT_EQ(DecodeBlock64(QByteArray("9999")), QByteArray(3, '\xff'));
    EXPECT_TRUE(DecodeBlock64(QByteArray("9")).isEmpty());  // a lone character carries no byte
    EXPECT_EQ(DecodeText64(EncodeText64(bytes("abcde"))), bytes("abcde"));
}

TEST(Scrambler, UnicodeTextGoesThroughTheWorkstationCodePage)
{
    EXPECT_EQ(EncryptText(QStringLiteral("ação"), 1234), QStringLiteral("40B2Rs"));
    // In Windows-1252 the euro sign is the byte 0x80. The expected literal is split before the 5,
    // which would otherwise be read as part of the hex escape.
    EXPECT_EQ(Decrypt(EncryptText(QStringLiteral("Ação €5"), 0x4E52).toLatin1(), 0x4E52), QByteArray("A\xe7\xe3o \x80" "5"));
    // Characters the code page lacks become question marks before scrambling, so they can't be
    // recovered afterwards.
    EXPECT_EQ(EncryptText(QStringLiteral("日本"), 0x4E52), EncryptText(QStringLiteral("??"), 0x4E52));
}

TEST(Md5Text, Rfc1321Vectors)
{
    struct Case { const char *text, *digest; };
    for (const Case &c : {Case{"", "d41d8cd98f00b204e9800998ecf8427e"}, Case{"a", "0cc175b9c0f1b6a831c399e269772661"},
                          Case{"abc", "900150983cd24fb0d6963f7d28e17f72"},
                          Case{"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
                          Case{"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
                               "57edf4a22be3c955ac49da2e2107b67a"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MD5Text(QString::fromLatin1(c.text)), QString::fromLatin1(c.digest));
    }
}
