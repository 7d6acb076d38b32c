#pragma once

#include "data/Blo.h"
#include "finance/ContaDto.h"
#include "finance/UmRegistro.h"

// The accounts receivable and payable. Every select joins the person's name.
class TContaBlo : public TBLO<TContaDto> {
public:
    using TBLO::TBLO;

    QStringList GetDefaultSelect() override;

    // The account of that id; none or more than one row is a failure.
    TReturnCustom<TContaDto> SelectById(qint64 idConta);
    // The same, with the account's row locked until the unit of work ends: a second station that
    // wants to change it waits, then reads what the first one left. "Conta não encontrada" when
    // there is no such row; a lock not given in time, or any other failure, says so with the
    // server's code.
    TReturnCustom<TContaDto> SelectByIdParaAlterar(qint64 idConta);
    void SelectByOrigem(TTipoOrigem aOrigem, qint64 idOrigem, TResultado &aResult);
    // The person's open receivables, by due date.
    void GetDebitosEmAberto(qint32 idPessoa, TResultado &aResult);
    // The open or paid accounts whose history holds "RST:" and the current account's id as a
    // whole number (RST:12 does not link to account 123), by id.
    void GetContasVinculasEmAberto(TResultado &aResult);
    void GetContasVinculasBaixadas(TResultado &aResult);

private:
    void ContasVinculadas(TStatusConta aStatus, TResultado &aResult);
};
