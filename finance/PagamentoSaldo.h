#pragma once

#include "data/ReturnRecords.h"
#include "platform/values/Currency.h"
#include "platform/values/DateTime.h"

#include <QString>

class TFDConnection;

// A payment with the customer's balance: its account carries the mark in its history, and beside
// the account's own cash-book row the money goes out again and the customer's balance goes down.
// The reversal of such an account writes the opposite rows, so that the balance comes back.
struct TPagamentoSaldo {
    qint64 IdConta = 0;
    qint32 IdPessoa = 0;  // whose balance
    Currency Valor;
    QString CodContasCaixa;
    QString CodTipoPg;
    qint32 IdOperador = 0;
    qint32 IdCaixa = 0;
    TDateTime DtLancamento;

    // "[PgCred] ", the mark put before the account's history.
    static const QString &Marca();
    static bool Marcada(const QString &historicoConta);

    // The payment's rows: cash book "D" and balance "D".
    TReturnBoolean Lancar(TFDConnection &conexao) const;
    // The reversal's: cash book "C" and balance "C", both naming the reason.
    TReturnBoolean Devolver(TFDConnection &conexao, const QString &motivo) const;

private:
    TReturnBoolean Escrever(TFDConnection &conexao, const QString &tipo, const QString &historicoLivro,
                            const QString &historicoSaldo) const;
};
