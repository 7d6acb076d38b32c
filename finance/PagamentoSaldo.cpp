/*
 * Records a payment made from a customer's balance, or its reversal, as two rows of the same type
 * and value: one in the cash book and one in the balance. Lancar and Devolver only choose the type
 * and the words, and Escrever writes both rows. No transaction is opened or committed here, so a
 * caller who needs both rows or neither must hold one around the call.
 */
#include "finance/PagamentoSaldo.h"

#include "finance/DiferencaBlo.h"
#include "finance/LivroCaixaBlo.h"
#include "platform/os/Clock.h"
#include "platform/values/FormatBR.h"

namespace {

const QString HistoricoSaldo = QStringLiteral("Pagamento C/Saldo");

}  // namespace

const QString &TPagamentoSaldo::Marca()
{
    static const QString marca = QStringLiteral("[PgCred] ");
    return marca;
}

// The mark must open the text, with its trailing blank: "[PgCred] 10" counts, while "[PgCred]10"
// does not.
bool TPagamentoSaldo::Marcada(const QString &historicoConta) { return historicoConta.startsWith(Marca()); }

TReturnBoolean TPagamentoSaldo::Lancar(TFDConnection &conexao) const
{
    const QString livro = QStringLiteral("Pagamento C/Saldo Conta: %1 valor: R$%2")
                              .arg(QString::number(IdConta), FormatFloat(QStringLiteral("0.00"), Valor));
    return Escrever(conexao, QStringLiteral("D"), livro, HistoricoSaldo);
}

TReturnBoolean TPagamentoSaldo::Devolver(TFDConnection &conexao, const QString &motivo) const
{
    // The cash-book row keeps the payment's words, so that the drawer leaves it out as it left
    // out the payment's (the column keeps its first 100 characters).
    const QString livro = QStringLiteral("ESTORNO: %1; Pagamento C/Saldo Conta: %2 valor: R$%3")
                              .arg(motivo, QString::number(IdConta), FormatFloat(QStringLiteral("0.00"), Valor));
    return Escrever(conexao, QStringLiteral("C"), livro, QStringLiteral("Estorno ") + HistoricoSaldo);
}

TReturnBoolean TPagamentoSaldo::Escrever(TFDConnection &conexao, const QString &tipo, const QString &historicoLivro,
                                         const QString &historicoSaldo) const
{
    TReturnBoolean r = InserirLivroCaixa(conexao, {tipo, Valor, CodContasCaixa, historicoLivro, CodTipoPg, IdOperador, IdCaixa,
                                                   DtLancamento, QString::number(IdConta), Clock::NowDT()});
    // A failed cash-book row ends the call, so the balance is not touched without it.
    if (r.HasError) return r;
    TDiferencaDto saldo;
    saldo.IdPessoa().SetValue(IdPessoa);
    // The balance row is dated today, even when DtLancamento, which goes to the cash book, is
    // another day.
    saldo.DtBase().SetValue(TDateTime::fromDate(Clock::Today()));
    saldo.Tipo().SetValue(tipo);
    saldo.VValor().SetValue(Valor);
    saldo.Historico().SetValue(historicoSaldo);
    TDiferencaBlo blo(&conexao);
    blo.SetDto(&saldo);
    r.Clear();
    blo.Insert(r);
    return r;
}
