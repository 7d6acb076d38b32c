#pragma once

#include "platform/values/Exception.h"

#include <QString>
#include <utility>
#include <vector>

class TFDConnection;

// Keys of the writers' inserts. Keys come from the server's getId counter, never from MAX()+1:
// several stations insert into the same tables.

// getId answered something that is no key.
class ESemChave : public Exception {
public:
    using Exception::Exception;
};

// The next key of a table; ESemChave when getId answers no number.
qint64 NovaChave(TFDConnection &conexao, const QString &tabela);
// Quantidade keys of a table in one round trip, one getId call each.
std::vector<qint64> NovasChaves(TFDConnection &conexao, const QString &tabela, int Quantidade);
// Keys of several tables in one round trip: for each (table, count) that many, in that order.
std::vector<qint64> NovasChaves(TFDConnection &conexao, const std::vector<std::pair<QString, int>> &Pedidos);
