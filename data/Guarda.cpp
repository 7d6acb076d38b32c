#include "data/Guarda.h"

#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/values/Exception.h"

namespace {

constexpr unsigned TabelaInexistente = 1146;
constexpr unsigned VariavelInexistente = 1193;

// Whether the server is a node of a Galera cluster; a server without the replication's variables
// (MySQL) is none.
bool NoDeCluster(TFDConnection &conexao)
{
    try {
        return conexao.ExecSQLScalar(QStringLiteral("SELECT @@GLOBAL.wsrep_on"), {}).toInt() != 0;
    } catch (const EFDDBEngineException &e) {
        if (e.ErrorCode() != VariavelInexistente) throw;
        return false;
    }
}

}  // namespace

void TomarGuarda(TFDConnection &conexao, const QString &Recurso, qint64 Chave)
{
    try {
        conexao.ExecSQL(QStringLiteral("INSERT INTO guardas (recurso, chave, vez) VALUES (:recurso, :chave, 1) "
                                       "ON DUPLICATE KEY UPDATE vez = vez + 1"),
                        {Variant(Recurso), Variant(Chave)});
    } catch (const EFDDBEngineException &e) {
        if (e.ErrorCode() != TabelaInexistente) throw;
        // Only the statement failed: the unit goes on, under the caller's lock alone, on a server
        // that is no cluster node.
        if (!NoDeCluster(conexao)) return;
        throw Exception(QStringLiteral("O banco de dados é um cluster Galera e não tem a tabela guardas, sem a qual duas "
                                       "estações gravariam ao mesmo tempo o que só uma pode gravar (docs/cluster.md): %1")
                            .arg(e.Message()));
    }
}
