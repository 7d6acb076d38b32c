/*
 * Turns column names into LIKE lines joined by OR; an empty list of columns gives no lines at all.
 */
#include "sales/CondicoesPesquisa.h"

QStringList CondicoesPesquisa(const QStringList &colunas)
{
    QStringList linhas;
    for (int i = 0; i < colunas.size(); ++i)
        linhas << (i == 0 ? QStringLiteral("  ") : QStringLiteral("  OR ")) + colunas[i] + QStringLiteral(" LIKE \"%%\"");
    return linhas;
}
