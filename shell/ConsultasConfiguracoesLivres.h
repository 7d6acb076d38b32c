#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class TFDConnection;

// The statements of the station's own settings screen. Database errors pass to the caller.

// The items ("[code]  name") of the cash registers of kind "C", the active stocks and the active
// price tables (these with "- Padrão" first).
QStringList ListaCaixas(TFDConnection &conexao);
QStringList ListaEstoquesAtivos(TFDConnection &conexao);
QStringList ListaTabelasPrecoAtivas(TFDConnection &conexao);

// A dot-matrix printer of the settings table (TConfigImpressorasMatriciais) as the screen edits
// it: its name is the key, its address the value.
struct TImpressoraGravada {
    QString Nome;
    QString Comunicacao;
    // The name it is stored under; nothing for a printer not stored yet.
    std::optional<QString> Original;
};

// The stored printers, by name, each with its name as the original.
QList<TImpressoraGravada> ImpressorasMatriciais(TFDConnection &conexao);
// Deletes the printers stored under `apagadas`, updates the `linhas` that have an original (by
// that name), then inserts the others, each group in the order given. The caller holds the unit
// of work.
void GravarImpressorasMatriciais(TFDConnection &conexao, const QStringList &apagadas, const QList<TImpressoraGravada> &linhas);

// The text of the customers' look-up list of the counter-sale customer.
QStringList SqlListaClientes();
