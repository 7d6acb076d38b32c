#pragma once

#include "platform/escpos/CodePage.h"

#include <QByteArray>

// The command sets of the receipt printers the station drives. Each dialect turns one printing
// action into the bytes its printers understand; the tag translator (EscPosEncoder) decides
// when to send them.
enum class TEscPosModelo { ppEscPosEpson, ppEscBematech, ppEscDaruma };

enum class TEscPosAlinhamento { Esquerda, Centro, Direita };

// The character attributes in force. The dialects compare two of them and send only what changed.
struct TEscPosFonte {
    bool negrito = false;
    bool italico = false;
    bool sublinhado = false;
    bool condensado = false;
    bool expandido = false;
    bool duplaAltura = false;
    bool elite = false;
    friend bool operator==(const TEscPosFonte &, const TEscPosFonte &) = default;
};

enum class TEscPosBarra { Ean13, Ean8, UpcA, Code93, Code39, Codabar, Msi, Code11, Pdf417, Code128, Inter2of5, Std2of5 };

// How the bar codes that follow are drawn: digits shown below, height in dots, module width.
struct TEscPosBarras {
    bool mostrar = false;
    int altura = 50;
    int largura = 2;
};

// QR code settings: model (1 or 2), module size in dots, error-correction level 0 (L) to 3 (H).
struct TEscPosQRCode {
    int tipo = 2;
    int largura = 4;
    int erro = 0;
};

class EscPosDialect {
public:
    virtual ~EscPosDialect() = default;

    // Resets the printer, selects the code page and the line spacing (0: the printer's default).
    virtual QByteArray Inicializar(TPaginaDeCodigo pagina, int espacoEntreLinhas) const;
    // Line feeds that carry the last printed line past the cutter; none where the cut command
    // feeds the paper itself.
    static constexpr int LinhasAteGuilhotina = 5;
    virtual QByteArray MudarFonte(const TEscPosFonte &de, const TEscPosFonte &para) const = 0;
    virtual QByteArray Alinhar(TEscPosAlinhamento alinhamento) const;
    // Empty when the dialect has no command for the symbology: the caller prints the code as text.
    virtual QByteArray CodigoBarras(TEscPosBarra tipo, const QByteArray &codigo, const TEscPosBarras &barras) const = 0;
    virtual QByteArray QRCode(const QByteArray &dados, const TEscPosQRCode &qr) const = 0;
    // The logo kept in the printer's memory under two key codes. Key codes from 32 on are the
    // two-character keys of stored graphics; smaller ones are the number of a stored bit image
    // and the print mode.
    virtual QByteArray Logo(int keyCode1, int keyCode2) const;
    // The cut, fed first so that it never cuts through what was printed: linhasAvancadas are the
    // line feeds already made since the last printed line.
    virtual QByteArray Corte(bool parcial, int linhasAvancadas) const = 0;
    // Pulses the cash drawer (1 or 2).
    virtual QByteArray Gaveta(int numero) const = 0;

protected:
    virtual QByteArray SelecionarPagina(TPaginaDeCodigo pagina) const;
};

const EscPosDialect &Dialeto(TEscPosModelo modelo);
