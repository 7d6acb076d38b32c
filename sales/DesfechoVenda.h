#pragma once

#include "platform/values/Currency.h"

#include <QString>

// The supervisor releases an order may need beyond its plan, and a line below its product's price.
enum class TLimiteVenda { Desconto, Acrescimo, Entrada, ValorUnitario };

// How an operation the operator asked of the sale ended.
enum class TSituacaoDesfecho {
    Aplicado,   // the sale holds it
    Recusado,   // nothing changed; Mensagem says why
    Liberacao   // held for now, beyond what the plan allows: the supervisor is asked Mensagem
};

// The outcome of an operation on the sale's money. It starts as a refusal, so that an operation
// that never said otherwise does not read as applied. A release asked for is bound to Valor: a
// discount or surcharge up to that amount, an entry or a unit price down to it; the screen asks
// the supervisor and hands the answer back to the object that asked (TVenda::ConcluirLiberacao,
// TEdicaoItem::ConcluirLiberacao), which keeps or undoes it.
struct TDesfechoVenda {
    TSituacaoDesfecho Situacao = TSituacaoDesfecho::Recusado;
    QString Mensagem;
    TLimiteVenda Limite = TLimiteVenda::Desconto;
    Currency Valor;
    // A notice of what the operation did besides, to show whatever the outcome.
    QString Aviso;

    bool Aplicado() const { return Situacao == TSituacaoDesfecho::Aplicado; }
    static TDesfechoVenda Aplicacao() { return {TSituacaoDesfecho::Aplicado, {}, {}, {}, {}}; }
    static TDesfechoVenda Recusa(const QString &mensagem) { return {TSituacaoDesfecho::Recusado, mensagem, {}, {}, {}}; }
    static TDesfechoVenda PedidoDeLiberacao(TLimiteVenda limite, const QString &pergunta, Currency valor)
    {
        return {TSituacaoDesfecho::Liberacao, pergunta, limite, valor, {}};
    }
};
