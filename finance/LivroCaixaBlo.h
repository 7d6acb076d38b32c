#pragma once

#include "data/Blo.h"
#include "finance/LivroCaixaDto.h"

// The cash book. It never commits: the caller's unit of work does.
class TLivroCaixaBlo : public TBLO<TLivroCaixaDto> {
public:
    using TBLO::TBLO;

    // The rows whose docGerador is exactly the text (the generating account's id), by key.
    TResultado SelectByCodGerador(const QString &docGerador);
};

// One row of the cash book, stamped with the moment the money moved.
struct TLancamentoLivro {
    QString Tipo;  // "C" money in, "D" money out
    Currency Valor;
    QString CodContasCaixa;
    QString Historico;
    QString CodTipoPg;
    qint32 Operador = 0;
    qint32 IdCaixa = 0;
    TDateTime Carimbo;     // dtLancamento, and dtCadastro unless Cadastro is given
    QString DocGerador;    // the generating account's id, when an account made the row
    TDateTime Cadastro;    // when the row was written, if not at Carimbo
};
// Inserts the row in the caller's unit of work; the insert's result.
TReturnBoolean InserirLivroCaixa(TFDConnection &conexao, const TLancamentoLivro &lancamento);
// The same; a failed insert throws its message.
void LancarLivroCaixa(TFDConnection &conexao, const TLancamentoLivro &lancamento);
