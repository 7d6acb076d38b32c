#pragma once

#include "data/Chaves.h"

#include <QString>
#include <functional>

class TFDConnection;
class TFDQuery;

// Key collisions of the sale's own writers (keys: data/Chaves.h).

// Runs the statement (Vezes above 0: that many times, as array DML). An error whose text holds
// "Duplicate entry" (another station took the key meanwhile) is tried again after a pause of
// 500 ms, five attempts in all; NovaTentativa runs before every attempt after the first (an insert
// draws a fresh key there). After the fifth collision an Exception with the message Esgotado is
// raised; any other error passes on as it is.
void ExecutarComTentativas(TFDQuery &q, const std::function<void()> &NovaTentativa, const QString &Esgotado, int Vezes = 0);
// The NovaTentativa of an insert whose key is the parameter Parametro: a fresh key of Tabela,
// kept in Chave and bound to the parameter.
std::function<void()> OutraChave(TFDQuery &q, const QString &Tabela, const QString &Parametro, qint64 &Chave);
