/*
 * Translates receipt text with inline tags into the byte stream of one printer model. Codificar
 * scans for tags, gathers the plain text between them in a pending string, and writes that string
 * out before any command so that bytes keep the order of the text. The dialect supplies the
 * commands, and the code page converter the text bytes. Font, alignment, bar code settings and the
 * count of line feeds are kept in the object, so they carry over from one call to the next.
 */
#include "platform/escpos/EscPosEncoder.h"

#include <QHash>

namespace {
// The order matters: Codificar and Conteudo compare ranges and subtract the first tag of a group
// to get an index. Alignments follow TEscPosAlinhamento, attributes follow the pointer array in
// Codificar, and symbologies follow the table in barra().
enum Tag {
    tEsquerda, tCentro, tDireita,
    tNegrito, tItalico, tSublinhado, tCondensado, tExpandido, tDuplaAltura, tElite,
    tLogo, tCorteTotal, tCorteParcial, tMenor,
    // tags with content, from here on
    tBarraMostrar, tBarraAltura, tBarraLargura, tQRTipo, tQRLargura, tQRErro, tQRCode,
    tEan13, tEan8, tUpcA, tCode93, tCode39, tCodabar, tMsi, tCode11, tPdf, tCode128, tInter, tStd
};

// Keys must be lower case, since the name found in the text is lowered before the lookup.
const QHash<QString, int> &tags()
{
    static const QHash<QString, int> t = {
        {QStringLiteral("ae"), tEsquerda}, {QStringLiteral("ce"), tCentro}, {QStringLiteral("ad"), tDireita},
        {QStringLiteral("n"), tNegrito}, {QStringLiteral("i"), tItalico}, {QStringLiteral("s"), tSublinhado},
        {QStringLiteral("c"), tCondensado}, {QStringLiteral("e"), tExpandido}, {QStringLiteral("a"), tDuplaAltura},
        {QStringLiteral("fa"), tElite}, {QStringLiteral("logo"), tLogo},
        {QStringLiteral("corte_total"), tCorteTotal}, {QStringLiteral("corte_parcial"), tCorteParcial},
        {QStringLiteral("lt"), tMenor},
        {QStringLiteral("barra_mostrar"), tBarraMostrar}, {QStringLiteral("barra_altura"), tBarraAltura},
        {QStringLiteral("barra_largura"), tBarraLargura}, {QStringLiteral("qrcode_tipo"), tQRTipo},
        {QStringLiteral("qrcode_largura"), tQRLargura}, {QStringLiteral("qrcode_error"), tQRErro},
        {QStringLiteral("qrcode"), tQRCode}, {QStringLiteral("ean13"), tEan13}, {QStringLiteral("ean8"), tEan8},
        {QStringLiteral("upca"), tUpcA}, {QStringLiteral("code93"), tCode93}, {QStringLiteral("code39"), tCode39},
        {QStringLiteral("codabar"), tCodabar}, {QStringLiteral("msi"), tMsi}, {QStringLiteral("code11"), tCode11},
        {QStringLiteral("pdf"), tPdf}, {QStringLiteral("code128"), tCode128}, {QStringLiteral("inter"), tInter},
        {QStringLiteral("std"), tStd}};
    return t;
}

// Valid only from tEan13 to tStd. For example, tCode39 is 4 places after tEan13 and picks entry 4,
// Code39.
TEscPosBarra barra(int tag)
{
    static const TEscPosBarra porTag[] = {TEscPosBarra::Ean13, TEscPosBarra::Ean8, TEscPosBarra::UpcA,
                                          TEscPosBarra::Code93, TEscPosBarra::Code39, TEscPosBarra::Codabar,
                                          TEscPosBarra::Msi, TEscPosBarra::Code11, TEscPosBarra::Pdf417,
                                          TEscPosBarra::Code128, TEscPosBarra::Inter2of5, TEscPosBarra::Std2of5};
    return porTag[tag - tEan13];
}

const QString menor = QStringLiteral("<lt>");
}

// Escapes data so that a "<" in it cannot open a tag: "a<n>" becomes "a<lt>n>", which Codificar
// prints as "a<n>" without turning bold on.
QString EscPosEncoder::Literal(const QString &texto)
{
    QString literal = texto;
    return literal.replace(QLatin1Char('<'), menor);
}

// Sends nothing, but throws if iconv does not support the code page.
EscPosEncoder::EscPosEncoder(TEscPosModelo modelo, TPaginaDeCodigo pagina, int espacoEntreLinhas, int keyCode1,
                             int keyCode2)
    : fDialeto(Dialeto(modelo)), fConversor(pagina), fEspacoEntreLinhas(espacoEntreLinhas), fKeyCode1(keyCode1),
      fKeyCode2(keyCode2)
{
}

// Gives the reset sequence once per encoder. Repeating it would reset the printer while fFonte and
// fAlinhamento still described the old state.
QByteArray EscPosEncoder::Inicio()
{
    if (fIniciado) return {};
    fIniciado = true;
    return fDialeto.Inicializar(fConversor.Pagina(), fEspacoEntreLinhas);
}

// Drops control characters except the line feed, so an ESC or GS inside the text does not reach
// the printer as the start of a command.
QByteArray EscPosEncoder::Texto(const QString &texto)
{
    QString limpo;
    limpo.reserve(texto.size());
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        if (u == '\n' || (u >= 0x20 && u != 0x7F)) limpo.append(c);
    }
    return fConversor.Converter(limpo);
}

// Adds text to the pending string and keeps fAvancos, the line feeds since the last visible
// character. After "Total" and two line feeds it is 2, so a dialect that feeds before cutting adds
// 5 - 2 = 3 more.
void EscPosEncoder::Acrescentar(QStringView texto, QString &pendente)
{
    for (QChar c : texto) {
        if (c == QLatin1Char('\r')) continue;
        if (c == QLatin1Char('\n')) {
            // A line of settings tags alone prints nothing, not even its line feed.
            if (!(fLinhaTemAjustes && fLinhaSoAjustes)) {
                pendente.append(c);
                ++fAvancos;
            }
            fLinhaTemAjustes = false;
            fLinhaSoAjustes = true;
            continue;
        }
        fLinhaSoAjustes = false;
        // Blanks leave no mark on the paper, so they do not restart the count.
        if (!c.isSpace()) fAvancos = 0;
        pendente.append(c);
    }
}

QByteArray EscPosEncoder::Codificar(const QString &texto)
{
    QByteArray saida = Inicio();
    QString pendente;
    const auto escreverPendente = [&] {
        if (pendente.isEmpty()) return;
        saida += Texto(pendente);
        pendente.clear();
    };
    const qsizetype n = texto.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype abre = texto.indexOf(QLatin1Char('<'), i);
        if (abre < 0) {
            Acrescentar(QStringView(texto).mid(i), pendente);
            break;
        }
        Acrescentar(QStringView(texto).mid(i, abre - i), pendente);
        const qsizetype fecha = texto.indexOf(QLatin1Char('>'), abre + 1);
        QStringView nome = fecha < 0 ? QStringView() : QStringView(texto).mid(abre + 1, fecha - abre - 1);
        const bool fechamento = nome.startsWith(QLatin1Char('/'));
        if (fechamento) nome = nome.mid(1);
        // The longest known name has 14 characters; the limit avoids copying a long stretch of
        // text when the next ">" is far away.
        const auto achado = nome.size() <= 16 ? tags().constFind(nome.toString().toLower()) : tags().cend();
        if (achado == tags().cend()) {
            Acrescentar(u"<", pendente);
            // Resumes right after the "<", not after the ">", so that in "a < b <n>" the real tag
            // is still found.
            i = abre + 1;
            continue;
        }
        i = fecha + 1;
        const int tag = *achado;
        if (tag == tMenor) {
            Acrescentar(u"<", pendente);
            continue;
        }
        // Any tag other than a setting makes the line count as printed, so its line feed is kept.
        if (tag < tBarraMostrar || tag > tQRErro) fLinhaSoAjustes = false;
        else fLinhaTemAjustes = true;
        if (tag >= tBarraMostrar) {
            if (fechamento) continue;  // a closing tag without its opening one
            const QString final = QStringLiteral("</") + nome.toString() + QLatin1Char('>');
            qsizetype fim = texto.indexOf(final, i, Qt::CaseInsensitive);
            // Without a closing tag, the rest of the text is the content. Tags inside content are
            // not interpreted; only <lt> is decoded.
            if (fim < 0) fim = n;
            Conteudo(tag, texto.mid(i, fim - i).replace(menor, QStringLiteral("<"), Qt::CaseInsensitive), saida, pendente);
            i = std::min(n, fim + final.size());
            continue;
        }
        escreverPendente();
        switch (tag) {
        case tEsquerda:
        case tCentro:
        case tDireita: {
            const auto alinhamento = TEscPosAlinhamento(tag - tEsquerda);
            // Alignment stays in force until a tag names a different one, so the command is sent
            // only on a change.
            if (alinhamento != fAlinhamento) saida += fDialeto.Alinhar(alinhamento);
            fAlinhamento = alinhamento;
            break;
        }
        case tLogo:
            saida += fDialeto.Logo(fKeyCode1, fKeyCode2);
            // The logo is printed matter, so a following cut needs the full feed again.
            fAvancos = 0;
            break;
        case tCorteTotal:
        case tCorteParcial: saida += Cortar(tag == tCorteParcial); break;
        default: {
            TEscPosFonte nova = fFonte;
            bool *atributo[] = {&nova.negrito, &nova.italico, &nova.sublinhado, &nova.condensado,
                                &nova.expandido, &nova.duplaAltura, &nova.elite};
            *atributo[tag - tNegrito] = !fechamento;
            // The dialect sends only the difference, so opening an attribute already on gives no
            // bytes; fFonte must then be updated to match the printer.
            saida += fDialeto.MudarFonte(fFonte, nova);
            fFonte = nova;
        }
        }
    }
    escreverPendente();
    return saida;
}

// Settings only change fields and leave the pending text alone; codes write it out first, then
// their own command.
void EscPosEncoder::Conteudo(int tag, const QString &conteudo, QByteArray &saida, QString &pendente)
{
    if (tag <= tQRErro) {
        bool ok = false;
        const int valor = conteudo.trimmed().toInt(&ok);
        // A value that is not a whole number keeps the previous setting. Ranges are not checked
        // here, as the dialects clamp the sizes they use.
        if (!ok) return;
        switch (tag) {
        case tBarraMostrar: fBarras.mostrar = valor != 0; break;
        case tBarraAltura: fBarras.altura = valor; break;
        case tBarraLargura: fBarras.largura = valor; break;
        case tQRTipo: fQRCode.tipo = valor; break;
        case tQRLargura: fQRCode.largura = valor; break;
        default: fQRCode.erro = valor; break;
        }
        return;
    }
    if (!pendente.isEmpty()) {
        saida += Texto(pendente);
        pendente.clear();
    }
    if (conteudo.isEmpty()) return;
    fAvancos = 0;
    if (tag == tQRCode) {
        // Sent as UTF-8 and not through Texto, so characters outside the printer's code page
        // survive in the QR code.
        saida += fDialeto.QRCode(conteudo.toUtf8(), fQRCode);
        return;
    }
    const QByteArray comando = fDialeto.CodigoBarras(barra(tag), Texto(conteudo), fBarras);
    // A symbology the printer lacks still prints its code, as text.
    saida += comando.isEmpty() ? Texto(conteudo) : comando;
}

// Tells the dialect how far the paper has already advanced. Setting the count to the full distance
// afterwards means a second cut straight away adds no line feeds.
QByteArray EscPosEncoder::Cortar(bool parcial)
{
    const QByteArray corte = fDialeto.Corte(parcial, fAvancos);
    fAvancos = EscPosDialect::LinhasAteGuilhotina;  // what was printed has gone with the cut
    return corte;
}

QByteArray EscPosEncoder::Corte(bool parcial)
{
    const QByteArray inicio = Inicio();
    return inicio + Cortar(parcial);
}

// Leaves fAvancos unchanged, since opening the drawer prints nothing.
QByteArray EscPosEncoder::Gaveta(int numero) { return Inicio() + fDialeto.Gaveta(numero); }
