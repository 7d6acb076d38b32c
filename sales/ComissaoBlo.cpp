/*
 * Saves one commission record at a time to comissoes. SetComissao picks the record, and Gravar
 * turns it into a single INSERT or UPDATE and runs it with retries. The record is shared with the
 * caller, so a key drawn here shows up in the caller's object at once.
 */
#include "sales/ComissaoBlo.h"

#include "foundation/Exceptions.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "sales/ComissaoDto.h"
#include "sales/Tentativas.h"

namespace sales {

void TComissaoBlo::SetComissao(TComissaoDto *comissao)
{
    if (comissao) dto = comissao;
}

void TComissaoBlo::Clear()
{
    if (dto) dto->Clear();
}

TReturnBoolean TComissaoBlo::Gravar()
{
    // Settled before a key is drawn, because the new key makes IdComissao positive and the record
    // would then pass for a stored one. The null test comes first so that a missing record is
    // never read.
    const bool inserir = !dto || dto->IdComissao <= 0;
    try {
        // Thrown inside the try, so this message gets the same prefix as a database error.
        if (!dto) throw EPropertyError(QStringLiteral("Selecione uma comissão."));
        const QString tabela = QStringLiteral("comissoes");
        if (inserir) dto->IdComissao = NovaChave(*fConector, tabela);
        TFDQuery q(fConector);
        // MySQL accepts the SET form for INSERT as well as UPDATE, so one list of assignments
        // serves both and only the WHERE differs.
        q.SQL.Add(inserir ? QStringLiteral("INSERT INTO comissoes") : QStringLiteral("UPDATE comissoes"));
        q.SQL.Add(QStringLiteral("SET"));
        q.SQL.Add(QStringLiteral("  idComissao   = :idComissao,"));
        q.SQL.Add(QStringLiteral("  idVendedor   = :idVendedor,"));
        q.SQL.Add(QStringLiteral("  idConta      = :idConta,"));
        q.SQL.Add(QStringLiteral("  dtBase       = :dtBase,"));
        if (!dto->DtFechamento.IsZero()) q.SQL.Add(QStringLiteral("  dtFechamento = :dtFechamento,"));
        q.SQL.Add(QStringLiteral("  tipo         = :tipo,"));
        q.SQL.Add(QStringLiteral("  status       = :status,"));
        q.SQL.Add(QStringLiteral("  vValor       = :vValor,"));
        q.SQL.Add(QStringLiteral("  historico    = :historico"));
        if (!inserir) q.SQL.Add(QStringLiteral("WHERE idComissao  = :idComissao"));
        // Keys and accounts go as 64-bit values: a 32-bit one would cut an idConta above 2^31.
        q.ParamByName(QStringLiteral("idComissao")).AsInt64 = dto->IdComissao;
        q.ParamByName(QStringLiteral("idVendedor")).AsInteger = dto->IdVendedor;
        q.ParamByName(QStringLiteral("idConta")).AsInt64 = dto->IdConta;
        q.ParamByName(QStringLiteral("dtBase")).AsDate = dto->DtBase;
        // The same test as the one that added the column: the parameter exists only when the SQL
        // names it.
        if (!dto->DtFechamento.IsZero()) q.ParamByName(QStringLiteral("dtFechamento")).AsDate = dto->DtFechamento;
        q.ParamByName(QStringLiteral("tipo")).AsString = dto->Tipo;
        q.ParamByName(QStringLiteral("status")).AsString = dto->Status;
        q.ParamByName(QStringLiteral("vValor")).AsCurrency = dto->Valor;
        q.ParamByName(QStringLiteral("historico")).AsString = dto->Historico;
        // Only an insert is given a way to take another key; an update has to stay on its own row.
        ExecutarComTentativas(q, inserir ? OutraChave(q, tabela, QStringLiteral("idComissao"), dto->IdComissao) : nullptr,
                              QStringLiteral("Tabela em Processamento, tente novamente"));
    } catch (const Exception &e) {
        // The record is tested again because the error for a missing one also lands here, with
        // inserir true.
        if (inserir && dto) dto->IdComissao = 0;
        RethrowWithPrefix(QStringLiteral("TComissaoBlo.Gravar: Erro ao Gravar Comissão.\r"), e);
    }
    return TReturnBoolean::Sucesso(true);
}

}  // namespace sales
