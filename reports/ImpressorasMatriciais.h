#pragma once

#include <QList>
#include <QString>

class TFDConnection;

// A dot-matrix printer of the settings group "IMPRESSORAMATRICIAL": its name (chave) and where
// its text goes (valor), as stored.
struct TMatricialCadastrada {
    QString Nome;
    QString Porta;
};

// The printers in the database's order. Errors of the query pass.
QList<TMatricialCadastrada> LerImpressorasMatriciais(TFDConnection &conexao);
