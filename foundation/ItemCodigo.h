#pragma once

#include <QString>
#include <QStringList>

class TFDConnection;

// Items of the combo boxes and lookup lists: a code in square brackets, a blank and a
// description ("[12] Nome"), or the description first and the code at the end ("Nome [12]").

// The text between the first "[" and the first "]" (from the start when there is no "["); empty
// when there is no "]".
QString ExtrairCodigo(const QString &texto);

// Mode 0 (code first): what follows the first "]"; mode 1 (code at the end): what precedes the
// first "["; trimmed. Empty without a "]" or for another mode.
QString ExtrairDescricao(const QString &texto, int modo);

// Index of the first item whose code part is "[codigo]"; -1 when the list is missing or empty,
// `indicePadrao` when no item has the code.
int GetIndexCodigo(const QStringList *lista, const QString &codigo, int indicePadrao, bool codigoNoFim);

// The items of a query's rows: "[code] " and, with a name column, a blank and the name ("[12]  Nome",
// two blanks), or with the name first the name, a blank and the code part ("Nome [12] "). A
// first-line text starts the list with "- " and that text. Errors of the query pass.
QStringList CarregarListaSQL(TFDConnection &conexao, const QString &sql, const QString &campoCodigo,
                             const QString &campoNome, const QString &primeiraLinha, bool nomePrimeiro);
