// Cancelling accounts: one by its id, or every account of an origin document.
#include "finance/Financeiro.h"

#include "finance/ComissaoBlo.h"
#include "finance/Estorno.h"
#include "foundation/ConfigInfoGeral.h"
#include "foundation/LogErro.h"
#include "foundation/MotivoFalha.h"
#include "foundation/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/os/Clock.h"
#include "platform/values/Exception.h"

#include <vector>

namespace {

// Shared by both public functions, so the prefix of their failures stays the same.
const QString ErroCancelar = QStringLiteral("Erro ao Cancelar Conta");

// Cancelling needs an operator to answer for it: without one the message is shown and the
// cancellation refused.
void ExigirOperador(const TSessao &sessao, const std::function<void(const TAviso &aviso)> &Avisar)
{
    if (sessao.IdOperador != 0) return;
    const QString texto = QStringLiteral("Não Existe nenhum Operador Cadastrado!");
    // Avisar may be empty; the exception carries the same text, so the refusal reaches the caller
    // either way.
    if (Avisar) Avisar({texto, QStringLiteral("Cancelar Conta"), mbIconError});
    throw Exception(texto);
}

struct TContaOrigem {
    qint64 IdConta = 0;
    QString Status;
    qint32 IdCaixa = 0;
    QString RazaoSocial;
};

// Copies every row into memory first, so the query is finished before the caller's loop starts
// changing the same accounts on the same connection. The left join keeps accounts whose person has
// no row.
std::vector<TContaOrigem> ContasDaOrigem(TTipoOrigem origem, qint64 idOrigem, TFDConnection &conexao)
{
    TFDQuery q(&conexao);
    q.SQL.Add(QStringLiteral("SELECT c.idConta, c.status, c.idCaixa, p.razaoSocial"));
    q.SQL.Add(QStringLiteral("FROM contas c"));
    q.SQL.Add(QStringLiteral("  LEFT JOIN pessoas p ON (p.idPessoa = c.idPessoa)"));
    q.SQL.Add(QStringLiteral("WHERE c.tpOrigem = :origem"));
    q.SQL.Add(QStringLiteral("  AND c.idOrigem = :idOrigem"));
    q.SQL.Add(QStringLiteral("ORDER BY c.idConta"));
    q.ParamByName(QStringLiteral("origem")).AsString = Letra(origem);
    q.ParamByName(QStringLiteral("idOrigem")).AsInt64 = idOrigem;
    std::vector<TContaOrigem> contas;
    for (q.Open(); !q.Eof(); q.Next())
        contas.push_back({q.FieldByName(QStringLiteral("idConta")).AsInt64, q.FieldByName(QStringLiteral("status")).AsString,
                          q.FieldByName(QStringLiteral("idCaixa")).AsInteger,
                          q.FieldByName(QStringLiteral("razaoSocial")).AsString});
    return contas;
}

void Cancelar(const QString &motivo, qint64 idConta, TFDConnection &conexao)
{
    // The null-safe <=> lets an account with a NULL status be cancelled too; a plain comparison
    // with NULL would leave it out. The condition also keeps a second call from overwriting the
    // first date and reason.
    conexao.ExecSQL(QStringLiteral("UPDATE contas SET status = \"C\", dtUltimaAlteracao = NOW(), dtCancelamento = NOW(), "
                                   "motivoCancelamento = :motivo WHERE idConta = :idConta AND NOT (status <=> \"C\")"),
                    {Variant(motivo.left(50)), Variant(idConta)});
    // Runs even when the update matched no row, so the commissions of an account already cancelled
    // are handled as well.
    finance::CancelarComissoesDaConta(idConta, conexao);
}

}  // namespace

void CancelarConta(const QString &motivo, qint64 idConta, const TSessao &sessao, TFDConnection &conexao,
                   const std::function<void(const TAviso &aviso)> &Avisar)
{
    try {
        ExigirOperador(sessao, Avisar);
        Cancelar(motivo, idConta, conexao);
    } catch (const Exception &e) {
        // The message already raised is kept after the prefix, the missing operator's included.
        RethrowWithPrefix(ErroCancelar + QLatin1Char('\r'), e);
    }
}

TReturnBoolean CancelarContasPorOrigem(TTipoOrigem origem, bool listar, qint64 idOrigem, const TSessao &sessao,
                                       TFDConnection &conexao, const std::function<void(const TAviso &aviso)> &Avisar)
{
    auto r = TReturnBoolean::Falha(QString());
    try {
        // Read inside the try, so a configuration that cannot be loaded becomes a failed result
        // like the other errors.
        const QString contaEstorno = TConfigInfoGeral::Ler(conexao).CodContaCaixaEstorno;
        if (sessao.IdCaixa == 0 || contaEstorno.isEmpty()) {
            return TReturnBoolean::Falha(ErroCancelar);
        }
        ExigirOperador(sessao, Avisar);
        // One object serves the whole loop: operator, date, cash account and reason are common,
        // and only IdConta and IdCaixa change for each account.
        TEstorno estorno(conexao);
        estorno.IdOperador = sessao.IdOperador;
        estorno.DtEstorno = Clock::NowDT();
        estorno.CodContasCaixa = contaEstorno;
        estorno.Motivo = QStringLiteral("Estorno da Conta.");

        // Begins with the heading, so a size above 1 means that at least one paid account was
        // listed.
        QStringList baixadas{QStringLiteral("Não foi Possível Cancelar essas Contas pois já foram Baixadas")};
        for (const TContaOrigem &c : ContasDaOrigem(origem, idOrigem, conexao)) {
            if (c.Status == QLatin1String("C")) continue;
            // Whatever is neither cancelled nor paid is cancelled directly, with an empty reason.
            if (c.Status != QLatin1String("P")) {
                Cancelar(QString(), c.IdConta, conexao);
            } else if (listar) {
                baixadas << QStringLiteral("Cód. Conta: %1 - Cliente: %2").arg(c.IdConta).arg(c.RazaoSocial);
            } else {
                // The reversal's entry goes to the drawer that took the payment.
                estorno.IdConta = c.IdConta;
                estorno.IdCaixa = c.IdCaixa;
                const TReturnBoolean estornada = estorno.Estornar(true);
                // Accounts handled earlier in the loop stay changed in the caller's unit, which
                // has to roll them back.
                if (estornada.HasError) return estornada;
            }
        }
        if (baixadas.size() > 1) {
            if (Avisar) Avisar({baixadas.join(QLatin1Char('\r')), QString(), mbOkOnly});
            // r still holds the empty failure from the top. The open accounts were already
            // cancelled by then, so the caller decides between committing that part and rolling it
            // back.
            return r;
        }
        return TReturnBoolean::Sucesso(true);
    } catch (const Exception &e) {
        // Logging gets its own try because an exception leaving this handler would break the
        // promise never to throw.
        try {
            GravarLogErro(MotivoDaFalha(e), false);
        } catch (const Exception &) {
            // The result says the cancellation failed even when the log cannot be written.
        }
        // The message stays the one shop staff know, with the reason after it.
        return TReturnBoolean::Falha(ErroCancelar + QLatin1Char('\r') + MotivoDaFalha(e));
    }
}
