/*
 * Converts text to the bytes of one 8-bit code page through an iconv descriptor that the
 * constructor opens and the destructor closes. Plain ASCII skips iconv; other text is fed to it as
 * UTF-8, piece by piece. The descriptor holds conversion state, so one converter must not serve
 * two threads at once.
 */
#include "platform/escpos/CodePage.h"

#include "platform/values/Exception.h"

#include <cerrno>
#include <iconv.h>

struct CodePageConverter::Iconv {
    iconv_t cd = reinterpret_cast<iconv_t>(-1);
};

const char *CodePageConverter::NomeIconv(TPaginaDeCodigo pagina)
{
    switch (pagina) {
    case TPaginaDeCodigo::pc437: return "CP437";
    case TPaginaDeCodigo::pc850: return "CP850";
    case TPaginaDeCodigo::pc852: return "CP852";
    case TPaginaDeCodigo::pc860: return "CP860";
    case TPaginaDeCodigo::pc1252: return "CP1252";
    }
    return "CP850";
}

CodePageConverter::CodePageConverter(TPaginaDeCodigo pagina) : fPagina(pagina), fIconv(std::make_unique<Iconv>())
{
    const QByteArray destino = QByteArray(NomeIconv(pagina)) + "//TRANSLIT";
    fIconv->cd = iconv_open(destino.constData(), "UTF-8");
    // Throwing here means the destructor never runs, but fIconv still frees its struct.
    if (fIconv->cd == reinterpret_cast<iconv_t>(-1))
        throw Exception(QStringLiteral("Página de código não suportada: ") + QLatin1String(NomeIconv(pagina)));
}

CodePageConverter::~CodePageConverter()
{
    if (fIconv->cd != reinterpret_cast<iconv_t>(-1)) iconv_close(fIconv->cd);
}

QByteArray CodePageConverter::Converter(const QString &texto)
{
    bool ascii = true;
    for (QChar c : texto)
        if (c.unicode() >= 0x80) { ascii = false; break; }
    if (ascii) return texto.toLatin1();

    QByteArray entrada = texto.toUtf8();
    QByteArray saida;
    saida.reserve(entrada.size() + 16);
    char *in = entrada.data();
    size_t inLeft = size_t(entrada.size());
    char buffer[256];
    // Puts the descriptor back in its initial state, so nothing left by an earlier call affects
    // this text.
    iconv(fIconv->cd, nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0) {
        char *out = buffer;
        size_t outLeft = sizeof buffer;
        const size_t r = iconv(fIconv->cd, &in, &inLeft, &out, &outLeft);
        // Appended before the result is checked, because a full buffer (E2BIG) also returns -1
        // with valid bytes already written.
        saida.append(buffer, qsizetype(out - buffer));
        if (r != size_t(-1)) continue;
        if (errno == E2BIG) continue;
        // A character with no transliteration (or a broken sequence): one "?" for the whole
        // UTF-8 character, then go on with the next one.
        saida.append('?');
        // Steps over the lead byte and its 10xxxxxx continuation bytes: E2 98 83 takes three steps
        // and leaves one "?".
        do {
            ++in;
            --inLeft;
        } while (inLeft > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80);
    }
    return saida;
}
