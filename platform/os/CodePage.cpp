#include "platform/os/CodePage.h"

#include "platform/values/Exception.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cerrno>
#include <iconv.h>

namespace {

class Converter {
public:
    Converter(const char *to, const char *from, const char *codePage) : fHandle(iconv_open(to, from))
    {
        if (fHandle == reinterpret_cast<iconv_t>(-1))
            throw Exception(QStringLiteral("Página de código desconhecida: %1").arg(QLatin1String(codePage)));
    }
    ~Converter() { iconv_close(fHandle); }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    iconv_t handle() const { return fHandle; }

private:
    iconv_t fHandle;
};

// Length of the UTF-8 sequence that starts with this byte.
std::size_t sequenceLength(unsigned char lead)
{
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// The character of every byte of a single-byte code page, worked out once per code page; a byte
// the code page leaves unassigned stands for the character of its own number, as Windows reads it.
std::array<QString, 256> byteTable(const char *codePage)
{
    const Converter converter("UTF-8", codePage, codePage);
    std::array<QString, 256> table;
    for (int b = 0; b < 256; ++b) {
        char in = char(b), out[8];
        char *inPtr = &in, *outPtr = out;
        std::size_t inLeft = 1, outLeft = sizeof out;
        iconv(converter.handle(), nullptr, nullptr, nullptr, nullptr);
        const bool ok = iconv(converter.handle(), &inPtr, &inLeft, &outPtr, &outLeft) != std::size_t(-1) && inLeft == 0;
        table[std::size_t(b)] = ok ? QString::fromUtf8(out, outPtr - out) : QString(QChar(char16_t(b)));
    }
    return table;
}

// The text in the code page; a character it lacks becomes '?' or, with `missing`, stops the
// conversion and is handed back there.
QByteArray encode(const QString &text, const char *codePage, QString *missing)
{
    const Converter converter(codePage, "UTF-8", codePage);
    QByteArray input = text.toUtf8();
    QByteArray output(input.size() + 1, '\0');  // single-byte code page: never longer than UTF-8
    char *in = input.data();
    std::size_t inLeft = std::size_t(input.size());
    char *out = output.data();
    std::size_t outLeft = std::size_t(output.size());
    while (inLeft > 0) {
        if (iconv(converter.handle(), &in, &inLeft, &out, &outLeft) != std::size_t(-1)) break;
        if (errno != EILSEQ && errno != EINVAL)
            throw Exception(QStringLiteral("Falha na conversão para %1").arg(QLatin1String(codePage)));
        const std::size_t skip = std::min(sequenceLength(static_cast<unsigned char>(*in)), inLeft);
        if (missing) {
            *missing = QString::fromUtf8(in, qsizetype(skip));
            break;
        }
        in += skip;
        inLeft -= skip;
        *out++ = '?';
        --outLeft;
    }
    output.truncate(out - output.data());
    return output;
}

}  // namespace

QByteArray EncodeCodePage(const QString &text, const char *codePage) { return encode(text, codePage, nullptr); }

QString MissingFromCodePage(const QString &text, const char *codePage)
{
    QString missing;
    encode(text, codePage, &missing);
    return missing;
}

QString DecodeCodePage(const QByteArray &bytes, const char *codePage)
{
    thread_local QHash<QByteArray, std::array<QString, 256>> tables;
    const QByteArray name(codePage);
    auto found = tables.constFind(name);
    if (found == tables.constEnd()) found = tables.insert(name, byteTable(codePage));
    const std::array<QString, 256> &table = *found;
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) text += table[static_cast<unsigned char>(c)];
    return text;
}
