/*
 * Checks the text helpers: random text, MD5, digit filtering, padding, removal of masks and
 * accents, line wrapping and URL encoding. Each function is called directly with literal input,
 * and the tests need no fixture or order. Random output is judged by its properties, such as
 * alphabet, length and difference between calls, and the rest by exact results.
 */
#include "foundation/TextUtils.h"

#include "foundation/Exceptions.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>
#include <set>

TEST(GerarTextoAleatorio, DrawsOnlyFromTheAlphabetOfTheKind)
{
    struct Caso { int tipo; bool digitos, letras; };
    // Kind 0 mixes digits and letters, 1 gives letters only and 2 digits only.
    for (const Caso &c : {Caso{0, true, true}, Caso{1, false, true}, Caso{2, true, false}}) {
        SCOPED_TRACE(c.tipo);
        // The length makes the "was seen" checks dependable: with 62 equally likely characters,
        // 2000 draws without one digit are practically impossible.
        const QString texto = GerarTextoAleatorio(2000, c.tipo);
        ASSERT_EQ(texto.size(), 2000);
        bool viuDigito = false, viuMinuscula = false, viuMaiuscula = false;
        for (QChar ch : texto) {
            const ushort u = ch.unicode();
            ASSERT_TRUE((u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z')) << u;
            viuDigito |= u >= '0' && u <= '9';
            viuMinuscula |= u >= 'a' && u <= 'z';
            viuMaiuscula |= u >= 'A' && u <= 'Z';
        }
        EXPECT_EQ(viuDigito, c.digitos);
        EXPECT_EQ(viuMinuscula, c.letras);
        EXPECT_EQ(viuMaiuscula, c.letras);
    }
}

// Calls close together must not repeat themselves (a generator reseeded from the clock would).
TEST(GerarTextoAleatorio, CallsInQuickSuccessionDiffer)
{
    std::set<QString> vistos;
    // A set drops duplicates, so 50 entries mean that no two of the 50 texts were equal.
    for (int i = 0; i < 50; ++i) vistos.insert(GerarTextoAleatorio(16, 0));
    EXPECT_EQ(vistos.size(), 50u);
}

TEST(GerarTextoAleatorio, RejectsAnEmptyLengthOrAnUnknownKind)
{
    EXPECT_THROW(GerarTextoAleatorio(0, 0), EParamError);
    // Valid kinds run from 0 to 2; 3 and -1 lie just outside on either side.
    EXPECT_THROW(GerarTextoAleatorio(5, 3), EParamError);
    EXPECT_THROW(GerarTextoAleatorio(5, -1), EParamError);
}

TEST(GerarMD5, DigestOfTheUtf8Bytes)
{
    // Empty input is hashed like any other and gives the digest of zero bytes, not an empty
    // result.
    EXPECT_EQ(GerarMD5(QString()), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
    EXPECT_EQ(GerarMD5(QStringLiteral("abc")), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
    // "ç" is two bytes in UTF-8 (c3 a7), not one byte of a code page.
    EXPECT_EQ(GerarMD5(QStringLiteral("ç")), QStringLiteral("a151296c076e83387520ddab205d9fa1"));
}

TEST(StringListToArray, KeepsTheOrder)
{
    // The empty last line must survive as an element of its own.
    const auto linhas = StringListToArray({QStringLiteral("b"), QStringLiteral("a"), QString()});
    EXPECT_EQ(linhas, (std::vector<QString>{QStringLiteral("b"), QStringLiteral("a"), QString()}));
}

TEST(SomenteNumeros, KeepsDigitsAndTheAllowedCharactersThenTrims)
{
    EXPECT_EQ(SomenteNumeros(QStringLiteral("CPF: 123.456.789-09")), QStringLiteral("12345678909"));
    EXPECT_EQ(SomenteNumeros(QStringLiteral("R$ 1.234,56"), QStringLiteral(",")), QStringLiteral("1234,56"));
    // Trimming comes last: filtering leaves " 1 2 " with the allowed blanks, and the trim then
    // takes the outer ones but not the inner one.
    EXPECT_EQ(SomenteNumeros(QStringLiteral(" a1 2b "), QStringLiteral(" ")), QStringLiteral("1 2"));
    EXPECT_EQ(SomenteNumeros(QStringLiteral("١٢")), QString());  // only the ASCII digits count
}

// Centralizar halves the missing width and rounds down. For "ab" in 7 that is 5 / 2 = 2 on each
// side, so the result has 6 characters; "abcdef" in 7 gets 1 / 2 = 0 and stays as it is. With
// false only the left half is added.
TEST(Preencher, RepeatsTheWholeFillAndNeverCuts)
{
    struct Caso { const char *regra; QString resultado, esperado; };
    const QString sete = QStringLiteral("7");
    // The missing length is the number of times the whole fill is repeated, not a final width. "7"
    // to length 3 lacks 2, so "ab" is added twice and "abab7" ends up with 5 characters.
    for (const Caso &c : {
             Caso{"esquerda com zeros", PreencherEsquerda(sete, QStringLiteral("0"), 3), QStringLiteral("007")},
             Caso{"já no tamanho", PreencherEsquerda(QStringLiteral("1234"), QStringLiteral("0"), 3), QStringLiteral("1234")},
             Caso{"direita", PreencherDireita(sete, QStringLiteral("."), 4), QStringLiteral("7...")},
             Caso{"direita maior que o tamanho", PreencherDireita(QStringLiteral("abcd"), QStringLiteral("."), 2), QStringLiteral("abcd")},
             Caso{"preenchimento de dois caracteres", PreencherEsquerda(sete, QStringLiteral("ab"), 3), QStringLiteral("abab7")},
             Caso{"centralizar dos dois lados", Centralizar(QStringLiteral("ab"), QStringLiteral("*"), 7, true), QStringLiteral("**ab**")},
             Caso{"centralizar só à esquerda", Centralizar(QStringLiteral("ab"), QStringLiteral("*"), 6, false), QStringLiteral("**ab")},
             Caso{"centralizar sem espaço", Centralizar(QStringLiteral("abcdef"), QStringLiteral("*"), 7, true), QStringLiteral("abcdef")},
             Caso{"centralizar texto maior", Centralizar(QStringLiteral("abcdefgh"), QStringLiteral("*"), 4, true), QStringLiteral("abcdefgh")},
         }) {
        SCOPED_TRACE(c.regra);
        EXPECT_EQ(c.resultado, c.esperado);
    }
}

TEST(RemoverMascara, StripsTheMaskCharactersAfterTrimming)
{
    EXPECT_EQ(RemoverMascara(QStringLiteral(" 12.345.678/0001-90 "), false), QStringLiteral("12345678000190"));
    // The blank inside is not a mask character and stays; passing true removes it as well.
    EXPECT_EQ(RemoverMascara(QStringLiteral("(11) 9876-5432"), false), QStringLiteral("11 98765432"));
    EXPECT_EQ(RemoverMascara(QStringLiteral("(11) 9876-5432"), true), QStringLiteral("1198765432"));
    EXPECT_EQ(RemoverMascara(QStringLiteral("¹²³£¢¬§ªº.,-/\\(){}[]x"), false), QStringLiteral("x"));
    // Blanks uncovered by the removal stay unless asked for.
    EXPECT_EQ(RemoverMascara(QStringLiteral("( 1)"), false), QStringLiteral(" 1"));
}

TEST(RemoverAcentos, ReplacesEachAccentedLetterAndBlanksTheSymbols)
{
    // Each letter is replaced by exactly one, so the length does not change.
    EXPECT_EQ(RemoverAcentos(QStringLiteral("ÁÉÍÓÚáéíóúÀÈÌÒÙàèìòùÂÊÎÔÛâêîôûÃÕãõÜüÇç")),
              QStringLiteral("AEIOUaeiouAEIOUaeiouAEIOUaeiouAOaoUuCc"));
    // Symbols turn into blanks instead of vanishing. The º and the & each add one to the blanks
    // already there, which keeps the following text in its column.
    EXPECT_EQ(RemoverAcentos(QStringLiteral("Nº 5 & Cia")), QStringLiteral("N  5   Cia"));
    EXPECT_EQ(RemoverAcentos(QStringLiteral("&ºª§¹²³£¢¬")), QString(10, QLatin1Char(' ')));
    EXPECT_EQ(RemoverAcentos(QStringLiteral("Ação São João")), QStringLiteral("Acao Sao Joao"));
}

TEST(EsquerdaDireita, TakeNCharactersAndNothingForNonPositiveN)
{
    EXPECT_EQ(Esquerda(QStringLiteral("abcdef"), 2), QStringLiteral("ab"));
    EXPECT_EQ(Direita(QStringLiteral("abcdef"), 2), QStringLiteral("ef"));
    // Asking for more characters than there are gives the whole text, without padding.
    EXPECT_EQ(Esquerda(QStringLiteral("ab"), 5), QStringLiteral("ab"));
    EXPECT_EQ(Direita(QStringLiteral("ab"), 5), QStringLiteral("ab"));
    EXPECT_EQ(Esquerda(QStringLiteral("ab"), 0), QString());
    EXPECT_EQ(Direita(QStringLiteral("ab"), -1), QString());
}

TEST(QuebrarLinhas, BreaksAtTheLastBlankWhenTheWordFitsTheNextLine)
{
    // The field primeira is the width of the first line and largura that of the later ones, not
    // counting the indent recuo: "   Aparecida" has 12 characters under a width of 11, since only
    // the 9 of the word count.
    struct Caso {
        const char *texto;
        int primeira;
        const char *recuo;
        int largura;
        QStringList linhas;
    };
    // Empty text still gives one empty line. "Governador" has 10 letters and fits a line of 10, so
    // the break falls at the blank before it; the long word after "ab" would not fit, so it starts
    // on the first line and is cut at 10.
    const Caso casos[] = {
        {"", 10, "", 10, {""}},
        {"curto", 10, "", 10, {"curto"}},
        {"exatamente", 10, "", 10, {"exatamente"}},
        // The blank at the break is not printed; the word goes whole to the next line.
        {"Avenida Governador Jose", 10, "", 10, {"Avenida", "Governador", "Jose"}},
        {"CLIENTE: Maria Aparecida", 14, "   ", 11, {"CLIENTE: Maria", "   Aparecida"}},
        {"um dois tres", 7, "", 7, {"um dois", "tres"}},
        // A word longer than the next line is cut where the line ends, nothing lost.
        {"ab Pneumoultramicroscopico", 10, "", 10, {"ab Pneumou", "ltramicros", "copico"}},
        {"Paralelepipedo", 5, "..", 5, {"Paral", "..elepi", "..pedo"}},
        // A blank at the start of the text is no break.
        {" abcdefghij", 5, "", 5, {" abcd", "efghi", "j"}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(QuebrarLinhas(QString::fromUtf8(c.texto), c.primeira, QString::fromUtf8(c.recuo), c.largura), c.linhas)
            << c.texto;
}

TEST(CodificarURL, EncodesPercentFirst)
{
    // Were the blank encoded before the percent sign, its "%20" would be encoded again and the
    // result would be "50%25%2520off".
    EXPECT_EQ(CodificarURL(QStringLiteral("50% off")), QStringLiteral("50%25%20off"));
    EXPECT_EQ(CodificarURL(QStringLiteral("!*'();:@&=+$,/?#[].")),
              QStringLiteral("%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%23%5B%5D%2E"));
    // The hyphen, underscore and tilde pass through unchanged, whereas the point above becomes
    // %2E.
    EXPECT_EQ(CodificarURL(QStringLiteral("abc-_~")), QStringLiteral("abc-_~"));
}
