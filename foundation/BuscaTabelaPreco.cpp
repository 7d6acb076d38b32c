#include "foundation/BuscaTabelaPreco.h"

QStringList ModeloBuscaTabelaPreco()
{
    return {QStringLiteral("SELECT"),
            QStringLiteral("    idTabelaPreco As ID,"),
            QStringLiteral("    nome AS Tabela"),
            QStringLiteral("FROM tabela_precos"),
            QStringLiteral("WHERE status = \"A\" AND ("),
            QStringLiteral("    idTabelaPreco LIKE \"%%\""),
            QStringLiteral("    OR descricao LIKE \"%%\")")};
}
