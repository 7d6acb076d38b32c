#pragma once

// Stations of their own for the cash-register races: each a process with its own connection to
// the test's database, let go together from a named lock the test holds.
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class TFDConnection;
class TestDatabase;

// In a station: its connection to the database named (server from NERP_TEST_DB_*), once it has
// waited for the named lock and let it go. Throws Exception when either cannot be had.
std::unique_ptr<TFDConnection> ConectarEstacao(const QString &banco, const QString &trava);

// In the test: runs the station program once per operator, each given the database, the lock and
// its operator, while this session holds the lock; lets them go together once every one waits
// on it. What each printed, a line an entry, in the order of the operators; a station that does
// not start, wait or end in time, or ends with another code than 0, fails the test.
QList<QStringList> CorrerEstacoes(TestDatabase &db, const QString &programa, const QStringList &operadores);
