/*
 * Marks every commission row of an account as cancelled in one update, whatever its status.
 */
#include "finance/ComissaoBlo.h"

#include "platform/db/Connection.h"

namespace finance {

void CancelarComissoesDaConta(qint64 idConta, TFDConnection &conexao)
{
    conexao.ExecSQL(QStringLiteral("UPDATE comissoes SET `status` = \"C\" WHERE idConta = :idConta"), {Variant(idConta)});
}

}  // namespace finance
