#pragma once

#include "data/ReturnRecords.h"
#include "finance/ContaDto.h"
#include "foundation/Aviso.h"
#include "platform/values/Currency.h"

#include <QString>
#include <QStringList>

class TFDConnection;
struct TSessao;

// A compound-interest instalment plan. Fill the inputs, call CalcularComJurosComposto, read the
// outputs; every value it stores is brought to four places, ties to the even digit.
class TCalcularParcelamento {
public:
    // Entrada is cut to Capital when larger, or set to 0 without ComEntrada; then CapitalParcelado
    // is (Capital - Entrada) x (1 + PerJuros/100)^Quantidade, the factor taken to four places.
    // With Quantidade of 1 or more, Parcela is CapitalParcelado / Quantidade and Montante
    // Quantidade x Parcela + Entrada; otherwise the factor is 1, Parcela stays and Montante is
    // Entrada + CapitalParcelado. Never fails for sensible inputs.
    void CalcularComJurosComposto();

    Currency Capital;           // amount to finance, before the entry
    Currency Entrada;           // down payment; adjusted by the calculation
    bool ComEntrada = false;
    Currency PerJuros;          // interest per period in percent (2 means 2 %)
    qint32 Quantidade = 0;      // number of instalments
    Currency CapitalParcelado;  // amount paid in instalments, interest included
    Currency ValJuros;
    Currency Parcela;
    Currency Montante;          // instalments plus entry
};

// (1 + PerJuros/100)^Quantidade to four places, computed exactly and rounded once (ties to
// even); 1 for a Quantidade of 0 or less.
Currency FatorJurosComposto(Currency PerJuros, qint32 Quantidade);

// The cash-book accounts that take postings ("[code]  description"), ordered by code.
// tipoLancamento empty: every kind; transferencia 1: only transfer accounts, 2: only the others,
// any other value: both. Database errors pass to the caller.
QStringList GetListaContasCaixa(const QString &tipoLancamento, quint8 transferencia, TFDConnection &conexao);

// Whether the person has open accounts (receivable or payable) due before today's date.
bool PossuiDebitosVencidos(qint32 idPessoa, TFDConnection &conexao);

// The person's credit limit minus the open receivables (negative when they exceed it);
// 999,999,999.00 when the limit is 0 or the person does not exist: no limit.
Currency GetCreditoDisponivel(qint32 idPessoa, TFDConnection &conexao);

// Cancels one account: status "C", the server's time as its last change and cancellation time,
// the reason cut to 50 characters; an account already cancelled keeps its date and reason. It
// never commits. With no operator logged in to the session it shows "Não Existe nenhum Operador Cadastrado!"
// (caption "Cancelar Conta") through Avisar and changes nothing; every failure, that one too,
// throws "Erro ao Cancelar Conta\r" + the message.
void CancelarConta(const QString &motivo, qint64 idConta, const TSessao &sessao, TFDConnection &conexao,
                   const std::function<void(const TAviso &aviso)> &Avisar);

// Cancels every account of one origin document, in id order: open ones directly, paid ones
// reversed into cancellation (the reversal's cash-book entry goes to the register the account
// names, on the account InfoGeral/codContaCaixaEstorno) or, with listar, listed in a notice through
// Avisar and left as they are (then the result fails with an empty message). Cancelled accounts are
// skipped. It never commits and never throws: without a cash register in the session, without
// the reversal account or an operator, and on any error it fails with "Erro ao Cancelar Conta" (the
// error's text goes to the day's error log); a failed reversal stops it with that reversal's result.
// The missing operator is also shown through Avisar, where the caller gives one; the sale and the
// movements give none, as they show the failure's message.
TReturnBoolean CancelarContasPorOrigem(TTipoOrigem origem, bool listar, qint64 idOrigem, const TSessao &sessao,
                                       TFDConnection &conexao, const std::function<void(const TAviso &aviso)> &Avisar);
