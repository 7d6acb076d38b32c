/*
 * Undoes a paid account in one pass over the caller's connection. Estornar is the outer shell that
 * turns exceptions into a failed result, and Reverter does the work: lock and check the account,
 * rewrite it, post the opposite cash-book entry, give back a used balance, then delete open
 * accounts derived from the payment. The checks come before the first write.
 */
#include "finance/Estorno.h"

#include "finance/ComissaoBlo.h"
#include "finance/ContaBlo.h"
#include "finance/LivroCaixaBlo.h"
#include "finance/PagamentoSaldo.h"
#include "foundation/MotivoFalha.h"
#include "platform/os/Clock.h"
#include "platform/values/Exception.h"

void TEstorno::Clear()
{
    IdConta = 0;
    Motivo.clear();
    DtEstorno = TDateTime();
    IdOperador = 0;
    IdCaixa = 0;
    CodContasCaixa.clear();
}

// Reverter reports some failures as results and throws others; both reach the caller as a failed
// result, the thrown ones with a leading blank before the reason.
TReturnBoolean TEstorno::Estornar(bool aCancelar)
{
    try {
        return Reverter(aCancelar);
    } catch (const Exception &e) {
        return TReturnBoolean::Falha(QLatin1Char(' ') + MotivoDaFalha(e));
    }
}

TReturnBoolean TEstorno::Reverter(bool aCancelar)
{
    auto r = TReturnBoolean::Falha(QString());
    TContaBlo blo(&fConexao);
    TReturnCustom<TContaDto> lida = blo.SelectByIdParaAlterar(IdConta);
    // "Conta não encontrada" only for an account that is not there: a lock another station
    // holds is told as such.
    if (lida.HasError) return TReturnBoolean::Falha(lida.Mensage);
    // A reference into lida, which must therefore live as long as conta is used.
    TContaDto &conta = *lida.Value;
    if (conta.Status().Value() != QLatin1String("P")) {
        return TReturnBoolean::Falha(QStringLiteral("Esta conta NÃO esta baixada, por tanto, não pode ser estornada."));
    }
    blo.SetDto(&conta);
    // Linked accounts already paid block the reversal, since they build on this payment; their ids
    // are listed in the message, one per line.
    auto baixadas = TContaBlo::TResultado::Falha(QString());
    blo.GetContasVinculasBaixadas(baixadas);
    if (baixadas.HasError) throw Exception(baixadas.Mensage);
    if (!baixadas.Value->IsEmpty()) {
        r.Mensage = QStringLiteral("Esta conta não pode ser estornada por que as contas a baixo estão vinculadas a ela e já foram baixadas.");
        for (TContaDto *vinculada : *baixadas.Value) r.Mensage += QLatin1Char('\r') + QString::number(vinculada->IdConta().Value());
        return r;
    }

    // Read before ValBaixa is zeroed below: the cash book and the balance both need the amount
    // that was paid.
    const Currency pago = conta.ValBaixa().Value();
    conta.CaixaExtorno().SetValue(IdOperador);
    conta.MotivoExtorno().SetValue(Motivo);
    conta.DtExtorno().SetValue(DtEstorno);
    conta.ValMulta().SetValue(Currency());
    conta.ValJuros().SetValue(Currency());
    conta.IdCaixaBaixa().SetIsNull();
    conta.DtBaixa().SetIsNull();
    conta.ValBaixa().SetValue(Currency());
    conta.Status().SetValue(aCancelar ? QStringLiteral("C") : QStringLiteral("A"));
    blo.Post(r);
    if (r.HasError) return r;
    // Commissions are cancelled only with the account itself; an account that goes back to open
    // keeps them.
    if (aCancelar) finance::CancelarComissoesDaConta(IdConta, fConexao);

    // A receipt ("C") is countered by an outflow ("D") and the reverse, so a "C" of 50.00 gets a
    // "D" of 50.00. Another type gives an empty one.
    const QString tipo = conta.Tipo().Value();
    const QString oposto = tipo == QLatin1String("C") ? QStringLiteral("D") : tipo == QLatin1String("D") ? QStringLiteral("C") : QString();
    r = InserirLivroCaixa(fConexao, {oposto, pago, CodContasCaixa,
                                     QStringLiteral("ESTORNO: ") + Motivo + QStringLiteral("; ") + conta.Historico().Value(),
                                     conta.CodTipoPg().Value(), IdOperador, IdCaixa, DtEstorno, QString::number(IdConta),
                                     Clock::NowDT()});
    if (r.HasError) return r;
    // Paid with the customer's balance: the balance the payment used is given back.
    if (TPagamentoSaldo::Marcada(conta.Historico().Value())) {
        // Uses the account's own person and payment type, but the register, operator and date of
        // the reversal.
        const TPagamentoSaldo saldo{IdConta, conta.IdPessoa().Value(), pago, CodContasCaixa, conta.CodTipoPg().Value(),
                                    IdOperador, IdCaixa, DtEstorno};
        r = saldo.Devolver(fConexao, Motivo);
        if (r.HasError) return r;
    }

    // An open account derived from this payment (its remainder) would be owed twice once the
    // payment is undone: a delete that fails fails the reversal.
    auto abertas = TContaBlo::TResultado::Falha(QString());
    blo.GetContasVinculasEmAberto(abertas);
    if (abertas.HasError) throw Exception(abertas.Mensage);
    for (TContaDto *vinculada : *abertas.Value) {
        // A separate TContaBlo for each linked account, so blo stays bound to the account being
        // reversed.
        TContaBlo apagar(&fConexao);
        apagar.SetDto(vinculada);
        apagar.Delete(r);
        if (r.HasError) return r;
    }
    return TReturnBoolean::Sucesso(true);
}
