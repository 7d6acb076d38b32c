/*
 * Holds the price-table query as a template and fills in its pattern and order.
 */
#include "foundation/BuscaTabelaPreco.h"

#include "foundation/BuscaSQL.h"

QStringList ModeloBuscaTabelaPreco()
{
    // The parentheses keep the status condition over both comparisons; without them a matching
    // description would also bring in inactive tables.
    return {QStringLiteral("SELECT"),
            QStringLiteral("    idTabelaPreco As ID,"),
            QStringLiteral("    nome AS Tabela"),
            QStringLiteral("FROM tabela_precos"),
            QStringLiteral("WHERE status = \"A\" AND ("),
            QStringLiteral("    idTabelaPreco LIKE \"%%\""),
            QStringLiteral("    OR descricao LIKE \"%%\")")};
}

QStringList ConsultaBuscaTabelaPreco(const QString &padrao, const QString &ordem)
{
    QStringList linhas;
    for (const QString &linha : ModeloBuscaTabelaPreco())
        linhas << TrocarMarcadores(linha, {{QStringLiteral("%%"), padrao}});
    // The order goes last, after the WHERE clause: "Tabela" adds ORDER BY `Tabela`, the alias of
    // nome.
    if (!ordem.isEmpty())
        linhas << QStringLiteral("ORDER BY `%1`").arg(ordem);
    return linhas;
}
