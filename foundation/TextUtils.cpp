/*
 * Offers independent text helpers that take their input by constant reference or value and return
 * a new text or list. Padding and centring work from the count of missing characters, while the
 * mask, accent and URL routines replace characters from fixed tables. QuebrarLinhas is the one
 * with real control flow: it walks the text by index and decides at each line end whether to break
 * at a blank or inside a word.
 */
#include "foundation/TextUtils.h"

#include "foundation/Exceptions.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <algorithm>
#include <iterator>

QString GerarTextoAleatorio(int tamanho, int tipo)
{
    static const QString digitos = QStringLiteral("0123456789");
    static const QString letras = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    if (tamanho < 1) throw EParamError(QStringLiteral("GerarTextoAleatorio: o tamanho deve ser ao menos 1."));
    QString alfabeto;
    switch (tipo) {
    case 0: alfabeto = digitos + letras; break;
    case 1: alfabeto = letras; break;
    case 2: alfabeto = digitos; break;
    default: throw EParamError(QStringLiteral("GerarTextoAleatorio: tipo de alfabeto inválido (%1).").arg(tipo));
    }
    // The codes serve as passwords and tokens: the operating system's generator, never a
    // generator reseeded from the clock.
    QRandomGenerator *gerador = QRandomGenerator::system();
    QString texto;
    texto.reserve(tamanho);
    // bounded excludes its upper limit, so the 62 characters of type 0 give indexes 0 to 61.
    for (int i = 0; i < tamanho; ++i) texto += alfabeto[int(gerador->bounded(quint32(alfabeto.size())))];
    return texto;
}

QString GerarMD5(const QString &texto)
{
    return QString::fromLatin1(QCryptographicHash::hash(texto.toUtf8(), QCryptographicHash::Md5).toHex());
}

std::vector<QString> StringListToArray(const QStringList &lista)
{
    return std::vector<QString>(lista.cbegin(), lista.cend());
}

QString SomenteNumeros(const QString &texto, const QString &permitidos)
{
    QString resultado;
    for (QChar c : texto) {
        // "R$ 1.234,50" with "," permitted gives "1234,50".
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || permitidos.contains(c)) resultado += c;
    }
    return resultado.trimmed();
}

QString PreencherEsquerda(const QString &texto, const QString &preenchimento, int tamanho)
{
    // "42" filled with "0" to size 5 lacks 3 and becomes "00042"; zero or a negative count returns
    // the text as it is.
    const int faltam = tamanho - int(texto.size());
    return faltam > 0 ? preenchimento.repeated(faltam) + texto : texto;
}

QString PreencherDireita(const QString &texto, const QString &preenchimento, int tamanho)
{
    const int faltam = tamanho - int(texto.size());
    return faltam > 0 ? texto + preenchimento.repeated(faltam) : texto;
}

QString Centralizar(const QString &texto, const QString &preenchimento, int tamanho, bool ambosLados)
{
    // "abc" with "-" and size 8 gives (8 - 3) / 2 = 2, so "--abc--" with both sides or "--abc"
    // without.
    const int p = (tamanho - int(texto.size())) / 2;
    if (p <= 0) return texto;
    const QString lado = preenchimento.repeated(p);
    return lado + texto + (ambosLados ? lado : QString());
}

QString RemoverMascara(const QString &texto, bool removerEspacos)
{
    static const QString mascara = QStringLiteral("¹²³£¢¬§ªº.,-/\\(){}[]");
    QString resultado = texto.trimmed();
    // "(11) 5555-1234" becomes "11 55551234" here; the inner blank goes only with removerEspacos.
    for (QChar c : mascara) resultado.remove(c);
    if (removerEspacos) resultado.remove(QLatin1Char(' '));
    return resultado;
}

QString RemoverAcentos(const QString &texto)
{
    // The two tables pair by position, so a character added to one needs its counterpart at the
    // same place in the other. The size of 49 counts the terminator, which the loop below leaves
    // out.
    static constexpr char16_t comAcento[] = u"ÁÉÍÓÚáéíóúÀÈÌÒÙàèìòùÂÊÎÔÛâêîôûÃÕãõÜüÇç&ºª§¹²³£¢¬";
    static constexpr char16_t semAcento[] = u"AEIOUaeiouAEIOUaeiouAEIOUaeiouAOaoUuCc          ";
    static_assert(std::size(comAcento) == 49 && std::size(semAcento) == 49, "48 pairs");
    QString resultado = texto;
    for (std::size_t i = 0; i + 1 < std::size(comAcento); ++i) resultado.replace(QChar(comAcento[i]), QChar(semAcento[i]));
    return resultado;
}

// The guard matters for negative counts, for which QString::left would return the whole text.
QString Esquerda(const QString &texto, int n) { return n <= 0 ? QString() : texto.left(n); }

QString Direita(const QString &texto, int n) { return n <= 0 ? QString() : texto.right(n); }

QStringList QuebrarLinhas(const QString &texto, int primeira, const QString &recuo, int largura)
{
    QStringList linhas;
    QString prefixo;
    qsizetype inicio = 0;
    // At least one character per line, so that each turn of the loop moves forward and it ends.
    qsizetype cabe = std::max(primeira, 1);
    const qsizetype seguintes = std::max(largura, 1);
    const QChar branco = QLatin1Char(' ');
    while (texto.size() - inicio > cabe) {
        const qsizetype corte = inicio + cabe;  // the first character that does not fit
        qsizetype fim = corte;
        qsizetype proximo = corte;
        if (texto[corte] == branco) {
            proximo = corte + 1;
        } else if (const qsizetype espaco = texto.lastIndexOf(branco, corte - 1); espaco > inicio) {
            // The word crossing the cut is measured to its end. "abc defgh ij" with both widths 6
            // cuts at index 6, inside "defgh"; its 5 characters fit the next line, so the lines
            // are "abc", "defgh" and "ij". With largura 4 it would not fit, and the first line
            // would be "abc de".
            qsizetype fimPalavra = texto.indexOf(branco, corte);
            if (fimPalavra < 0) fimPalavra = texto.size();
            if (fimPalavra - (espaco + 1) <= seguintes) {
                fim = espaco;
                proximo = espaco + 1;
            }
        }
        linhas << prefixo + texto.mid(inicio, fim - inicio);
        prefixo = recuo;
        inicio = proximo;
        // From the second line on the limit is largura, which does not count the recuo put in
        // front.
        cabe = seguintes;
    }
    linhas << prefixo + texto.mid(inicio);
    return linhas;
}

QString IIf(bool condicao, const QString &seVerdadeiro, const QString &seFalso)
{
    // Both texts are evaluated before the call, whichever is returned, so neither argument may
    // depend on the condition being true.
    return condicao ? seVerdadeiro : seFalso;
}

QString CodificarURL(const QString &texto)
{
    // "%" first, so that the codes put in by the later steps stay as they are.
    static const char *const codigos[][2] = {
        {"%", "%25"}, {" ", "%20"}, {"!", "%21"}, {"*", "%2A"}, {"'", "%27"}, {"(", "%28"}, {")", "%29"},
        {";", "%3B"}, {":", "%3A"}, {"@", "%40"}, {"&", "%26"}, {"=", "%3D"}, {"+", "%2B"}, {"$", "%24"},
        {",", "%2C"}, {"/", "%2F"}, {"?", "%3F"}, {"#", "%23"}, {"[", "%5B"}, {"]", "%5D"}, {".", "%2E"},
    };
    QString resultado = texto;
    // The table is applied pair by pair over the whole text: "a b%" becomes "a b%25" and then
    // "a%20b%25".
    for (const auto &par : codigos) resultado.replace(QLatin1String(par[0]), QLatin1String(par[1]));
    return resultado;
}
