#pragma once

// What the source files of TControleCaixa share.

#include "platform/values/Currency.h"
#include "platform/values/DateTime.h"

#include <QString>

class TFDConnection;

// A register's or an operator's name as the messages enclose it: in double-quote characters.
QString EntreAspas(const QString &texto);
// "Caixa informado inválido." (caption "Aviso", error icon).
void MensagemCaixaInvalido();

// One row of the cash book, stamped with the moment the money moved.
struct TLancamentoLivro {
    QString Tipo;  // "C" money in, "D" money out
    Currency Valor;
    QString CodContasCaixa;
    QString Historico;
    QString CodTipoPg;
    qint32 Operador = 0;
    qint32 IdCaixa = 0;
    TDateTime Carimbo;  // dtLancamento and dtCadastro
};
// Inserts the row in the caller's unit of work; a failed insert throws its message.
void LancarLivroCaixa(TFDConnection &conexao, const TLancamentoLivro &lancamento);
