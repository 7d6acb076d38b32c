#pragma once

#include "platform/db/Field.h"
#include "platform/values/Variant.h"

#include <QString>
#include <QStringList>
#include <vector>

class TFDConnection;

// A value of a write, typed so that a NULL goes to the server as a NULL of its kind.
struct TValorSql {
    TFieldDataType tipo;
    Variant valor;  // null: NULL
};

// Inserts the rows into the table, each with its own key from getId in the column Chave and every
// value bound, as one insert run once per row (array DML): the rows stored are those one insert
// per row would store, in two round trips (the keys, the insert) whatever their number. The
// server runs it as one statement, so a key taken meanwhile by another station fails all of it,
// and it runs again with fresh keys (five attempts, then an Exception with the message Esgotado).
// Every row holds one value per column, in the order of Colunas. Chaves, when given, are keys the
// caller drew already (one per row) for the first attempt.
void InserirLinhas(TFDConnection &conexao, const QString &Tabela, const QString &Chave, const QStringList &Colunas,
                   const std::vector<std::vector<TValorSql>> &Linhas, const QString &Esgotado,
                   const std::vector<qint64> &Chaves = {});
