#pragma once

#include "data/Blo.h"
#include "finance/DiferencaDto.h"

class TDiferencaBlo : public TBLO<TDiferencaDto> {
public:
    using TBLO::TBLO;

    // The person's balance: the "C" rows minus the others; 0 without rows. Database errors pass
    // to the caller.
    Currency GetSaldo(qint32 idPessoa);
    // Deletes that person's rows whose history is exactly aValue (a balance payment writes the
    // same history for every person it touches, so the person must be named).
    TReturnBoolean DeleteByHistorico(qint32 idPessoa, const QString &aValue);
    // The row of that id; none or more than one row is a failure.
    TReturnCustom<TDiferencaDto> SelectById(qint64 idDiferenca);
};
