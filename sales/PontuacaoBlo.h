#pragma once

#include "data/Blo.h"
#include "sales/PontuacaoDto.h"

#include <QDate>

// A customer's points within their validity.
struct TReturnPontuacaoValores {
    qint32 Credito = 0;
    qint32 Debito = 0;
    qint32 Saldo = 0;
};

// The loyalty card's rows: a sale credits the points of what was paid (one row per sale, written
// again by a later finalisation), a movement debits points. Writes stay in the caller's unit of
// work; their failures come back in the result, those of the selects are raised.
class TPontuacaoBlo : public TBLO<TPontuacaoDto> {
public:
    explicit TPontuacaoBlo(TFDConnection *aConector);

    // Value x (CartaoFidelidade/PontosPorValorPago + the customer's own rate), rounded to whole
    // points, dated the last day of this month.
    TReturnBoolean AddCredito(qint64 idVenda, qint32 idCliente, Currency Value);
    // Value points off for the movement, dated today.
    TReturnBoolean AddDebito(qint64 idMovimentacao, qint32 idCliente, qint32 Value);
    // The first row of that sale or movement becomes the current record; none leaves it as it was.
    TPontuacaoDto *SelectByIdVenda(qint64 id);
    TPontuacaoDto *SelectByIdMovimentacao(qint64 id);

    // CartaoFidelidade/ValidadePontos: the months a point counts.
    qint32 GetValidadeMeses();
    // Today less those months: rows dated before it no longer count.
    QDate LimiteValidade();
    // Credits and debits within the validity, of finalised sales and movements not cancelled.
    TReturnPontuacaoValores GetValores(qint32 idCliente);

private:
    TPontuacaoDto *SelectPor(const QString &coluna, qint64 id);
    // A new empty current record.
    void NovoRegistro();
    TReturnBoolean Escrever();
};
