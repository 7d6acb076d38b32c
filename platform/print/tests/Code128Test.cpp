#include "platform/print/Barcode.h"
#include "platform/print/Code128.h"
#include "platform/values/Exception.h"

#include <QList>
#include <gtest/gtest.h>
#include <zint.h>

namespace {

// The modules zint draws for a symbology and text (one row, no quiet zones).
std::vector<bool> ModulosZint(int simbologia, const QByteArray &texto)
{
    zint_symbol *s = ZBarcode_Create();
    s->symbology = simbologia;
    const int erro = ZBarcode_Encode(s, reinterpret_cast<const unsigned char *>(texto.constData()), int(texto.size()));
    std::vector<bool> modulos;
    if (erro < ZINT_ERROR)
        for (int x = 0; x < s->width; ++x) modulos.push_back((s->encoded_data[0][x >> 3] >> (x & 7)) & 1);
    ZBarcode_Delete(s);
    return modulos;
}

}  // namespace

TEST(Code128, EverySymbolHasElevenModulesWithAnEvenBarCount)
{
    for (int valor = 0; valor <= 105; ++valor) {
        SCOPED_TRACE(valor);
        const QByteArray larguras = Code128Widths(valor);
        ASSERT_EQ(larguras.size(), 6);
        int barras = 0, espacos = 0;
        for (int i = 0; i < 6; ++i) (i % 2 == 0 ? barras : espacos) += larguras[i] - '0';
        EXPECT_EQ(barras + espacos, 11);
        EXPECT_EQ(barras % 2, 0);  // the parity every Code 128 symbol keeps
    }
    EXPECT_EQ(Code128Widths(106), QByteArray("2331112"));
    EXPECT_THROW(Code128Widths(107), Exception);
}

TEST(Code128, SetAValuesWithTheirModulo103Check)
{
    // 103 + 17x1 + 18x2 + 19x3 = 213, and 213 mod 103 = 7.
    EXPECT_EQ(Code128SetA(QStringLiteral("123")), (std::vector<int>{103, 17, 18, 19, 7, 106}));
    // Capitals, punctuation and control characters are set A's; small letters are not.
    EXPECT_EQ(Code128SetA(QStringLiteral(" _\x01")), (std::vector<int>{103, 0, 63, 65, (103 + 0 + 63 * 2 + 65 * 3) % 103, 106}));
    EXPECT_THROW(Code128SetA(QStringLiteral("abc")), Exception);
}

TEST(Code128, TheTableDrawsWhatZintDraws)
{
    // Set B shares the values 0 to 63 with set A: zint's set B symbols check those patterns and
    // start B (zint takes at most 60 characters in one). The two-character texts end in the
    // check values 96 to 102, which only a check value uses in set A.
    QList<QByteArray> textosB{{}, {}, "!O", " P", "!P", " Q", "!Q", " R", "!R"};
    for (char c = 32; c <= 95; ++c) textosB[c < 64 ? 0 : 1] += c;
    for (const QByteArray &texto : textosB) {
        std::vector<int> valoresB{104};
        int soma = 104;
        for (int i = 0; i < texto.size(); ++i) {
            valoresB.push_back(texto[i] - 32);
            soma += (texto[i] - 32) * (i + 1);
        }
        valoresB.push_back(soma % 103);
        valoresB.push_back(106);
        EXPECT_EQ(Code128Modules(valoresB), ModulosZint(BARCODE_CODE128B, texto)) << texto.constData();
    }
    // Control characters make zint choose set A throughout (with fewer than four digits in a
    // row, which it would pack in set C).
    QByteArray controle;
    for (char c = 1; c < 32; ++c) controle += c;
    controle += "NERP-24";
    EXPECT_EQ(Code128Modules(Code128SetA(QString::fromLatin1(controle))), ModulosZint(BARCODE_CODE128, controle));
}

TEST(Code128, ThePageReportsDrawSetAAcrossTheRect)
{
    // Start, three characters, check and stop: three bars each, four in the stop.
    const std::vector<PreparedItem> barras = DrawBarcode(Symbology::Code128A, QStringLiteral("123"), {10, 5, 68, 10}, false);
    ASSERT_EQ(barras.size(), 19u);
    const double modulo = 68.0 / (11 * 5 + 13);
    EXPECT_DOUBLE_EQ(barras.front().rect.left(), 10);
    EXPECT_DOUBLE_EQ(barras.front().rect.width(), 2 * modulo);  // start A opens with a bar of two modules
    EXPECT_DOUBLE_EQ(barras.back().rect.right(), 78);
    for (const PreparedItem &b : barras) EXPECT_EQ(b.rect.height(), 10);
    EXPECT_THROW(DrawBarcode(Symbology::Code128A, QStringLiteral("abc"), {0, 0, 50, 10}, false), Exception);
}
