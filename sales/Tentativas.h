#pragma once

#include "platform/values/Exception.h"

#include <QString>
#include <functional>
#include <utility>
#include <vector>

class TFDConnection;
class TFDQuery;

// Keys and key collisions of the sale's own writers. Keys come from the server's getId counter,
// never from MAX()+1: several stations insert into the same tables. In the sales namespace: the
// movements' writers keep a NovaChave of their own (movements/Colunas.h) in the same program.
namespace sales {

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

// Runs the statement (Vezes above 0: that many times, as array DML). An error whose text holds
// "Duplicate entry" (another station took the key meanwhile) is tried again after a pause of
// 500 ms, five attempts in all; NovaTentativa runs before every attempt after the first (an insert
// draws a fresh key there). After the fifth collision an Exception with the message Esgotado is
// raised; any other error passes on as it is.
void ExecutarComTentativas(TFDQuery &q, const std::function<void()> &NovaTentativa, const QString &Esgotado, int Vezes = 0);
// The NovaTentativa of an insert whose key is the parameter Parametro: a fresh key of Tabela,
// kept in Chave and bound to the parameter.
std::function<void()> OutraChave(TFDQuery &q, const QString &Tabela, const QString &Parametro, qint64 &Chave);

}  // namespace sales
