// The questions about registers and shifts: which shift is the latest, whether a register is
// open and for whom, its name, and the counts the callers ask for.
#include "finance/ControleCaixa.h"

#include "finance/ControleCaixa_p.h"
#include "finance/TelasCaixa.h"
#include "finance/TurnoCaixa.h"
#include "foundation/ConfigInfoGeral.h"
#include "foundation/MotivoFalha.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/os/Clock.h"
#include "platform/values/Exception.h"

namespace {

// The 20 hours a shift may stay open with the setting LimiteTempoCaixa on.
constexpr qint64 kLimiteTurnoSegundos = 1200 * 60;

// With this setting off, VerificarCaixa and SituacaoCaixa treat every register as open without
// looking at its name or shift.
bool ControleDoCaixa(TFDConnection &conexao)
{
    return TConfigInfoGeral::Ler(conexao).ControleDoCaixa;
}

}  // namespace

QString EntreAspas(const QString &texto) { return QLatin1Char('"') + texto + QLatin1Char('"'); }

// Without a notice screen the text is dropped silently, so callers must pass the refusal on in
// their result too.
void TControleCaixa::Avisar(const QString &texto, const QString &titulo, TMsgBoxFlags flags) const
{
    if (fTelas.Aviso) fTelas.Aviso(TAviso{texto, titulo, flags});
}

void TControleCaixa::MensagemCaixaInvalido() const
{
    Avisar(QStringLiteral("Caixa informado inválido."), QStringLiteral("Aviso"), mbIconError);
}

// The latest shift may be closed, or there may be none: callers test Aberto or Existe before they
// use its other values.
TTurnoCaixa TControleCaixa::UltimoTurno(qint32 Caixa) { return LerTurnoCaixa(*fConexao, TBuscaTurno::UltimoDoCaixa, Caixa); }

// Shows nothing and puts the reason in the result, so both silent callers and those that warn can
// use it.
TReturnString TControleCaixa::LerNomeCaixa(qint32 Caixa, bool travar)
{
    if (Caixa == 0) {
        return TReturnString::Falha(QStringLiteral("Caixa informado inválido."));
    }
    TFDQuery q(fConexao);
    q.SQL.Add(QStringLiteral("SELECT descricao"));
    q.SQL.Add(QStringLiteral("FROM caixas"));
    q.SQL.Add(QStringLiteral("WHERE idCaixa = :idCaixa"));
    // The row lock lasts until the transaction ends, so it serves its purpose only inside the
    // caller's unit of work. The plain readers pass false and do not hold up other stations.
    if (travar) q.SQL.Add(QStringLiteral("FOR UPDATE"));
    q.ParamByName(QStringLiteral("idCaixa")).AsInteger = Caixa;
    q.Open();
    if (q.Eof()) {
        return TReturnString::Falha(QStringLiteral("O Caixa ") + EntreAspas(QString::number(Caixa)) + QStringLiteral(" não existe."));
    }
    return TReturnString::Sucesso(q.FieldByName(QStringLiteral("descricao")).AsString);
}

// The reason is shown here and then cleared, so a caller that also shows Mensage does not repeat
// it. HasError stays set and is what callers must test.
TReturnString TControleCaixa::GetNomeCaixa(qint32 Caixa)
{
    TReturnString r = LerNomeCaixa(Caixa, false);
    if (r.HasError) {
        Avisar(r.Mensage, QStringLiteral("Aviso"), mbIconError);
        r.Mensage.clear();
    }
    return r;
}

// The tests run in order and the first that fails decides: closed, then another operator's, then
// open too long. On Aberto the message and icon are left as the caller gave them.
TControleCaixa::TSituacao TControleCaixa::Situacao(qint32 Caixa, qint32 Operador, const QString &nome,
                                                   QString &mensagem, int &icone)
{
    const TTurnoCaixa turno = UltimoTurno(Caixa);
    const QString rotulo = QStringLiteral("O Caixa ") + EntreAspas(QString::number(Caixa) + QStringLiteral(" - ") + nome);
    if (!turno.Aberto) {
        mensagem = rotulo + QStringLiteral(" está fechado, por favor execute a abertura do caixa.");
        icone = mbIconInformation;
        return TSituacao::Fechado;
    }
    // Operator 0 is tested like any other; only negative values skip this.
    if (Operador >= 0 && turno.IdOprAbertura != Operador) {
        mensagem = rotulo + QStringLiteral(" está aberto para operador ") + EntreAspas(turno.Operador) +
                   QStringLiteral(", você não tem permissão.");
        icone = mbIconWarning;
        return TSituacao::Bloqueado;
    }
    // The setting is read only when the limit applies to this Operador. The limit is 1200 minutes
    // times 60, or 72000 seconds: a shift opened at 08:00 still passes at exactly 04:00 the next
    // day and is blocked after that.
    if (Operador >= -1 &&
        TConfigInfoGeral::Ler(*fConexao).LimiteTempoCaixa &&
        Clock::Now() > turno.DtHrEntrada.toQDateTime().addSecs(kLimiteTurnoSegundos)) {
        mensagem = rotulo + QStringLiteral(" está aberto a mais de 20 horas, por favor encerre o caixa e abra novamente.");
        icone = mbIconWarning;
        return TSituacao::Bloqueado;
    }
    return TSituacao::Aberto;
}

// ExibirMsg governs only the refusals found by Situacao; an invalid or unknown register is
// announced by GetNomeCaixa in either case.
bool TControleCaixa::VerificarCaixa(qint32 Caixa, qint32 Operador, bool ExibirMsg)
{
    if (!ControleDoCaixa(*fConexao)) return true;
    const TReturnString nome = GetNomeCaixa(Caixa);
    if (nome.HasError) return false;
    QString mensagem;
    int icone = 0;
    if (Situacao(Caixa, Operador, nome.Value, mensagem, icone) == TSituacao::Aberto) return true;
    if (ExibirMsg) Avisar(mensagem, QStringLiteral("Aviso"), icone);
    return false;
}

// Gives a text and shows no notice, which is why it reads the name with LerNomeCaixa and drops the
// message Situacao writes.
QString TControleCaixa::SituacaoCaixa(qint32 Caixa, qint32 Operador)
{
    if (!ControleDoCaixa(*fConexao)) return QStringLiteral("CAIXA ABERTO");
    const TReturnString nome = LerNomeCaixa(Caixa, false);
    // Register 0 or one without a caixas row counts as closed, not as an error.
    if (nome.HasError) return QStringLiteral("CAIXA FECHADO");
    QString mensagem;
    int icone = 0;
    switch (Situacao(Caixa, Operador, nome.Value, mensagem, icone)) {
    case TSituacao::Aberto: return QStringLiteral("CAIXA ABERTO");
    case TSituacao::Bloqueado: return QStringLiteral("CAIXA BLOQUEADO");
    case TSituacao::Fechado: break;
    }
    return QStringLiteral("CAIXA FECHADO");
}

// Tests Existe rather than Aberto, so a closed shift's id is returned too. Failures carry no
// message because the notice has already been shown here.
TReturnInteger TControleCaixa::GetIdEntradaOperador(qint32 Caixa)
{
    auto r = TReturnInteger::Falha(QString());
    if (Caixa == 0) {
        MensagemCaixaInvalido();
        return r;
    }
    const TTurnoCaixa turno = UltimoTurno(Caixa);
    if (!turno.Existe) {
        Avisar(QStringLiteral("O Caixa ") + EntreAspas(QString()) +
                   QStringLiteral(" está fechado, por favor execute a abertura do caixa."),
               QStringLiteral("Aviso"), mbIconInformation);
        return r;
    }
    return TReturnInteger::Sucesso(turno.IdEntradaOperador);
}

// The zero date is the only sign of refusal, so callers must check for it before using the value
// as the start of a period.
TDateTime TControleCaixa::RetornaDtAbertura(qint32 Caixa)
{
    if (Caixa == 0) {
        MensagemCaixaInvalido();
        return TDateTime();
    }
    const TTurnoCaixa turno = UltimoTurno(Caixa);
    // A register that never had a shift is not open either and falls through to the notice.
    if (turno.Aberto) return turno.DtHrEntrada;
    Avisar(QStringLiteral("O Caixa ") + EntreAspas(turno.Caixa) +
               QStringLiteral(" está fechado, por favor execute a abertura do caixa."),
           QStringLiteral("Aviso"), mbIconInformation);
    return TDateTime();
}

// Follows the sale to its movement, from there to the accounts of origin "MOV", and from their
// register to a shift without a closing time.
TReturnDateTime TControleCaixa::GetDataHoraAbertura(qint64 aVenda)
{
    auto r = TReturnDateTime::Falha(QString());
    try {
        TFDQuery q(fConexao);
        q.SQL.Add(QStringLiteral("SELECT e.dtHrEntrada"));
        q.SQL.Add(QStringLiteral("FROM vendas AS v"));
        q.SQL.Add(QStringLiteral("  LEFT JOIN movimentacao AS m ON (m.idVenda = v.idVenda)"));
        q.SQL.Add(QStringLiteral("  LEFT JOIN contas AS c ON (c.idOrigem = m.idMovimentacao AND c.tpOrigem = \"MOV\")"));
        q.SQL.Add(QStringLiteral("  LEFT JOIN entrada_operadores AS e ON (e.idCaixa = c.idCaixa)"));
        q.SQL.Add(QStringLiteral("WHERE e.dtHrSaida IS NULL"));
        q.SQL.Add(QStringLiteral("  AND v.idVenda = :idVenda"));
        // A sale can have several accounts; the one with the lowest id decides which register's
        // shift is taken.
        q.SQL.Add(QStringLiteral("ORDER BY c.idConta"));
        q.SQL.Add(QStringLiteral("LIMIT 1"));
        q.ParamByName(QStringLiteral("idVenda")).AsInt64 = aVenda;
        q.Open();
        // No row is still a success, with an empty date: callers must test the value as well as
        // HasError.
        r = TReturnDateTime::Sucesso(q.Eof() ? TDateTime() : q.FieldByName(QStringLiteral("dtHrEntrada")).GetAsDateTime());
    } catch (const Exception &e) {
        // A database error does not leave this method: r is still the failure it began as, now
        // with the reason in its message.
        r.Mensage = MotivoDaFalha(e);
    }
    return r;
}

// Finds the person marked as seller ("S") among those tied to the operator through
// setores_por_operador. Unlike GetDataHoraAbertura it does not catch database errors, so they
// reach the caller; a failed result means only that no seller was found.
TReturnInteger TControleCaixa::GetIdVendedorOperador(qint32 Operador)
{
    TFDQuery q(fConexao);
    q.SQL.Add(QStringLiteral("SELECT so.idPessoa, p.razaoSocial"));
    q.SQL.Add(QStringLiteral("FROM setores_por_operador AS so"));
    q.SQL.Add(QStringLiteral("  JOIN pessoas AS p ON (p.idPessoa = so.idPessoa)"));
    q.SQL.Add(QStringLiteral("WHERE p.tpVendedor = \"S\""));
    q.SQL.Add(QStringLiteral("  AND so.idOperador = :idOperador"));
    q.ParamByName(QStringLiteral("idOperador")).AsInteger = Operador;
    q.Open();
    if (q.Eof()) {
        return TReturnInteger::Falha(QStringLiteral("Vendedor não atrelado a Usuário."));
    }
    return TReturnInteger::Sucesso(q.FieldByName(QStringLiteral("idPessoa")).AsInteger);
}

// Counts shifts without a closing time, by who opened them.
qint32 TControleCaixa::GetQtdeCaixaAberto(qint32 Operador)
{
    TFDQuery q(fConexao);
    q.SQL.Add(QStringLiteral("SELECT COUNT(*) AS Qtde"));
    q.SQL.Add(QStringLiteral("FROM entrada_operadores"));
    q.SQL.Add(QStringLiteral("WHERE dtHrSaida IS NULL"));
    // The clause and its parameter are added together: for 0 or less the text has no :idOperador
    // to bind.
    if (Operador > 0) {
        q.SQL.Add(QStringLiteral("  AND idOprAbertura = :idOperador"));
        q.ParamByName(QStringLiteral("idOperador")).AsInteger = Operador;
    }
    q.Open();
    return q.FieldByName(QStringLiteral("Qtde")).AsInteger;
}

// Only the existence matters, so the count is reduced to yes or no. An error is raised again with
// this method's name in front, never reported as "no open sales".
bool TControleCaixa::GetVendaEmAberto()
{
    try {
        TFDQuery q(fConexao);
        q.SQL.Add(QStringLiteral("SELECT COUNT(*) AS Qtde"));
        q.SQL.Add(QStringLiteral("FROM vendas"));
        q.SQL.Add(QStringLiteral("WHERE status = \"A\""));
        q.SQL.Add(QStringLiteral("  AND tipo = \"ESP\""));
        q.Open();
        return q.FieldByName(QStringLiteral("Qtde")).AsInteger > 0;
    } catch (const Exception &e) {
        RethrowWithPrefix(QStringLiteral("TControleCaixa.GetVendaEmAberto: "), e);
    }
}
