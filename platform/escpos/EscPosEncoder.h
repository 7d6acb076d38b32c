#pragma once

#include "platform/escpos/CodePage.h"
#include "platform/escpos/EscPosDialect.h"

#include <QByteArray>
#include <QString>

// Translates receipt text written in the tag language into the bytes of one printer dialect.
//
// Tags (letter case ignored; anything else between "<" and ">" prints as it is):
//   <ae> <ce> <ad>, opening or closing: from here on left, centred, right aligned
//   <n> bold, <i> italic, <s> underline, <c> condensed, <e> expanded, <a> double height,
//   <fa> elite: the opening tag switches the attribute on, the closing one off
//   <logo> or </logo>: the logo stored in the printer; </corte_total>, </corte_parcial>: cut, the
//   paper first fed past the cutter
//   <barra_mostrar>1</barra_mostrar>, <barra_altura>n</barra_altura>, <barra_largura>n</barra_largura>:
//   how the following bar codes are drawn; <ean13>..</ean13>, <ean8>, <upca>, <code93>, <code39>,
//   <codabar>, <msi>, <code11>, <pdf>, <code128>, <inter>, <std>: a bar code with its content
//   <qrcode_tipo>, <qrcode_largura>, <qrcode_error>: QR settings; <qrcode>..</qrcode>: a QR code
//   <lt>: a "<" that prints, in text and in the content of a code (Literal writes it)
// Line ends become a line feed, except after a line of bar-code and QR settings tags alone,
// which prints nothing at all. Other control characters in the text are dropped, so no text can
// carry commands of its own to the printer. Attributes, alignment and settings carry over from
// one call to the next.
class EscPosEncoder {
public:
    EscPosEncoder(TEscPosModelo modelo, TPaginaDeCodigo pagina, int espacoEntreLinhas, int keyCode1, int keyCode2);

    // The tag language's form of a text that is to print as it is, whatever tags it spells: a
    // name from the registers put into a layout's tags never cuts the paper or starts a code.
    static QString Literal(const QString &texto);

    // The bytes of a tagged text; the first output starts with the printer's initialisation.
    QByteArray Codificar(const QString &texto);
    QByteArray Corte(bool parcial);
    QByteArray Gaveta(int numero);

private:
    QByteArray Inicio();
    QByteArray Cortar(bool parcial);
    QByteArray Texto(const QString &texto);
    void Acrescentar(QStringView texto, QString &pendente);
    void Conteudo(int tag, const QString &conteudo, QByteArray &saida, QString &pendente);

    const EscPosDialect &fDialeto;
    CodePageConverter fConversor;
    int fEspacoEntreLinhas;
    int fKeyCode1;
    int fKeyCode2;
    bool fIniciado = false;
    TEscPosFonte fFonte;
    TEscPosAlinhamento fAlinhamento = TEscPosAlinhamento::Esquerda;
    TEscPosBarras fBarras;
    TEscPosQRCode fQRCode;
    bool fLinhaTemAjustes = false;
    bool fLinhaSoAjustes = true;
    // Line feeds since something was last printed; nothing printed yet needs no feed.
    int fAvancos = EscPosDialect::LinhasAteGuilhotina;
};
