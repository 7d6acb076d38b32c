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
