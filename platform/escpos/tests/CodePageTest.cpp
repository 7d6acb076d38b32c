/*
 * Feeds a table of texts to a fresh converter per row and compares the bytes with literal
 * code-page values, covering accents, the euro sign where the page has it and where it must be
 * spelled out, and a character that falls back to a question mark.
 */
#include "platform/escpos/CodePage.h"

#include <gtest/gtest.h>

TEST(CodePageConverter, ConvertsToThePrintersCodePage)
{
    // The expected value is a QByteArray of raw code-page bytes, so "\xC6" in a CP850 row is the
    // single byte for ã.
    struct Caso { const char *regra; TPaginaDeCodigo pagina; QString texto; QByteArray esperado; };
    const Caso casos[] = {
        {"ASCII passes unchanged", TPaginaDeCodigo::pc850, QStringLiteral("Total R$ 10,00"), "Total R$ 10,00"},
        {"CP850 accents", TPaginaDeCodigo::pc850, QStringLiteral("Ação É"), "A\x87\xC6o \x90"},
        {"CP1252 accents", TPaginaDeCodigo::pc1252, QStringLiteral("Ação É"), "A\xE7\xE3o \xC9"},
        {"CP860 accents", TPaginaDeCodigo::pc860, QStringLiteral("ãõ"), "\x84\x94"},
        {"CP437 accents", TPaginaDeCodigo::pc437, QStringLiteral("é"), "\x82"},
        {"euro sign exists in CP1252", TPaginaDeCodigo::pc1252, QStringLiteral("€"), "\x80"},
        {"euro sign is transliterated in CP850", TPaginaDeCodigo::pc850, QStringLiteral("€"), "EUR"},
        {"a character with no likeness becomes ?", TPaginaDeCodigo::pc850, QStringLiteral("a日b"), "a?b"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        CodePageConverter conversor(c.pagina);
        // Comparing as spaced hex makes a failure show the differing byte values instead of
        // unprintable characters.
        EXPECT_EQ(conversor.Converter(c.texto).toHex(' '), c.esperado.toHex(' '));
        // The descriptor is reused: a second conversion gives the same bytes.
        EXPECT_EQ(conversor.Converter(c.texto).toHex(' '), c.esperado.toHex(' '));
    }
}
