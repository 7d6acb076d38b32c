#pragma once

#include "platform/values/Currency.h"

#include <QString>
#include <QStringList>

class TFDConnection;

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
