#pragma once

#include <QString>

// The supervisor releases an order may need beyond its plan, and a line below its product's price.
enum class TLimiteVenda { Desconto, Acrescimo, Entrada, ValorUnitario };

// How an operation the operator asked of the sale ended.
enum class TSituacaoDesfecho {
    Aplicado,  // the sale holds it (a release the operation asked for has been answered: given,
               // or refused and the figure back to what the plan allows)
    Recusado   // nothing changed; Mensagem says why
};

// The outcome of an operation on the sale's money. It starts as a refusal, so that an operation
// that never said otherwise does not read as applied. The questions an operation puts in its
// course (a supervisor's release) have been asked and answered by the time it returns, through
// the sale's TPerguntasVenda.
struct TDesfechoVenda {
    TSituacaoDesfecho Situacao = TSituacaoDesfecho::Recusado;
    QString Mensagem;
    // A notice of what the operation did besides, to show whatever the outcome.
    QString Aviso;

    bool Aplicado() const { return Situacao == TSituacaoDesfecho::Aplicado; }
    static TDesfechoVenda Aplicacao() { return {TSituacaoDesfecho::Aplicado, {}, {}}; }
    static TDesfechoVenda Recusa(const QString &mensagem) { return {TSituacaoDesfecho::Recusado, mensagem, {}}; }
};
