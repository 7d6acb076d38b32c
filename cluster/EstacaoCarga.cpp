// One station of the load on its own node: its own connection and single objects, its operations
// one line each on the standard output (cluster/Carga.h).
//
//     cluster_estacao <port> <database> <node> <station> <seconds> <seed>   (user from NERP_TEST_DB_*)
#include "cluster/Carga.h"
#include "platform/db/Connection.h"
#include "platform/dialogs/DialogService.h"
#include "platform/values/Exception.h"
#include "test_support/TestDatabase.h"

#include <QTextStream>

int main(int argc, char *argv[])
{
    QTextStream erro(stderr);
    if (argc != 7) {
        erro << "uso: cluster_estacao <porta> <banco> <nó> <estação> <segundos> <semente>, com NERP_TEST_DB_*\n";
        return 2;
    }
    const std::optional<TestDbServer> servidor = TestDbServer::FromEnvironment();
    if (!servidor) {
        erro << "sem NERP_TEST_DB_*\n";
        return 2;
    }
    try {
        ScopedScriptedDialogs dialogos;
        const auto conexao = carga::Conectar(*servidor, QString::fromLocal8Bit(argv[1]).toUInt(), QString::fromLocal8Bit(argv[2]));
        carga::Estacao(*conexao, atoi(argv[3]), atoi(argv[4]), atoi(argv[5]), unsigned(atoi(argv[6])));
        return 0;
    } catch (const Exception &e) {
        erro << "erro: " << e.Message() << "\n";
        return 2;
    }
}
