#pragma once

#include <QString>

class TFDConnection;

// This workstation's identifier for the update lock (the serial kept in table block): the
// machine id of the operating system, or the host name where there is none. Stable across runs;
// the lock-taking side writes the same value.
QString IdentificadorMaquina();

// The update lock: while one workstation upgrades the shared database its serial stands in table
// block and the others stay out.
class TAtualizador {
public:
    // The connection to work on.
    TFDConnection *Conector = nullptr;

    // Whether this workstation may use the database: True when block is empty, when its first
    // serial is this machine's, or when the check itself fails (a missing table, for example).
    bool ChecaPermissaoConexao();
};
