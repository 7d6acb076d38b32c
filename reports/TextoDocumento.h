#pragma once

#include <QString>
#include <QStringList>

// Line work shared by the text documents (dot-matrix and receipt printer), where every line
// must stand on its own: a break inside a field would start a line the layout does not expect.

// CR LF, CR and LF each made one blank.
QString SemQuebras(const QString &texto);

// The text's own lines (broken at CR LF, CR and LF), each cut into pieces of `largura`
// characters; an empty line stays one empty line.
QStringList LinhasFatiadas(const QString &texto, int largura);

// The first `primeira` characters of the text, then the rest in pieces of `largura`, each after
// `recuo` (a name that continues under its label). Breaks in the text are made blanks first.
QStringList Continuar(const QString &texto, int primeira, const QString &recuo, int largura);

// The company's legal name as the text documents print it: no accents, no mask characters.
QString RazaoSocialTexto(const QString &razaoSocial);
// "CNPJ: " and the unmasked CNPJ, then "FONE: " and the telephone right-aligned to `largura`.
QString CnpjFoneTexto(const QString &cnpj, const QString &tel, int largura);
