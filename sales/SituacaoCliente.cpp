/*
 * Reads a customer's limit and open receivables in one grouped query and derives the credit still
 * available.
 */
#include "sales/SituacaoCliente.h"

#include "platform/db/Query.h"

TSituacaoCliente CarregarSituacaoCliente(TFDConnection &conexao, qint32 idCliente, const QDate &hoje)
{
    TSituacaoCliente s;
    if (idCliente <= 0) return s;
    TFDQuery q(&conexao);
    q.SQL.Add(QStringLiteral("SELECT"));
    q.SQL.Add(QStringLiteral("  p.limiteCredito,"));
    q.SQL.Add(QStringLiteral("  COALESCE(SUM(c.valor), 0) AS aberto,"));
    // The comparison is strict, so an account due on the day given is not yet late.
    q.SQL.Add(QStringLiteral("  COALESCE(SUM(CASE WHEN c.dtVencimento < :hoje THEN c.valor END), 0) AS atraso"));
    q.SQL.Add(QStringLiteral("FROM pessoas AS p"));
    // The account conditions belong to the join: in the WHERE they would drop a customer without
    // open accounts, and his limit with him.
    q.SQL.Add(QStringLiteral("  LEFT JOIN contas AS c ON (c.idPessoa = p.idPessoa AND c.tipo = \"C\" AND c.status = \"A\")"));
    q.SQL.Add(QStringLiteral("WHERE p.idPessoa = :idPessoa"));
    q.SQL.Add(QStringLiteral("GROUP BY p.idPessoa, p.limiteCredito"));
    q.ParamByName(QStringLiteral("hoje")).AsDate = TDateTime::fromDate(hoje);
    q.ParamByName(QStringLiteral("idPessoa")).AsInteger = idCliente;
    q.Open();
    if (q.IsEmpty()) return s;
    s.Limite = q.FieldByName(QStringLiteral("limiteCredito")).AsCurrency();
    // Can fall below zero: a limit of 1000 with 1200 open gives -200.
    s.Disponivel = s.Limite - q.FieldByName(QStringLiteral("aberto")).AsCurrency();
    s.Atraso = q.FieldByName(QStringLiteral("atraso")).AsCurrency();
    return s;
}
