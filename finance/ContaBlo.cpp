/*
 * Reads accounts together with the name of their person, by id, by origin, by debtor or by a
 * marker in their history text. The list queries let FilteredSelect build the select and its
 * conditions, append their own lines and pass the result to GetList; when the filter fails, its
 * message stays in the result and no query runs. The queries for linked accounts start from the
 * current record, so one has to be set first.
 */
#include "finance/ContaBlo.h"

#include "foundation/MotivoFalha.h"
#include "platform/db/Connection.h"
#include "platform/values/Exception.h"

QStringList TContaBlo::GetDefaultSelect()
{
    QStringList linhas = TBLO::GetDefaultSelect();
    // Goes right after the first line of the base select, with a trailing comma because more
    // columns follow.
    linhas.insert(1, QStringLiteral("  p.razaoSocial,"));
    linhas << QStringLiteral("  LEFT JOIN pessoas AS p ON (p.idPessoa = contas.idPessoa)");
    return linhas;
}

TReturnCustom<TContaDto> TContaBlo::SelectById(qint64 idConta)
{
    auto lista = TResultado::Falha(QString());
    SelectBy(std::vector<TFiltro>{{QStringLiteral("contas.idConta"), Variant(idConta)}}, lista);
    return UmRegistro<TContaDto>(std::move(lista));
}

TReturnCustom<TContaDto> TContaBlo::SelectByIdParaAlterar(qint64 idConta)
{
    // The lock lasts until the transaction ends, so the caller needs one open for it to protect a
    // later change. A database error is returned as a failure with the table's name in front.
    Variant travada;
    try {
        // Only the account's row: the select's join would lock the person's row as well.
        travada = Conector()->ExecSQLScalar(QStringLiteral("SELECT idConta FROM contas WHERE idConta = :id FOR UPDATE"),
                                            {Variant(idConta)});
    } catch (const Exception &e) {
        return TReturnCustom<TContaDto>::Falha(TableName() + QStringLiteral(": ") + MotivoDaFalha(e));
    }
    // No value means that no account has this id, so nothing was locked.
    if (travada.isNull()) return TReturnCustom<TContaDto>::Falha(QStringLiteral("Conta não encontrada"));
    return SelectById(idConta);
}

void TContaBlo::SelectByOrigem(TTipoOrigem aOrigem, qint64 idOrigem, TResultado &aResult)
{
    SelectBy(std::vector<TFiltro>{{QStringLiteral("contas.tpOrigem"), Variant(Letra(aOrigem))},
                                  {QStringLiteral("contas.idOrigem"), Variant(idOrigem)}},
             aResult);
}

void TContaBlo::GetDebitosEmAberto(qint32 idPessoa, TResultado &aResult)
{
    aResult.Clear();
    QStringList linhas;
    if (!FilteredSelect(GetDefaultSelect(),
                        {{QStringLiteral("contas.idPessoa"), Variant(idPessoa)},
                         {QStringLiteral("contas.tipo"), Variant(Letra(TTipoConta::Credito))},
                         {QStringLiteral("contas.status"), Variant(Letra(TStatusConta::Aberto))}},
                        linhas, aResult.Mensage))
        return;
    // The debts that fall due first come first.
    linhas << QStringLiteral("ORDER BY contas.dtVencimento");
    GetList(linhas, aResult);
}

void TContaBlo::GetContasVinculasEmAberto(TResultado &aResult)
{
    ContasVinculadas(TStatusConta::Aberto, aResult);
}

void TContaBlo::GetContasVinculasBaixadas(TResultado &aResult)
{
    ContasVinculadas(TStatusConta::Pago, aResult);
}

void TContaBlo::ContasVinculadas(TStatusConta aStatus, TResultado &aResult)
{
    aResult.Clear();
    if (!Registro()) {
        aResult.Mensage = TableName() + QStringLiteral(": Nenhum registro informado");
        return;
    }
    QStringList linhas;
    if (!FilteredSelect(GetDefaultSelect(), {{QStringLiteral("contas.status"), Variant(Letra(aStatus))}}, linhas,
                        aResult.Mensage))
        return;
    // The marker is followed by the id; a further digit would make it another account's.
    const QString marcador = QStringLiteral("RST:") + QString::number(Registro()->IdConta().Value());
    // For account 12 the history text may hold "RST:12" at its end or "RST:12 " further in, but
    // "RST:123" does not match. The line can begin with AND because the status filter has already
    // opened the conditions.
    linhas << QStringLiteral("  AND contas.historico REGEXP %1")
                  .arg(FilterValueToSQL(Variant(marcador + QStringLiteral("([^0-9]|$)"))));
    linhas << QStringLiteral("ORDER BY contas.idConta");
    GetList(linhas, aResult);
}
