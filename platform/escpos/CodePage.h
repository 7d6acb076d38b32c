#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

// The 8-bit code pages a receipt printer is told to use. Text leaves the program as the printer's
// own code page, converted through iconv.
enum class TPaginaDeCodigo { pc437, pc850, pc852, pc860, pc1252 };

// Converts text to one code page. Keeps its iconv descriptor open, so a receipt converts
// line after line without opening it again. Characters the code page lacks are transliterated
// where iconv knows how ("€" in CP850 becomes "EUR") and become "?" otherwise.
class CodePageConverter {
public:
    explicit CodePageConverter(TPaginaDeCodigo pagina);
    ~CodePageConverter();
    CodePageConverter(const CodePageConverter &) = delete;
    CodePageConverter &operator=(const CodePageConverter &) = delete;

    TPaginaDeCodigo Pagina() const { return fPagina; }
    QByteArray Converter(const QString &texto);

    // The iconv name of the code page ("CP850").
    static const char *NomeIconv(TPaginaDeCodigo pagina);

private:
    TPaginaDeCodigo fPagina;
    struct Iconv;
    std::unique_ptr<Iconv> fIconv;
};
