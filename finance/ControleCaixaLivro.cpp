// The cash book's side of the register: expenses, transfers between drawers and the balance of
// a drawer. None of these commits: the caller's unit of work does.
#include "finance/ControleCaixa.h"

#include "finance/ControleCaixa_p.h"
#include "finance/TelasCaixa.h"
#include "finance/TurnoCaixa.h"
#include "finance/LivroCaixaBlo.h"
#include "foundation/ConfigInfoGeral.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/values/Exception.h"

#include <vector>

namespace {

struct TLinhaSaldo {
    QString Conta;
    QString Tipo;
    Currency Valor;
};

}  // namespace

bool TControleCaixa::LancaDespesa(const QString &ContasCaixa, const QString &FormaPG, Currency Valor,
                                  const QString &Descricao, qint32 CaixaOrigem, qint32 Operador, const QString &Login,
                                  const QString &DescricaoPG)
{
    try {
        const TDateTime carimbo = Agora();
        // No account makes an expense's row (nor a transfer's, below); written when dated.
        LancarLivroCaixa(*fConexao,
                         {QStringLiteral("D"), Valor, ContasCaixa, Descricao, FormaPG, Operador, CaixaOrigem, carimbo, QString(), TDateTime()});
        ImprimirDespesa(Descricao, carimbo, Valor, CaixaOrigem, Operador, Login, DescricaoPG);
        return true;
    } catch (const Exception &e) {
        RethrowWithPrefix(QStringLiteral("TControleCaixa.LancaDespesa\r"), e);
    }
}

void TControleCaixa::LancarPar(const QString &FormaPG, Currency Valor, qint32 CaixaOrigem, qint32 CaixaDestino,
                               qint32 Operador, const QString &contaSangria, const QString &contaSuprimento,
                               TDateTime &carimbo)
{
    carimbo = Agora();
    LancarLivroCaixa(*fConexao, {QStringLiteral("D"), Valor, contaSangria,
                                 QStringLiteral("Sangria do caixa - Destino [%1]").arg(CaixaDestino), FormaPG, Operador,
                                 CaixaOrigem, carimbo, QString(), TDateTime()});
    LancarLivroCaixa(*fConexao, {QStringLiteral("C"), Valor, contaSuprimento,
                                 QStringLiteral("Suprimento do caixa - Origem [%1]").arg(CaixaOrigem), FormaPG, Operador,
                                 CaixaDestino, carimbo, QString(), TDateTime()});
}

bool TControleCaixa::LancaSuprimentoSangria(TSuprimentoSangria Tipo, const QString &FormaPG, Currency Valor,
                                            qint32 CaixaOrigem, qint32 CaixaDestino, qint32 Operador,
                                            const QString &Login, const QString &DescricaoPG)
{
    try {
        const TConfigInfoGeral contas = TConfigInfoGeral::Ler(*fConexao);
        const QString &sangria = contas.CodContasCaixaSangria;
        const QString &suprimento = contas.CodContasCaixaSuprimento;
        if (sangria.isEmpty() || suprimento.isEmpty()) {
            Avisar(sangria.isEmpty() ? QStringLiteral("Selecione o Cod. de Conta do Caixa para Sangria.")
                                     : QStringLiteral("Selecione o Cod. de Conta do Caixa para Suprimento."),
                   QStringLiteral("Aviso"), mbIconError);
            return false;
        }
        TDateTime carimbo;
        Currency movido;
        if (!FormaPG.isEmpty()) {
            LancarPar(FormaPG, Valor, CaixaOrigem, CaixaDestino, Operador, sangria, suprimento, carimbo);
            movido = Valor;
        } else {
            QStringList codigos;
            TFDQuery q(fConexao);
            q.SQL.Add(QStringLiteral("SELECT codTipoPg FROM tipo_pg ORDER BY codTipoPg"));
            for (q.Open(); !q.Eof(); q.Next()) codigos << q.FieldByName(QStringLiteral("codTipoPg")).AsString;
            q.Close();
            // Each type moves its own balance: a type whose balance is negative stays, so the sum
            // moved can exceed the balance of all types together.
            for (const QString &codigo : codigos) {
                const Currency saldo = LimiteSangriaDespesa(codigo, CaixaOrigem);
                if (saldo <= Currency()) continue;
                LancarPar(codigo, saldo, CaixaOrigem, CaixaDestino, Operador, sangria, suprimento, carimbo);
                movido += saldo;
            }
        }
        if (!carimbo.IsZero()) {
            const auto imprimir = [=, this] {
                ImprimirSuprimentoSangria(Tipo, carimbo, movido, CaixaOrigem, CaixaDestino, Operador, Login, DescricaoPG);
            };
            // The withdrawal of a close prints once the close is committed.
            if (fImpressoesAdiadas)
                fImpressoesAdiadas->push_back(imprimir);
            else
                imprimir();
        }
        return true;
    } catch (const Exception &e) {
        RethrowWithPrefix(QStringLiteral("TControleCaixa.LancaSuprimentoSangria\r"), e);
    }
}

Currency TControleCaixa::LimiteSangriaDespesa(const QString &FormaPG, qint32 CaixaOrigem)
{
    try {
        // Only the open shift's money is in the drawer; a closed register holds none.
        const TTurnoCaixa turno = UltimoTurno(CaixaOrigem);
        if (!turno.Aberto) return Currency();
        const TConfigInfoGeral contas = TConfigInfoGeral::Ler(*fConexao);
        const QString &sangria = contas.CodContasCaixaSangria;
        const QString &suprimento = contas.CodContasCaixaSuprimento;
        const QString &estorno = contas.CodContaCaixaEstorno;
        const QString &sobra = contas.CodContasCaixaBatEntrada;
        const QString &falta = contas.CodContasCaixaBatSaida;

        TFDQuery q(fConexao);
        q.SQL.Add(QStringLiteral("SELECT l.codContasCaixa, l.tipo, l.valor"));
        q.SQL.Add(QStringLiteral("FROM livro_caixa l"));
        q.SQL.Add(QStringLiteral("  LEFT JOIN contas c ON (c.idConta = l.docGerador)"));
        q.SQL.Add(QStringLiteral("WHERE l.idCaixa = :idCaixa"));
        // An entry of an account cancelled on the day it was launched no longer counts; one of
        // another day (a reversal, say) and one without an account always do.
        q.SQL.Add(QStringLiteral("  AND NOT (c.idConta IS NOT NULL AND DATE(c.dtLancamento) <=> DATE(l.dtLancamento)"));
        q.SQL.Add(QStringLiteral("           AND c.status <=> \"C\")"));
        q.SQL.Add(QStringLiteral("  AND l.dtLancamento BETWEEN :inicio AND :fim"));
        // Payments with the customer's balance move no money.
        q.SQL.Add(QStringLiteral("  AND LOCATE(\"[PgCred]\", COALESCE(l.historico, \"\")) = 0"));
        q.SQL.Add(QStringLiteral("  AND LOCATE(\"Pagamento C/Saldo\", COALESCE(l.historico, \"\")) = 0"));
        if (!FormaPG.isEmpty()) {
            q.SQL.Add(QStringLiteral("  AND l.codTipoPg = :codTipoPg"));
            q.ParamByName(QStringLiteral("codTipoPg")).AsString = FormaPG;
        }
        q.SQL.Add(QStringLiteral("ORDER BY l.idLivroCaixa"));
        q.ParamByName(QStringLiteral("idCaixa")).AsInteger = CaixaOrigem;
        q.ParamByName(QStringLiteral("inicio")).AsDateTime = turno.DtHrEntrada;
        q.ParamByName(QStringLiteral("fim")).AsDateTime = Agora();
        std::vector<TLinhaSaldo> linhas;
        for (q.Open(); !q.Eof(); q.Next())
            linhas.push_back({q.FieldByName(QStringLiteral("codContasCaixa")).AsString,
                              q.FieldByName(QStringLiteral("tipo")).AsString,
                              q.FieldByName(QStringLiteral("valor")).AsCurrency});

        Currency entradas, saidas;
        for (const TLinhaSaldo &l : linhas) {
            // Money in and out of ordinary accounts: a "D" counts here only on the reversal
            // account (it undoes a receipt); other "D" rows are outgoing money, below.
            if (l.Conta != suprimento && l.Conta != sobra) {
                if (l.Tipo == QLatin1String("C")) entradas += l.Valor;
                else if (l.Tipo != QLatin1String("D") || l.Conta == estorno) entradas -= l.Valor;
            }
            if (l.Conta == suprimento) entradas += l.Valor;
            if (l.Conta == sangria) saidas += l.Valor;
            if (l.Tipo != QLatin1String("C") && l.Conta != sangria && l.Conta != estorno && l.Conta != falta)
                saidas += l.Valor;
            if (l.Conta == sobra) entradas += l.Valor;
            if (l.Conta == falta) saidas += l.Valor;
        }
        return entradas - saidas;
    } catch (const Exception &e) {
        RethrowWithPrefix(QStringLiteral("TControleCaixa.LimiteSangriaDespesa\r"), e);
    }
}
