#pragma once

#include "test_support/TestDatabase.h"

#include <QString>
#include <chrono>
#include <vector>

struct st_mysql;
class TFDConnection;

// What the benchmarks that set the station against the client library share: the server of
// scripts/bench, a connection of each kind to the database they made, and the measures.

using Relogio = std::chrono::steady_clock;

// The server from NERP_BENCH_DB_HOST, _PORT, _USER and _PASSWORD; ends the program without it.
TestDbServer ServidorBench();
// The station's connection to that database, open.
void AbrirConexao(TFDConnection &conexao, const TestDbServer &servidor, const QString &banco);
// A client library session on it, utf8mb4; ends the program when it cannot connect.
st_mysql *ConectarCliente(const TestDbServer &servidor, const QString &banco);

double Ms(Relogio::duration d);
double Micros(Relogio::duration d);
double Mediana(std::vector<double> v);
// The resident memory of this process in kB.
long ResidenteKb();
