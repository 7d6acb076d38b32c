#pragma once

#include "platform/values/Currency.h"

#include <QDate>

class TFDConnection;

// A customer's credit figures as the order form shows them: the credit limit, the limit minus
// the open receivables, and the open receivables due before today.
struct TSituacaoCliente {
    Currency Limite;
    Currency Disponivel;
    Currency Atraso;
};
// Zeros for a customer that is not there; with no open account the limit is still the
// customer's. Database errors reach the caller.
TSituacaoCliente CarregarSituacaoCliente(TFDConnection &conexao, qint32 idCliente, const QDate &hoje);
