#pragma once

#include "data/ReturnRecords.h"
#include "platform/values/DateTime.h"

#include <QString>

class TFDConnection;

// Reverses the payment of one account: the account goes back to open (or is cancelled), its
// payment is cleared, the cash book gets the opposite entry of the amount paid (a payment with
// the customer's balance gives the balance back as well), and the open accounts derived from it
// ("RST:" + its id in their history) are deleted. It never commits:
// the caller's unit of work commits or rolls back.
class TEstorno {
public:
    explicit TEstorno(TFDConnection &conector) : fConexao(conector) {}

    void Clear();
    // The account's row stays locked until the caller's unit ends, so a second station reversing
    // it waits and then finds it no longer paid. Refusals ("Conta não encontrada", not paid, paid
    // linked accounts) write nothing; a failed write leaves the earlier ones for the caller to
    // roll back.
    TReturnBoolean Estornar(bool aCancelar);

    qint64 IdConta = 0;
    QString Motivo;  // written into the account and the cash-book entry
    TDateTime DtEstorno;
    qint32 IdOperador = 0;
    qint32 IdCaixa = 0;  // the register whose cash book gets the entry
    QString CodContasCaixa;

private:
    TReturnBoolean Reverter(bool aCancelar);

    TFDConnection &fConexao;
};
