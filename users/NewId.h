#pragma once

#include <QString>

class TUADataConnector;

// A new id for rows of a table the component keeps without a key: the server's getId counter of
// that table, which hands each id out once, taken until it is above floor (the largest id the
// table already holds, written by stations that counted for themselves). Throws Exception when
// the counter does not move.
int GetIdAbove(TUADataConnector &db, const QString &table, int floor);
