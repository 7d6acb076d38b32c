#pragma once

#include <QString>
#include <QStringList>

// Line work of the reports' texts.

// CR LF, CR and LF each made one blank.
QString SemQuebras(const QString &texto);
// The text's own lines, each cut into pieces of `largura` characters; an empty line stays one.
QStringList LinhasFatiadas(const QString &texto, int largura);
// Blanks in front up to `largura` (never cut).
QString AlinharDireita(const QString &texto, int largura);
// The number with zeros in front up to `largura` (never cut).
QString Zeros(qint64 valor, int largura);
