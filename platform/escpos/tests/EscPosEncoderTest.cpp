/*
 * Checks the exact byte stream the encoder produces for three printer dialects. The helper corpo
 * primes an encoder with an empty text, so that the initialisation is out of the way, and returns
 * the bytes of the tagged text alone; tests about initialisation, drawer and repeated cuts drive
 * an encoder directly. Attributes, alignment and line-feed count live in the encoder between
 * calls, so an expected value depends on what that same object was given before. Tables of cases
 * hold the expected commands, and both sides are compared as hex so that a failure can be read
 * byte by byte.
 */
#include "platform/escpos/EscPosEncoder.h"

#include <gtest/gtest.h>

namespace {
// Builds a byte string from integers, so that values above 0x7F, character literals and a zero can
// be mixed in one list. A zero is kept as a byte, which a plain string literal converted to
// QByteArray would end at.
QByteArray b(std::initializer_list<int> v)
{
    // The cast keeps the low eight bits: 0x81 becomes the single byte 81.
    QByteArray r;
    for (int x : v) r.append(char(x));
    return r;
}

// Output of one tagged text after the initialisation has gone out.
QByteArray corpo(TEscPosModelo modelo, const QString &texto, int keyCode1 = 32, int keyCode2 = 32)
{
    // CP850 and a spacing of 0 are fixed here. The key codes matter to the logo test alone, hence
    // their defaults.
    EscPosEncoder e(modelo, TPaginaDeCodigo::pc850, 0, keyCode1, keyCode2);
    // The same object must encode both texts: a new encoder would put its initialisation before
    // the bytes under test.
    e.Codificar(QString());
    return e.Codificar(texto);
}

constexpr auto Epson = TEscPosModelo::ppEscPosEpson;
constexpr auto Bematech = TEscPosModelo::ppEscBematech;
constexpr auto Daruma = TEscPosModelo::ppEscDaruma;
}

// The line spacing chooses between two commands: 0 ends the initialisation with ESC 2, while 50
// ends it with ESC 3 and the byte 50. The Daruma row asks for CP1252 and still expects no ESC t.
TEST(EscPosEncoder, FirstOutputStartsWithTheInitialisationOnce)
{
    struct Caso { const char *regra; TEscPosModelo modelo; TPaginaDeCodigo pagina; int espaco; QByteArray inicio; };
    const Caso casos[] = {
        // Epson: the reset, then out of the double-byte mode (FS .) that would garble accents.
        {"Epson, CP850, default spacing", Epson, TPaginaDeCodigo::pc850, 0, b({0x1B, '@', 0x1C, '.', 0x1B, 't', 2, 0x1B, '2'})},
        {"Epson, CP1252, 50 dots", Epson, TPaginaDeCodigo::pc1252, 50,
         b({0x1B, '@', 0x1C, '.', 0x1B, 't', 16, 0x1B, '3', 50})},
        {"Bematech, CP850", Bematech, TPaginaDeCodigo::pc850, 0, b({0x1B, '@', 0x1B, 't', 2, 0x1B, '2'})},
        {"Daruma keeps its own code page setting", Daruma, TPaginaDeCodigo::pc1252, 50, b({0x1B, '@', 0x1B, '3', 50})},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        EscPosEncoder e(c.modelo, c.pagina, c.espaco, 32, 32);
        // The initialisation must precede the first printed byte, because a reset sent after it
        // would discard settings already made.
        EXPECT_EQ(e.Codificar(QStringLiteral("A")).toHex(' '), (c.inicio + "A").toHex(' '));
        // The second call on the same encoder must give the bare letter; a repeated reset would
        // undo attributes carried over from the first text.
        EXPECT_EQ(e.Codificar(QStringLiteral("B")).toHex(' '), QByteArray("B").toHex(' '));
    }
}

// Wraps one letter in a tag and expects the switch-on command, the letter and the switch-off
// command, in that order. On Epson, condensed and elite share ESC M, whereas Bematech has a
// separate pair for each.
TEST(EscPosEncoder, AttributeTagsBecomeTheDialectsCommands)
{
    // An empty liga and desliga mean that the dialect drops the tag silently: it must neither send
    // a command nor print the tag as text.
    struct Caso { const char *tag; TEscPosModelo modelo; QByteArray liga; QByteArray desliga; };
    const Caso casos[] = {
        {"n", Epson, b({0x1B, 'E', 1}), b({0x1B, 'E', 0})},
        {"s", Epson, b({0x1B, '-', 1}), b({0x1B, '-', 0})},
        {"c", Epson, b({0x1B, 'M', 1}), b({0x1B, 'M', 0})},
        {"FA", Epson, b({0x1B, 'M', 1}), b({0x1B, 'M', 0})},
        {"e", Epson, b({0x1D, '!', 0x10}), b({0x1D, '!', 0})},
        {"a", Epson, b({0x1D, '!', 0x01}), b({0x1D, '!', 0})},
        {"i", Epson, QByteArray(), QByteArray()},  // ESC/POS has no italic
        {"n", Bematech, b({0x1B, 'E'}), b({0x1B, 'F'})},
        {"i", Bematech, b({0x1B, '4'}), b({0x1B, '5'})},
        {"s", Bematech, b({0x1B, '-', 1}), b({0x1B, '-', 0})},
        {"c", Bematech, b({0x0F}), b({0x12})},
        {"fa", Bematech, b({0x1B, 'M'}), b({0x1B, 'P'})},
        {"e", Bematech, b({0x1B, 'W', 1}), b({0x1B, 'W', 0})},
        {"a", Bematech, b({0x1B, 'd', 1}), b({0x1B, 'd', 0})},
        {"n", Daruma, b({0x1B, 'E'}), b({0x1B, 'F'})},
        {"e", Daruma, b({0x1B, 'W', 1}), b({0x1B, 'W', 0})},
        {"a", Daruma, b({0x1B, 'w', 1}), b({0x1B, 'w', 0})},
        {"c", Daruma, b({0x0F}), b({0x12})},
    };
    for (const Caso &c : casos) {
        // The tag repeats across dialects, so the trace carries the dialect's number as well.
        SCOPED_TRACE(std::string(c.tag) + " dialect " + std::to_string(int(c.modelo)));
        const QString tag = QLatin1String(c.tag);
        EXPECT_EQ(corpo(c.modelo, QStringLiteral("<%1>x</%1>").arg(tag)).toHex(' '), (c.liga + "x" + c.desliga).toHex(' '));
    }
}

// Epson sets width and height with a single GS ! byte, 0x10 for expanded and 0x01 for double
// height, so the encoder has to remember both. Opening e sends 0x10, opening a sends 0x11, closing
// a returns to 0x10 and closing e to 0. Sending 0 at the first closing tag would end the expansion
// too early.
TEST(EscPosEncoder, ExpandedAndDoubleHeightCombineOnEpson)
{
    EXPECT_EQ(corpo(Epson, QStringLiteral("<e><a>X</a></e>")).toHex(' '),
              b({0x1D, '!', 0x10, 0x1D, '!', 0x11, 'X', 0x1D, '!', 0x10, 0x1D, '!', 0}).toHex(' '));
}

// An encoder starts left aligned, so the first pair of ae tags sends nothing. The closing ce then
// centres, the opening ce after it repeats that and is silent, and ad switches to right; its
// closing tag is silent again.
TEST(EscPosEncoder, AlignmentTagsSetTheAlignmentFromThereOn)
{
    // Opening and closing alignment tags both set it; a repeated one sends nothing.
    EXPECT_EQ(corpo(Epson, QStringLiteral("<ae>a</ae></ce><ce>b</ce><ad>c</ad>")).toHex(' '),
              b({'a', 0x1B, 'a', 1, 'b', 0x1B, 'a', 2, 'c'}).toHex(' '));
    // Daruma takes the same alignment number behind ESC j instead of ESC a.
    EXPECT_EQ(corpo(Daruma, QStringLiteral("</ce>x")).toHex(' '), b({0x1B, 'j', 1, 'x'}).toHex(' '));
}

// In the control-character row the escape byte goes but the @ after it stays, so the text prints
// "A@BC" instead of sending ESC @, the reset. In the last row the inner closing tag comes from
// Literal, so bold stays on through "</n>x" and ends at the layout's own closing tag.
TEST(EscPosEncoder, TextIsCleanedAndUnknownTagsPrintAsTheyAre)
{
    struct Caso { const char *regra; QString texto; QByteArray esperado; };
    const Caso casos[] = {
        {"unknown tag is text", QStringLiteral("<b>x</b>"), "<b>x</b>"},
        {"a lone < is text", QStringLiteral("1 < 2 > 0"), "1 < 2 > 0"},
        {"tags ignore letter case", QStringLiteral("<N>x</N>"), b({0x1B, 'E', 1, 'x', 0x1B, 'E', 0})},
        {"control characters in the text are dropped", QStringLiteral("A\x1B@B\tC"), "A@BC"},
        {"CR LF becomes a line feed", QStringLiteral("A\r\nB\r\n"), "A\nB\n"},
        {"accents go to the code page", QStringLiteral("Pão"), "P\xC6o"},
        {"<lt> is a < that prints", QStringLiteral("<lt>corte_total> <LT>"), "<corte_total> <"},
        {"a literal text keeps every tag it spells",
         EscPosEncoder::Literal(QStringLiteral("<n>a</n></corte_total><logo><lt><ean13>1</ean13>")),
         "<n>a</n></corte_total><logo><lt><ean13>1</ean13>"},
        {"a literal text in the layout's tags",
         QStringLiteral("<n>") + EscPosEncoder::Literal(QStringLiteral("</n>x")) + QStringLiteral("</n>"),
         b({0x1B, 'E', 1}) + "</n>x" + b({0x1B, 'E', 0})},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        EXPECT_EQ(corpo(Epson, c.texto).toHex(' '), c.esperado.toHex(' '));
    }
}

// Rows without the settings header show the defaults: no digits, 50 dots high, module width 2. The
// Epson and Bematech linear codes carry a length byte before the content, while Daruma ends the
// content with a zero byte.
TEST(EscPosEncoder, BarCodesAreThePrintersOwnCommands)
{
    // These settings tags print nothing themselves; they change the parameters of the code that
    // follows, here digits shown and a height of 80.
    const QString cabecalho = QStringLiteral("<barra_mostrar>1</barra_mostrar><barra_altura>80</barra_altura>");
    struct Caso { const char *regra; TEscPosModelo modelo; QString texto; QByteArray esperado; };
    // The length byte counts what is sent, not what was typed. For Code 128, "A{1" gains the
    // prefix {B for the code set and its brace is doubled, making 6 bytes. The literal Code 39
    // content is 1 + 9 + 1 = 11 bytes, and the PDF417 store command counts 3 parameter bytes plus
    // "AB", giving 5.
    const Caso casos[] = {
        {"Epson EAN-13 with digits, 80 dots", Epson, cabecalho + "<n><ean13>7891234567895</ean13></n>",
         b({0x1B, 'E', 1, 0x1D, 'H', 2, 0x1D, 'h', 80, 0x1D, 'w', 2, 0x1D, 'k', 67, 13}) + "7891234567895" +
             b({0x1B, 'E', 0})},
        {"Epson Code 128 in code set B", Epson, QStringLiteral("<code128>A{1</code128>"),
         b({0x1D, 'H', 0, 0x1D, 'h', 50, 0x1D, 'w', 2, 0x1D, 'k', 73, 6}) + "{BA{{1"},
        {"Epson interleaved 2 of 5", Epson, QStringLiteral("<inter>1234</inter>"),
         b({0x1D, 'H', 0, 0x1D, 'h', 50, 0x1D, 'w', 2, 0x1D, 'k', 70, 4}) + "1234"},
        {"Epson has no MSI: the code prints as text", Epson, QStringLiteral("<msi>1234</msi>"), "1234"},
        {"Bematech MSI", Bematech, QStringLiteral("<msi>1234</msi>"),
         b({0x1D, 'H', 0, 0x1D, 'h', 50, 0x1D, 'w', 2, 0x1D, 'k', 75, 4}) + "1234"},
        {"Daruma EAN-13", Daruma, cabecalho + "<ean13>7891234567895</ean13>",
         b({0x1B, 'b', 1, 2, 80, 1}) + "7891234567895" + b({0})},
        {"Daruma standard 2 of 5", Daruma, QStringLiteral("<std>1234</std>"), b({0x1B, 'b', 3, 2, 50, 0}) + "1234" + b({0})},
        {"an empty code prints nothing", Epson, QStringLiteral("<ean13></ean13>"), QByteArray()},
        {"a literal code keeps its own closing tag", Epson,
         QStringLiteral("<code39>") + EscPosEncoder::Literal(QStringLiteral("1</code39>2")) + QStringLiteral("</code39>"),
         b({0x1D, 'H', 0, 0x1D, 'h', 50, 0x1D, 'w', 2, 0x1D, 'k', 69, 11}) + "1</code39>2"},
        {"Epson PDF417", Epson, QStringLiteral("<pdf>AB</pdf>"),
         b({0x1D, '(', 'k', 3, 0, 48, 67, 2, 0x1D, '(', 'k', 5, 0, 48, 80, '0', 'A', 'B', 0x1D, '(', 'k', 3, 0, 48, 81, '0'})},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        EXPECT_EQ(corpo(c.modelo, c.texto).toHex(' '), c.esperado.toHex(' '));
    }
}

// One tagged text goes to all three dialects, so the rows show how the same settings are
// expressed, including the requested width of 8 that Daruma lowers to 7.
TEST(EscPosEncoder, QRCodesAreThePrintersOwnCommands)
{
    const QString qr = QStringLiteral(
        "<qrcode_tipo>2</qrcode_tipo><qrcode_largura>8</qrcode_largura><qrcode_error>0</qrcode_error>"
        "<qrcode>https://x.br/?p=1</qrcode>");
    const QByteArray dados = "https://x.br/?p=1";
    // The content is 17 bytes long, so Epson's store command announces 20 (three parameter bytes
    // more) and Daruma's 19 (two more). Lengths are sent low byte first, and the high byte is 0 at
    // this size.
    const int n = int(dados.size());
    struct Caso { const char *regra; TEscPosModelo modelo; QByteArray esperado; };
    const Caso casos[] = {
        {"Epson GS ( k: model 2, module 8, level L, store, print", Epson,
         b({0x1D, '(', 'k', 4, 0, 49, 65, 50, 0, 0x1D, '(', 'k', 3, 0, 49, 67, 8, 0x1D, '(', 'k', 3, 0, 49, 69, 48,
            0x1D, '(', 'k', n + 3, 0, 49, 80, '0'}) + dados + b({0x1D, '(', 'k', 3, 0, 49, 81, '0'})},
        {"Bematech GS k Q", Bematech, b({0x1D, 'k', 'Q', 0, 8, 0, 0, 1, n, 0}) + dados},
        {"Daruma ESC 0x81, module width at most 7", Daruma, b({0x1B, 0x81, n + 2, 0, 7, 'L'}) + dados},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        EXPECT_EQ(corpo(c.modelo, qr).toHex(' '), c.esperado.toHex(' '));
    }
}

// Covers commands that stand apart from text. On a fresh encoder the cuts below must come out
// without line feeds in front.
TEST(EscPosEncoder, LogoCutAndDrawer)
{
    // The key-code pair selects the logo command: 32 and 33 travel as the two key bytes of GS ( L,
    // whereas 1 and 0 produce the older FS p command with 1 as the logo's number.
    EXPECT_EQ(corpo(Epson, QStringLiteral("</logo>"), 32, 33).toHex(' '),
              b({0x1D, '(', 'L', 6, 0, '0', 'E', 32, 33, 1, 1}).toHex(' '));
    EXPECT_EQ(corpo(Epson, QStringLiteral("</logo>"), 1, 0).toHex(' '), b({0x1C, 'p', 1, 0}).toHex(' '));
    // Nothing printed yet: nothing to carry past the cutter.
    EXPECT_EQ(corpo(Epson, QStringLiteral("</corte_total>")).toHex(' '), b({0x1D, 'V', 65, 0}).toHex(' '));
    EXPECT_EQ(corpo(Bematech, QStringLiteral("</corte_total>")).toHex(' '), b({0x1B, 'w'}).toHex(' '));
    // Daruma answers a total cut with the same ESC m that the table below expects for a partial
    // one.
    EXPECT_EQ(corpo(Daruma, QStringLiteral("</corte_total>")).toHex(' '), b({0x1B, 'm'}).toHex(' '));

    struct Caso { TEscPosModelo modelo; QByteArray gaveta; QByteArray corteParcial; };
    const Caso casos[] = {{Epson, b({0x1B, 'p', 0, 50, 250}), b({0x1D, 'V', 66, 0})},
                          {Bematech, b({0x1B, 'v', 200}), b({0x1B, 'm'})},
                          {Daruma, b({0x1B, 'p'}), b({0x1B, 'm'})}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(int(c.modelo));
        EscPosEncoder e(c.modelo, TPaginaDeCodigo::pc850, 0, 32, 32);
        // Encoding an empty text yields the bare initialisation, which serves below as the
        // expected prefix for each dialect.
        const QByteArray inicio = e.Codificar(QString());
        EXPECT_EQ(e.Gaveta(1).toHex(' '), c.gaveta.toHex(' '));
        // The drawer pulse prints nothing, so the cut after it still needs no feed; counting the
        // pulse as printed matter would put line feeds here.
        EXPECT_EQ(e.Corte(true).toHex(' '), c.corteParcial.toHex(' '));
        // A drawer pulse on a fresh encoder still starts with the initialisation.
        EscPosEncoder novo(c.modelo, TPaginaDeCodigo::pc850, 0, 32, 32);
        EXPECT_EQ(novo.Gaveta(1).toHex(' '), (inicio + c.gaveta).toHex(' '));
    }
}

// A cut never goes through what was just printed: Epson's cut feeds to the cutter by itself; the
// other dialects get the line feeds that the text after the last printed line has not made yet.
TEST(EscPosEncoder, TheCutComesAfterThePaperIsFedPastTheCutter)
{
    struct Caso { const char *regra; TEscPosModelo modelo; const char *texto; QByteArray esperado; };
    // The Bematech and Daruma rows need five line feeds between the last print and the cut.
    // "Total\n" has made one, so four are added; a line holding just a space counts as blank, so
    // the Daruma text has made three and gets two. Six feeds already made need no more.
    const Caso casos[] = {
        {"Epson right after a line", Epson, "Total\n</corte_total>", QByteArray("Total\n") + b({0x1D, 'V', 65, 0})},
        {"Bematech right after a line", Bematech, "Total\n</corte_total>", QByteArray("Total\n\n\n\n\n") + b({0x1B, 'w'})},
        {"Daruma after two blank lines", Daruma, "Total\n \n\n</corte_total>", QByteArray("Total\n \n\n\n\n") + b({0x1B, 'm'})},
        {"five blank lines already fed", Bematech, "Total\n \n \n \n \n \n</corte_total>",
         QByteArray("Total\n \n \n \n \n \n") + b({0x1B, 'w'})},
        {"a QR code is printed too", Bematech, "<qrcode>x</qrcode>\n</corte_total>",
         b({0x1D, 'k', 'Q', 0, 4, 0, 0, 1, 1, 0, 'x'}) + QByteArray("\n\n\n\n\n") + b({0x1B, 'w'})},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        EXPECT_EQ(corpo(c.modelo, QString::fromLatin1(c.texto)).toHex(' '), c.esperado.toHex(' '));
    }
    // After a cut the next one has nothing of its own to protect.
    EscPosEncoder e(Bematech, TPaginaDeCodigo::pc850, 0, 32, 32);
    // The line feed made in this call has to be remembered by the Corte call that follows, so the
    // first cut adds four rather than five.
    e.Codificar(QStringLiteral("Total\n"));
    EXPECT_EQ(e.Corte(false).toHex(' '), (QByteArray("\n\n\n\n") + b({0x1B, 'w'})).toHex(' '));
    EXPECT_EQ(e.Corte(false).toHex(' '), b({0x1B, 'w'}).toHex(' '));
}

// The two QR settings lines vanish together with their line ends. A line of alignment tags keeps
// its line feed, even though it has no text: centring and a feed, then left and a feed, then the
// x.
TEST(EscPosEncoder, LinesOfSettingsTagsAloneFeedNoPaper)
{
    EXPECT_EQ(corpo(Epson, QStringLiteral("<qrcode_tipo>2</qrcode_tipo>\r\n<qrcode_largura>8</qrcode_largura>\r\n"
                                          "</ce>\r\n<ae></ae>\r\nx\r\n"))
                  .toHex(' '),
              b({0x1B, 'a', 1, '\n', 0x1B, 'a', 0, '\n', 'x', '\n'}).toHex(' '));
}
