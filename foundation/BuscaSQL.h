#pragma once

#include <QList>
#include <QString>
#include <QStringList>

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

// What a typed search of a lookup list fills its template with.
struct TPedidoBusca {
    QStringList Modelo;      // the template's lines
    QString Texto;           // the search text, trimmed
    bool EmBranco = false;   // a text of two characters or less matches nothing
    bool Limitado = false;   // a first listing: a short text lists everything (the caller limits the rows)
    bool PorNomeF3 = false;  // the text asked by F3: looked for in the name columns, blanks kept
    QStringList CamposID;    // the columns a text of digits only is looked for in
    QStringList CamposNome;  // the columns any other text is looked for in
};
// The template's lines with the placeholders filled. A search restricted to the code or the name
// columns (the text, digits or not, and the columns named) fills the "%%" of the lines naming one
// of those columns (without regard to case) with the text and those of every other line with
// SemResultadoBusca; otherwise every "%%" gets the text. Blanks match anything in between, except
// in an F3 search by name. "%*%" gets the text as a prefix.
QStringList PreencherBusca(const TPedidoBusca &pedido);
// The LIKE pattern PreencherBusca puts in the "%%" of that template line.
QString PadraoDaLinha(const TPedidoBusca &pedido, const QString &linha);
// The LIKE pattern PreencherBusca puts in "%*%": the text as a prefix ("%%" for no text).
QString PadraoInicio(const TPedidoBusca &pedido);
// The lines of a list's first listing: its first ten rows, unless the lines limit them already.
QStringList PrimeiraListagem(QStringList linhas);
// A text that no searched column holds: the conditions that must match nothing compare with it.
QString SemResultadoBusca();

// The pattern of a picker's search: "%" before the words, between them and after them, so that
// they must stand in the order typed ("A  B" -> "%A%%B%"); the words as TextoBusca gives them.
QString PadraoPalavras(const QString &busca);
