/*
 * Finds the rows of aidfs that a unit of work needs and locks them with one statement per row. The
 * two lookups share Ids and lock nothing; their lists can go straight to TravarSeries, which puts
 * them in order itself.
 */
#include "movements/SeriesFiscais.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <algorithm>

namespace {

// The column idAidf of the rows of the statement, whose one parameter is :valor.
std::vector<qint32> Ids(TFDConnection &conexao, const QString &sql, const Variant &valor)
{
    TFDQuery q(&conexao);
    q.SQL.Add(sql);
    q.ParamByName(QStringLiteral("valor")).SetValue(valor);
    std::vector<qint32> ids;
    for (q.Open(); !q.Eof(); q.Next()) ids.push_back(q.FieldByName(QStringLiteral("idAidf")).AsInteger());
    return ids;
}

}  // namespace

void TravarSeries(TFDConnection &conexao, std::vector<qint32> ids)
{
    // The sort gives the common key order and also brings equal ids together, which std::unique
    // needs to drop repeats.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    for (const qint32 id : ids)
        if (id > 0)
            conexao.ExecSQLScalar(QStringLiteral("SELECT idAidf\nFROM aidfs\nWHERE\n  idAidf = :idAidf\nFOR UPDATE"), {Variant(id)});
}

std::vector<qint32> SeriesDosMovimentos(TFDConnection &conexao, const QString &coluna, qint64 id)
{
    // A column name cannot be a bound parameter, so coluna is joined into the text and only the id
    // is bound.
    return Ids(conexao,
               QStringLiteral("SELECT DISTINCT idAidf\nFROM movimentacao\nWHERE ") + coluna +
                   QStringLiteral(" = :valor\n  AND idAidf > 0"),
               Variant(id));
}

std::vector<qint32> SeriesDaEspecie(TFDConnection &conexao, const QString &especie)
{
    return Ids(conexao, QStringLiteral("SELECT idAidf\nFROM aidfs\nWHERE especie = :valor"), Variant(especie));
}
