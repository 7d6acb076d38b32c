/*
 * Detects a stalled queue of changes, words the notice for it, and runs units of work whose writes
 * stay out of that queue. The guard's constructor opens the unit and sets the variable to 0;
 * Confirmar resets it and commits, and the destructor undoes both if Confirmar did not finish. An
 * engaged fUnidade marks the work as still open.
 */
#include "shell/Sincronizacao.h"

#include "foundation/RotinasBanco.h"
#include "platform/db/Query.h"
#include "platform/os/Clock.h"

TEstadoSincronizacao VerificarSincronizacao(TFDConnection &conexao)
{
    TFDQuery q(&conexao);
    q.SQL.Add(QStringLiteral("SELECT"));
    q.SQL.Add(QStringLiteral("  min(alterado) AS ultimaSinc,"));
    q.SQL.Add(QStringLiteral("  count(*) AS qtdePendentes"));
    q.SQL.Add(QStringLiteral("FROM sql_sync"));
    q.Open();
    TEstadoSincronizacao estado;
    const TField &ultima = q.FieldByName(QStringLiteral("ultimaSinc"));
    // min() over an empty table still yields one row, holding NULL: an empty queue returns the
    // defaults, not stopped.
    if (ultima.IsNull()) return estado;
    // At 10:00 a change from 08:59 counts as stopped, one from 09:00 does not.
    if (ultima.GetAsDateTime().toQDateTime() < Clock::Now().addSecs(-60 * 60)) {
        estado.Parada = true;
        estado.Pendentes = q.FieldByName(QStringLiteral("qtdePendentes")).GetAsInteger();
        estado.Intervalo = IntervaloParado;
    }
    return estado;
}

QString MensagemSincronizacaoParada(int pendentes)
{
    return QStringLiteral("A sincronização com o servidor on-line está parada.\rPor favor contacte o suporte técnico.\r") +
           QString::number(pendentes) + QStringLiteral(" Registros pendentes.");
}

TSemSincronizacao::TSemSincronizacao(TFDConnection &conexao) : fConexao(conexao), fUnidade(std::in_place, conexao)
{
    try {
        ExecutarSQL(fConexao, QStringLiteral("SET @exec_trigger = 0"), false);
    } catch (...) {
        Desfazer();  // no destructor runs for a constructor that throws
        throw;
    }
}

TSemSincronizacao::~TSemSincronizacao()
{
    if (fUnidade) Desfazer();
}

void TSemSincronizacao::Confirmar()
{
    // If this or the commit throws, fUnidade is still engaged and the destructor undoes the work.
    // Call Confirmar once only: afterwards there is no unit to commit.
    ExecutarSQL(fConexao, QStringLiteral("SET @exec_trigger = NULL"), false);
    fUnidade->Commit();
    fUnidade.reset();
}

void TSemSincronizacao::Desfazer() noexcept
{
    fUnidade.reset();
    try {
        TFDTransactionGuard variavel(fConexao);
        // A rollback does not restore a session variable, so it takes a statement of its own.
        ExecutarSQL(fConexao, QStringLiteral("SET @exec_trigger = NULL"), false);
    } catch (const std::exception &) {
        // A lost session has lost its variables too.
    }
}
