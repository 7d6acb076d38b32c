/*
 * Checks the scrambling of settings text, a shift of each character within a numbered alphabet
 * that depends on a key and on the character's position. GerarChaveConfig makes the key from a
 * name, and Descriptografar needs the same key and alphabet that Criptografar used. CabeNoAlfabeto
 * lets a caller ask beforehand whether a text would be refused.
 */
#include "foundation/CifraConfig.h"

#include "foundation/Exceptions.h"

#include <QSet>
#include <gtest/gtest.h>

TEST(CifraConfig, TheAlphabetsHaveTheirFixedLengthsAndDistinctCharacters)
{
    struct Caso { int alfabeto; qsizetype tamanho; };
    for (const Caso &c : {Caso{2, 63}, Caso{3, 67}, Caso{4, 144}, Caso{5, 88}, Caso{6, 88}, Caso{7, 88}, Caso{8, 88}}) {
        SCOPED_TRACE(c.alfabeto);
        const QString &a = AlfabetoConfig(c.alfabeto);
        EXPECT_EQ(a.size(), c.tamanho);
        // The set drops duplicates, so equal sizes prove that no character repeats; a repeated one
        // would have two positions and could not be unscrambled reliably.
        EXPECT_EQ(QSet<QChar>(a.begin(), a.end()).size(), c.tamanho);
    }
    // 1 and 9 lie just outside the valid numbers 2 to 8.
    EXPECT_THROW(AlfabetoConfig(1), EParamError);
    EXPECT_THROW(AlfabetoConfig(9), EParamError);
}

// Pins the build's alphabets and divisor: files written by earlier builds must stay readable.
TEST(CifraConfig, TestVectorOfTheBuild)
{
    const int chave = GerarChaveConfig(QStringLiteral("NERP"));
    EXPECT_EQ(chave, 62);
    EXPECT_EQ(Criptografar(QStringLiteral("nerp_demo"), chave, acGeral), QStringLiteral("fesosnMn4"));
    EXPECT_EQ(Criptografar(QStringLiteral("127.0.0.1"), chave, acEndereco), QStringLiteral("Dd0BS.qh3"));
    EXPECT_EQ(Criptografar(QStringLiteral("3306"), chave, acGeral), QStringLiteral("73mv"));
}

TEST(CifraConfig, UnscramblingGivesEveryTextBackAndPositionMatters)
{
    for (int alfabeto = 2; alfabeto <= 8; ++alfabeto) {
        const QString &a = AlfabetoConfig(alfabeto);
        // 200 exceeds the longest alphabet, 144 characters, and -5 shifts the other way; both must
        // still land inside the alphabet.
        for (int chave : {0, 1, 17, 200, -5}) {
            SCOPED_TRACE(QStringLiteral("alfabeto %1 chave %2").arg(alfabeto).arg(chave).toStdString());
            const QString texto = a + a;  // longer than the alphabet: the shift wraps more than once
            const QString cifrado = Criptografar(texto, chave, alfabeto);
            EXPECT_EQ(cifrado.size(), texto.size());
            EXPECT_EQ(Descriptografar(cifrado, chave, alfabeto), texto);
        }
    }
    const QString c = Criptografar(QStringLiteral("aaaa"), 7, acGeral);
    // Four equal letters give four different ones, which a shift by the key alone would not.
    EXPECT_EQ(QSet<QChar>(c.begin(), c.end()).size(), 4);
    EXPECT_EQ(Criptografar(QString(), 7, acGeral), QString());
}

TEST(CifraConfig, ACharacterOutsideTheAlphabetIsRefused)
{
    try {
        Criptografar(QStringLiteral("ab c"), 3, acGeral);
        FAIL() << "no error";
    } catch (const Exception &e) {
        // The message shows the refused character between parentheses, here the blank.
        EXPECT_EQ(e.Message(), QStringLiteral("Password Contem o caractere inválido ( )"));
    }
    EXPECT_THROW(Descriptografar(QStringLiteral("servidor@x"), 3, acEndereco), Exception);
    // Asked first, the same refusal comes without an error.
    EXPECT_FALSE(CabeNoAlfabeto(QStringLiteral("ab c"), acGeral));
    EXPECT_FALSE(CabeNoAlfabeto(QStringLiteral("senhaç"), acGeral));
    EXPECT_TRUE(CabeNoAlfabeto(QStringLiteral("Abc_123"), acGeral));
    EXPECT_TRUE(CabeNoAlfabeto(QString(), acGeral));
}

TEST(CifraConfig, TheKeyIgnoresTheLastCharacterAndForeignOnes)
{
    EXPECT_EQ(GerarChaveConfig(QString()), 0);
    // With its last character ignored, a single letter leaves nothing and gives the key of an
    // empty name.
    EXPECT_EQ(GerarChaveConfig(QStringLiteral("N")), 0);
    EXPECT_EQ(GerarChaveConfig(QStringLiteral("NERP")), GerarChaveConfig(QStringLiteral("NERX")));
    EXPECT_EQ(GerarChaveConfig(QStringLiteral("NE\u00FFRP")), GerarChaveConfig(QStringLiteral("NERP")));  // ÿ not in it
}
