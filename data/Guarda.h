#pragma once

#include <QString>

class TFDConnection;

// Takes, inside the caller's unit of work, the guard of Recurso's row Chave: writes its row of
// guardas, so that no other station's unit that takes the same guard commits beside this one. On
// one server the second waits for this unit; on a Galera cluster, where a row read FOR UPDATE is
// locked on its own node only, the cluster refuses the second at its commit (1213) because both
// wrote the same row. A database without the guardas table still runs on one server (the
// caller's own lock holds there); on a cluster that is refused, naming the table.
void TomarGuarda(TFDConnection &conexao, const QString &Recurso, qint64 Chave);
