/*
 * Reads one settings group through a query that lives only for the call and turns each row into a
 * name and port pair; no rows give an empty list.
 */
#include "reports/ImpressorasMatriciais.h"

#include "platform/db/Query.h"

QList<TMatricialCadastrada> LerImpressorasMatriciais(TFDConnection &conexao)
{
    TFDQuery q(&conexao);
    q.SQL.Add(QStringLiteral("SELECT chave, valor"));
    q.SQL.Add(QStringLiteral("FROM configuracoes"));
    q.SQL.Add(QStringLiteral("WHERE grupo = 'IMPRESSORAMATRICIAL'"));
    q.Open();
    QList<TMatricialCadastrada> impressoras;
    for (; !q.Eof(); q.Next())
        impressoras.append({q.FieldByName(QStringLiteral("chave")).GetAsString(), q.FieldByName(QStringLiteral("valor")).GetAsString()});
    q.Close();
    return impressoras;
}
