/*
 * Checks that a row exists by selecting a constant and testing whether the result is empty.
 */
#include "shell/RegistroArmazenado.h"

#include "platform/db/Query.h"

bool RegistroArmazenado(TFDConnection &conexao, const QString &tabela, const QString &chave, const Variant &valor)
{
    TFDQuery q(&conexao);
    // SQL cannot bind identifiers as parameters, so both names are joined into the text unquoted.
    q.SQL.Add(QStringLiteral("SELECT 1 FROM ") + tabela + QStringLiteral(" WHERE ") + chave + QStringLiteral(" = :chave"));
    q.ParamByName(QStringLiteral("chave")).Value = valor;
    q.Open();
    return !q.IsEmpty();
}
