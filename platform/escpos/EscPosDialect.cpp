#include "platform/escpos/EscPosDialect.h"

#include <algorithm>

namespace {
constexpr char ESC = 0x1B;
constexpr char GS = 0x1D;
constexpr char FS = 0x1C;
constexpr char SI = 0x0F;
constexpr char DC2 = 0x12;

QByteArray bytes(std::initializer_list<int> valores)
{
    QByteArray b;
    b.reserve(qsizetype(valores.size()));
    for (int v : valores) b.append(char(v));
    return b;
}

QByteArray liga(bool ligado, std::initializer_list<int> ligar, std::initializer_list<int> desligar)
{
    return ligado ? bytes(ligar) : bytes(desligar);
}

// Symbology numbers of "GS k m n data" (length-prefixed form).
int simbologiaGsK(TEscPosBarra tipo)
{
    switch (tipo) {
    case TEscPosBarra::UpcA: return 65;
    case TEscPosBarra::Ean13: return 67;
    case TEscPosBarra::Ean8: return 68;
    case TEscPosBarra::Code39: return 69;
    case TEscPosBarra::Inter2of5: return 70;
    case TEscPosBarra::Codabar: return 71;
    case TEscPosBarra::Code93: return 72;
    case TEscPosBarra::Code128: return 73;
    default: return 0;
    }
}

// HRI position, height and module width, then "GS k m n data".
QByteArray barrasGsK(int m, QByteArray codigo, const TEscPosBarras &barras, int larguraMaxima)
{
    if (m == 73) codigo = "{B" + codigo.replace("{", "{{");  // code set B; "{" is the escape
    codigo.truncate(255);
    QByteArray b = bytes({GS, 'H', barras.mostrar ? 2 : 0, GS, 'h', std::clamp(barras.altura, 1, 255), GS, 'w',
                          std::clamp(barras.largura, 2, larguraMaxima), GS, 'k', m, int(codigo.size())});
    return b + codigo;
}

// "GS ( k" function with its two-byte length.
QByteArray gsParenK(int cn, int fn, const QByteArray &parametros)
{
    const int n = int(parametros.size()) + 2;
    return bytes({GS, '(', 'k', n & 0xFF, (n >> 8) & 0xFF, cn, fn}) + parametros;
}

// Epson ESC/POS, also spoken by Elgin, Tanca, PrintID and most printers sold as "ESC/POS".
class EscPosEpson : public EscPosDialect {
public:
    QByteArray MudarFonte(const TEscPosFonte &de, const TEscPosFonte &para) const override
    {
        QByteArray b;
        if (de.negrito != para.negrito) b += bytes({ESC, 'E', para.negrito ? 1 : 0});
        if (de.sublinhado != para.sublinhado) b += bytes({ESC, '-', para.sublinhado ? 1 : 0});
        // Font B stands in for both the condensed and the elite pitch; italic has no command.
        const bool fonteB = para.condensado || para.elite;
        if ((de.condensado || de.elite) != fonteB) b += bytes({ESC, 'M', fonteB ? 1 : 0});
        if (de.expandido != para.expandido || de.duplaAltura != para.duplaAltura)
            b += bytes({GS, '!', (para.expandido ? 0x10 : 0) | (para.duplaAltura ? 0x01 : 0)});
        return b;
    }

    QByteArray CodigoBarras(TEscPosBarra tipo, const QByteArray &codigo, const TEscPosBarras &barras) const override
    {
        if (tipo == TEscPosBarra::Pdf417) {
            QByteArray dados = codigo.left(65532);
            return gsParenK(48, 67, bytes({std::clamp(barras.largura, 2, 8)}))  // module width
                   + gsParenK(48, 80, "0" + dados) + gsParenK(48, 81, "0");
        }
        const int m = simbologiaGsK(tipo);
        return m ? barrasGsK(m, codigo, barras, 6) : QByteArray();
    }

    QByteArray QRCode(const QByteArray &dados, const TEscPosQRCode &qr) const override
    {
        return gsParenK(49, 65, bytes({'0' + std::clamp(qr.tipo, 1, 2), 0}))
               + gsParenK(49, 67, bytes({std::clamp(qr.largura, 1, 16)}))
               + gsParenK(49, 69, bytes({'0' + std::clamp(qr.erro, 0, 3)}))
               + gsParenK(49, 80, "0" + dados.left(7089)) + gsParenK(49, 81, "0");
    }

    // Function B of "GS V": feed to the cutting position, then cut (65 full, 66 partial).
    QByteArray Corte(bool parcial, int) const override { return bytes({GS, 'V', parcial ? 66 : 65, 0}); }

    // Also out of the double-byte character mode, which a reset leaves on in some printers and
    // which turns accented letters into other characters.
    QByteArray Inicializar(TPaginaDeCodigo pagina, int espacoEntreLinhas) const override
    {
        QByteArray b = EscPosDialect::Inicializar(pagina, espacoEntreLinhas);
        b.insert(2, bytes({FS, '.'}));
        return b;
    }

    // Pin 2 for drawer 1, pin 5 for drawer 2; 100 ms on, 500 ms off.
    QByteArray Gaveta(int numero) const override { return bytes({ESC, 'p', numero == 2 ? 1 : 0, 50, 250}); }
};

// ESC/Bema and ESC/Daruma switch each attribute with a command of its own; they differ in the
// letter of double height. Their cut commands cut where the paper stands.
class EscPorAtributo : public EscPosDialect {
public:
    explicit EscPorAtributo(char duplaAltura) : fDuplaAltura(duplaAltura) {}

    static QByteArray Avanco(int linhasAvancadas)
    {
        return QByteArray(std::max(0, LinhasAteGuilhotina - linhasAvancadas), '\n');
    }

    QByteArray MudarFonte(const TEscPosFonte &de, const TEscPosFonte &para) const override
    {
        QByteArray b;
        if (de.negrito != para.negrito) b += liga(para.negrito, {ESC, 'E'}, {ESC, 'F'});
        if (de.italico != para.italico) b += liga(para.italico, {ESC, '4'}, {ESC, '5'});
        if (de.sublinhado != para.sublinhado) b += bytes({ESC, '-', para.sublinhado ? 1 : 0});
        if (de.condensado != para.condensado) b += liga(para.condensado, {SI}, {DC2});
        if (de.elite != para.elite) b += liga(para.elite, {ESC, 'M'}, {ESC, 'P'});
        if (de.expandido != para.expandido) b += bytes({ESC, 'W', para.expandido ? 1 : 0});
        if (de.duplaAltura != para.duplaAltura) b += bytes({ESC, fDuplaAltura, para.duplaAltura ? 1 : 0});
        return b;
    }

private:
    char fDuplaAltura;
};

// Bematech ESC/Bema.
class EscBematech : public EscPorAtributo {
public:
    EscBematech() : EscPorAtributo('d') {}

    QByteArray CodigoBarras(TEscPosBarra tipo, const QByteArray &codigo, const TEscPosBarras &barras) const override
    {
        const int m = tipo == TEscPosBarra::Msi ? 75 : simbologiaGsK(tipo);
        return m ? barrasGsK(m, codigo, barras, 4) : QByteArray();
    }

    // "GS k Q": error level, module size, version (0: the smallest that fits), two reserved
    // bytes, the two-byte length and the data.
    QByteArray QRCode(const QByteArray &dados, const TEscPosQRCode &qr) const override
    {
        const QByteArray d = dados.left(7089);
        const int n = int(d.size());
        return bytes({GS, 'k', 'Q', std::clamp(qr.erro, 0, 3), std::clamp(qr.largura, 1, 24), 0, 0, 1, n & 0xFF,
                      (n >> 8) & 0xFF})
               + d;
    }

    QByteArray Corte(bool parcial, int linhasAvancadas) const override
    {
        return Avanco(linhasAvancadas) + (parcial ? bytes({ESC, 'm'}) : bytes({ESC, 'w'}));
    }

    // Drawer 1 "ESC v n", drawer 2 "ESC 0x80 n"; n is the pulse in milliseconds.
    QByteArray Gaveta(int numero) const override { return bytes({ESC, numero == 2 ? 0x80 : 'v', 200}); }
};

// Daruma ESC/Daruma.
class EscDaruma : public EscPorAtributo {
public:
    EscDaruma() : EscPorAtributo('w') {}

    QByteArray Alinhar(TEscPosAlinhamento alinhamento) const override { return bytes({ESC, 'j', int(alinhamento)}); }

    // "ESC b type width height digits data NUL".
    QByteArray CodigoBarras(TEscPosBarra tipo, const QByteArray &codigo, const TEscPosBarras &barras) const override
    {
        int n = 0;
        switch (tipo) {
        case TEscPosBarra::Ean13: n = 1; break;
        case TEscPosBarra::Ean8: n = 2; break;
        case TEscPosBarra::Std2of5: n = 3; break;
        case TEscPosBarra::Inter2of5: n = 4; break;
        case TEscPosBarra::Code128: n = 5; break;
        case TEscPosBarra::Code39: n = 6; break;
        case TEscPosBarra::Code93: n = 7; break;
        case TEscPosBarra::UpcA: n = 8; break;
        case TEscPosBarra::Codabar: n = 9; break;
        case TEscPosBarra::Msi: n = 10; break;
        case TEscPosBarra::Code11: n = 11; break;
        case TEscPosBarra::Pdf417: return {};
        }
        QByteArray d = codigo;
        d.replace('\0', QByteArray());
        return bytes({ESC, 'b', n, std::clamp(barras.largura, 2, 5), std::clamp(barras.altura, 50, 200),
                      barras.mostrar ? 1 : 0})
               + d + QByteArray(1, '\0');
    }

    // "ESC 0x81 nL nH width level data", the length counting width and level.
    QByteArray QRCode(const QByteArray &dados, const TEscPosQRCode &qr) const override
    {
        const QByteArray d = dados.left(7089);
        const int n = int(d.size()) + 2;
        static const char niveis[] = {'L', 'M', 'Q', 'H'};
        return bytes({ESC, 0x81, n & 0xFF, (n >> 8) & 0xFF, std::clamp(qr.largura, 4, 7), niveis[std::clamp(qr.erro, 0, 3)]})
               + d;
    }

    QByteArray Corte(bool, int linhasAvancadas) const override { return Avanco(linhasAvancadas) + bytes({ESC, 'm'}); }
    QByteArray Gaveta(int) const override { return bytes({ESC, 'p'}); }

protected:
    // The code page is a setting of the printer itself; the text is still converted to it.
    QByteArray SelecionarPagina(TPaginaDeCodigo) const override { return {}; }
};
}

QByteArray EscPosDialect::Inicializar(TPaginaDeCodigo pagina, int espacoEntreLinhas) const
{
    QByteArray b = bytes({ESC, '@'}) + SelecionarPagina(pagina);
    b += espacoEntreLinhas > 0 ? bytes({ESC, '3', std::min(espacoEntreLinhas, 255)}) : bytes({ESC, '2'});
    return b;
}

QByteArray EscPosDialect::SelecionarPagina(TPaginaDeCodigo pagina) const
{
    int n = 2;
    switch (pagina) {
    case TPaginaDeCodigo::pc437: n = 0; break;
    case TPaginaDeCodigo::pc850: n = 2; break;
    case TPaginaDeCodigo::pc860: n = 3; break;
    case TPaginaDeCodigo::pc1252: n = 16; break;
    case TPaginaDeCodigo::pc852: n = 18; break;
    }
    return bytes({ESC, 't', n});
}

QByteArray EscPosDialect::Alinhar(TEscPosAlinhamento alinhamento) const { return bytes({ESC, 'a', int(alinhamento)}); }

QByteArray EscPosDialect::Logo(int keyCode1, int keyCode2) const
{
    if (keyCode1 >= 32)
        return bytes({GS, '(', 'L', 6, 0, '0', 'E', keyCode1 & 0xFF, keyCode2 & 0xFF, 1, 1});
    return bytes({FS, 'p', std::max(keyCode1, 1), std::clamp(keyCode2, 0, 3)});
}

const EscPosDialect &Dialeto(TEscPosModelo modelo)
{
    static const EscPosEpson epson;
    static const EscBematech bematech;
    static const EscDaruma daruma;
    switch (modelo) {
    case TEscPosModelo::ppEscBematech: return bematech;
    case TEscPosModelo::ppEscDaruma: return daruma;
    case TEscPosModelo::ppEscPosEpson: break;
    }
    return epson;
}
