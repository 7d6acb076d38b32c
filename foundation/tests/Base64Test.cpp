/*
 * Checks the Base64 functions in both directions, on whole values and on streams: padding, line
 * breaks, the starting position and the refusal of foreign characters.
 */
#include "foundation/Base64.h"

#include "platform/values/Exception.h"

#include <QBuffer>
#include <gtest/gtest.h>

TEST(Base64, EncodesByRfc4648)
{
    struct Caso { const char *bytes, *texto; };
    // One, two and three bytes cover the three endings: two padding signs, one and none.
    for (const Caso &k : {Caso{"", ""}, Caso{"f", "Zg=="}, Caso{"fo", "Zm8="}, Caso{"foo", "Zm9v"},
                          Caso{"foobar", "Zm9vYmFy"}}) {
        SCOPED_TRACE(k.bytes);
        EXPECT_EQ(StreamToBase64(QByteArray(k.bytes)), QString::fromLatin1(k.texto));
        EXPECT_EQ(Base64ToStream(QString::fromLatin1(k.texto)), QByteArray(k.bytes));
    }
}

TEST(Base64, BreaksLinesAfter76CharactersAndReadsThemBack)
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i) bytes += char(i);
    const QString texto = StreamToBase64(bytes);
    const QStringList linhas = texto.split(QStringLiteral("\r\n"));
    // 256 bytes make 86 groups of four characters, 344 in all: four lines of 76 and one of 40.
    ASSERT_EQ(linhas.size(), 5);  // 344 characters
    for (int i = 0; i < 4; ++i) EXPECT_EQ(linhas[i].size(), 76);
    EXPECT_EQ(linhas[4].size(), 40);
    EXPECT_EQ(Base64ToStream(texto), bytes);
    EXPECT_EQ(StreamToBase64(QByteArray(57, 'a')).size(), 76);  // exactly one line: no break at the end
}

TEST(Base64, StreamFormsWorkFromTheCurrentPosition)
{
    QBuffer entrada;
    entrada.setData("xxfoobar");
    entrada.open(QIODevice::ReadOnly);
    // Skips "xx", which must not appear in the encoded text.
    entrada.seek(2);
    QBuffer texto;
    texto.open(QIODevice::ReadWrite);
    Base64Encode(entrada, texto);
    EXPECT_EQ(texto.data(), QByteArray("Zm9vYmFy"));

    // Encoding left the position at the end, where decoding would find nothing.
    texto.seek(0);
    QBuffer saida;
    saida.open(QIODevice::WriteOnly);
    Base64Decode(texto, saida);
    EXPECT_EQ(saida.data(), QByteArray("foobar"));
}

TEST(Base64, TextThatIsNotBase64Fails)
{
    // An ASCII character outside the alphabet, then one outside ASCII: neither may be skipped
    // silently.
    EXPECT_THROW(Base64ToStream(QStringLiteral("Zm9v*YmFy")), EConvertError);
    EXPECT_THROW(Base64ToStream(QStringLiteral("Zm9vYmFyé")), EConvertError);
    QBuffer texto;
    texto.setData("@@@@");
    texto.open(QIODevice::ReadOnly);
    QBuffer saida;
    saida.open(QIODevice::WriteOnly);
    EXPECT_THROW(Base64Decode(texto, saida), EConvertError);
}
