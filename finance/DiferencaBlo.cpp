/*
 * Works on a person's entries in the diferenca table: their balance, their deletion by text and
 * the reading of one entry by key. Deletion hands a failure back as a message in its result, while
 * GetSaldo lets the exception reach the caller.
 */
#include "finance/DiferencaBlo.h"

#include "finance/UmRegistro.h"
#include "foundation/MotivoFalha.h"
#include "platform/db/Query.h"

// Entries of type "C" add and all others subtract: a "C" of 50 and a "D" of 20 give 30. COALESCE
// turns the NULL sum of a person without entries into 0.
Currency TDiferencaBlo::GetSaldo(qint32 idPessoa)
{
    TFDQuery q(Conector());
    q.SQL.Add(QStringLiteral("SELECT COALESCE(SUM(IF(tipo = 'C', vValor, -1 * vValor)), 0) AS saldo"));
    q.SQL.Add(QStringLiteral("FROM diferenca"));
    q.SQL.Add(QStringLiteral("WHERE idPessoa = :idPessoa"));
    q.ParamByName(QStringLiteral("idPessoa")).AsInteger = idPessoa;
    q.Open();
    return q.FieldByName(QStringLiteral("saldo")).AsCurrency();
}

TReturnBoolean TDiferencaBlo::DeleteByHistorico(qint32 idPessoa, const QString &aValue)
{
    auto r = TReturnBoolean::Falha(QString());
    try {
        TFDQuery q(Conector());
        q.SQL.Add(QStringLiteral("DELETE FROM diferenca"));
        q.SQL.Add(QStringLiteral("WHERE idPessoa = :idPessoa"));
        q.SQL.Add(QStringLiteral("  AND historico = :historico"));
        q.ParamByName(QStringLiteral("idPessoa")).AsInteger = idPessoa;
        q.ParamByName(QStringLiteral("historico")).AsString = aValue;
        q.ExecSQL();
        // Success means the statement ran, even if no row matched; several rows with the same text
        // all go.
        r = TReturnBoolean::Sucesso(true);
    } catch (const Exception &e) {
        r.Mensage = MotivoDaFalha(e);
    }
    return r;
}

TReturnCustom<TDiferencaDto> TDiferencaBlo::SelectById(qint64 idDiferenca)
{
    auto lista = TResultado::Falha(QString());
    SelectBy(std::vector<TFiltro>{{QStringLiteral("diferenca.idDiferenca"), Variant(idDiferenca)}}, lista);
    return UmRegistro<TDiferencaDto>(std::move(lista));
}
