#pragma once

#include <QString>
#include <vector>

class TFDConnection;

// The locks of the fiscal series (table aidfs). Every unit of work that takes a number of a
// series or gives one back locks the series rows it needs first, before any movement row, one
// by one in key order: two stations then never each hold what the other waits for. The locks
// last until the unit ends.

// Locks those series rows (ids of 0 or less and repeats are passed over).
void TravarSeries(TFDConnection &conexao, std::vector<qint32> ids);
// The series rows of the movements whose column (idMovimentacao or idVenda) holds the id, as
// committed now (no lock).
std::vector<qint32> SeriesDosMovimentos(TFDConnection &conexao, const QString &coluna, qint64 id);
// The series rows of a document type ("NFe", "NFCe", "CFe").
std::vector<qint32> SeriesDaEspecie(TFDConnection &conexao, const QString &especie);
