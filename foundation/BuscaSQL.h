#pragma once

#include <QList>
#include <QString>

// The search templates of the lookup lists: SQL in which each searched column is compared with
// LIKE against a placeholder in double quotes, "%%" for the full pattern and "%*%" for the
// prefix pattern. The operator's text never reaches the SQL as written: each placeholder, quotes
// included, becomes a literal made by the one quoting routine.

// The operator's text as a LIKE pattern: a backslash is searched as written, "%" and "_" stay
// wildcards.
QString TextoBusca(const QString &texto);

struct TTrocaMarcador {
    QString Marcador;  // "%%" or "%*%"
    QString Padrao;    // the LIKE pattern that takes its place
};
// The template line with every quoted placeholder (in double or single quotes) turned into its
// quoted pattern, in one pass, so that nothing a pattern holds is taken for a placeholder.
QString TrocarMarcadores(const QString &linha, const QList<TTrocaMarcador> &trocas);

// The pattern of a picker's search: "%" before the words, between them and after them, so that
// they must stand in the order typed ("A  B" -> "%A%%B%"); the words as TextoBusca gives them.
QString PadraoPalavras(const QString &busca);
