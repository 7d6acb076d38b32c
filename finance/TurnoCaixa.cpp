#include "finance/TurnoCaixa.h"

#include "platform/db/Query.h"

TTurnoCaixa LerTurnoCaixa(TFDConnection &conexao, TBuscaTurno busca, qint32 id)
{
    // A shift whose register or opener row is gone still counts (a second shift must not open
    // on an open register), so the labels are joined, never required.
    TFDQuery q(&conexao);
    q.SQL.Add(QStringLiteral("SELECT"));
    q.SQL.Add(QStringLiteral("  eo.idEntradaOperador, eo.idCaixa, eo.idOprAbertura, eo.dtHrEntrada, eo.dtHrSaida,"));
    q.SQL.Add(QStringLiteral("  CONCAT(c.idCaixa, \" - \", c.descricao) AS Caixa,"));
    q.SQL.Add(QStringLiteral("  CONCAT(ao.idOperador, \" - \", ao.login) AS Operador,"));
    q.SQL.Add(QStringLiteral("  CONCAT(af.idOperador, \" - \", af.login) AS OperadorFechamento"));
    q.SQL.Add(QStringLiteral("FROM (SELECT * FROM entrada_operadores"));
    q.SQL.Add(busca == TBuscaTurno::UltimoDoCaixa ? QStringLiteral("      WHERE idCaixa = :id")
                                                  : QStringLiteral("      WHERE idEntradaOperador = :id"));
    // An open shift comes first: keys drawn on different nodes of a cluster do not follow the
    // order of the openings (each node has keys of its own), and a closed shift with a higher key
    // must not hide the open one.
    q.SQL.Add(QStringLiteral("      ORDER BY dtHrSaida IS NULL DESC, idEntradaOperador DESC"));
    q.SQL.Add(QStringLiteral("      LIMIT 1) AS eo"));
    q.SQL.Add(QStringLiteral("  LEFT JOIN caixas AS c ON (c.idCaixa = eo.idCaixa)"));
    q.SQL.Add(QStringLiteral("  LEFT JOIN acesso_operadores AS ao ON (ao.idOperador = eo.idOprAbertura)"));
    q.SQL.Add(QStringLiteral("  LEFT JOIN acesso_operadores AS af ON (af.idOperador = eo.idOprFechamento)"));
    q.SQL.Add(QStringLiteral("LIMIT 1"));
    q.ParamByName(QStringLiteral("id")).AsInteger = id;
    q.Open();
    TTurnoCaixa t;
    if (q.Eof()) return t;
    t.Existe = true;
    t.IdEntradaOperador = q.FieldByName(QStringLiteral("idEntradaOperador")).AsInteger;
    t.IdCaixa = q.FieldByName(QStringLiteral("idCaixa")).AsInteger;
    t.IdOprAbertura = q.FieldByName(QStringLiteral("idOprAbertura")).AsInteger;
    t.DtHrEntrada = q.FieldByName(QStringLiteral("dtHrEntrada")).AsDateTime;
    t.Aberto = q.FieldByName(QStringLiteral("dtHrSaida")).IsNull();
    t.DtHrSaida = q.FieldByName(QStringLiteral("dtHrSaida")).AsDateTime;
    t.Caixa = q.FieldByName(QStringLiteral("Caixa")).AsString;
    t.Operador = q.FieldByName(QStringLiteral("Operador")).AsString;
    t.OperadorFechamento = q.FieldByName(QStringLiteral("OperadorFechamento")).AsString;
    return t;
}
