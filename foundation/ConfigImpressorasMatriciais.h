#pragma once

#include <QList>
#include <QString>

class TFDConnection;

// A dot-matrix printer of the settings table: its name and where its text goes (its port or
// network share), as stored.
struct TMatricialCadastrada {
    QString Nome;         // the key
    QString Comunicacao;  // the value
};

// The settings group "IMPRESSORAMATRICIAL": one row per dot-matrix printer, keyed by the
// printer's name. Its keys are whatever names the shop gave its printers, so the group is read
// and written as a list instead of being bound to fields. Database errors pass to the caller;
// the writes run in the caller's unit of work.
struct TConfigImpressorasMatriciais {
    enum TOrdem { oArmazenada, oNome };

    QList<TMatricialCadastrada> Impressoras;

    // The printers in the order the database returns them, or by name.
    static TConfigImpressorasMatriciais Ler(TFDConnection &conexao, TOrdem ordem = oArmazenada);

    static void Inserir(const TMatricialCadastrada &impressora, TFDConnection &conexao);
    // The printer stored under `original` takes the new name and address.
    static void Alterar(const QString &original, const TMatricialCadastrada &impressora, TFDConnection &conexao);
    static void Apagar(const QString &nome, TFDConnection &conexao);
};
