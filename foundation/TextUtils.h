#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// Free text routines used all over the system: receipt and dot-matrix lines, masks, accents,
// random codes and digests.

// A random text of `tamanho` characters (at least 1) drawn uniformly from the alphabet of `tipo`:
// 0 digits and letters of both cases, 1 letters only, 2 digits only. Throws EParamError otherwise.
QString GerarTextoAleatorio(int tamanho, int tipo);

// MD5 of the UTF-8 bytes as 32 lower-case hexadecimal digits.
QString GerarMD5(const QString &texto);

std::vector<QString> StringListToArray(const QStringList &lista);

// Only the digits 0 to 9 and the characters of `permitidos`, then trimmed.
QString SomenteNumeros(const QString &texto, const QString &permitidos = QString());

// The whole fill text goes in once per missing character, so a fill of more than one character
// overshoots the size; a text already as long as the size comes back unchanged, never cut.
QString PreencherEsquerda(const QString &texto, const QString &preenchimento, int tamanho);
QString PreencherDireita(const QString &texto, const QString &preenchimento, int tamanho);
// (size - length) / 2 fill texts on the left and, with `ambosLados`, as many on the right: an odd
// difference leaves the result one short of the size.
QString Centralizar(const QString &texto, const QString &preenchimento, int tamanho, bool ambosLados);

// Trimmed, then without the mask characters ("¹²³£¢¬§ªº.,-/\(){}[]"); with `removerEspacos` also
// without blanks.
QString RemoverMascara(const QString &texto, bool removerEspacos);
// Accented letters to their plain letters; "&ºª§¹²³£¢¬" to blanks.
QString RemoverAcentos(const QString &texto);

// The first or last `n` characters; empty for n <= 0.
QString Esquerda(const QString &texto, int n);
QString Direita(const QString &texto, int n);

// A text in lines of fixed-pitch type: the first takes at most `primeira` characters, each next one
// `recuo` and at most `largura` more. A line ends at its last blank when the word after it fits on
// the next line, and that blank is not printed; a word longer than a line is cut where the line
// ends. No other character is lost; an empty text is one empty line.
QStringList QuebrarLinhas(const QString &texto, int primeira, const QString &recuo, int largura);

QString IIf(bool condicao, const QString &seVerdadeiro, const QString &seFalso);

// Percent-encodes "%", blank and "!*'();:@&=+$,/?#[]." (the updater's request).
QString CodificarURL(const QString &texto);
