/*
 * Fetches new keys with one SELECT holding a getId column per key; the shorter forms end in the
 * list form, which builds the statement, runs it and checks the answer.
 */
#include "data/Chaves.h"

#include "foundation/SqlQuote.h"
#include "platform/db/Query.h"
#include "platform/values/Convert.h"

#include <QStringList>

qint64 NovaChave(TFDConnection &conexao, const QString &tabela)
{
    return NovasChaves(conexao, tabela, 1).front();
}

std::vector<qint64> NovasChaves(TFDConnection &conexao, const QString &tabela, int Quantidade)
{
    return NovasChaves(conexao, {{tabela, Quantidade}});
}

std::vector<qint64> NovasChaves(TFDConnection &conexao, const std::vector<std::pair<QString, int>> &Pedidos)
{
    // One row with a column per key, in the order asked for. Table names come from code; as text
    // the statement is one round trip.
    QString sql = QStringLiteral("SELECT ");
    QStringList tabelas;
    for (const auto &[tabela, quantidade] : Pedidos) {
        const QString chamada = QStringLiteral("getId(") + QuotedSQL(tabela) + QStringLiteral(")");
        for (int i = 0; i < quantidade; ++i) {
            if (!tabelas.isEmpty()) sql += QStringLiteral(", ");
            // The running size numbers the columns: {a, 2}, {b, 1} gives k0 and k1 for a, k2 for
            // b, and tabelas[i] names the table of column i.
            sql += chamada + QStringLiteral(" AS k") + QString::number(tabelas.size());
            tabelas << tabela;
        }
    }
    std::vector<qint64> chaves;
    // Counts of zero or less add no column, and a bare SELECT must not be sent.
    if (tabelas.isEmpty()) return chaves;
    TFDQuery q(&conexao);
    q.SQL.Add(sql);
    q.Open();
    for (int i = 0; i < q.FieldCount(); ++i) {
        const qint64 id = StrToInt64Def(q.Fields()[i].AsString(), -1);
        // Text that is no number becomes -1, so one test refuses it along with negative keys.
        if (id < 0) throw ESemChave(QStringLiteral("getId(\"%1\") não entregou um número.").arg(tabelas.value(i)));
        chaves.push_back(id);
    }
    if (chaves.size() != size_t(tabelas.size())) throw ESemChave(QStringLiteral("getId não entregou as chaves pedidas."));
    return chaves;
}
