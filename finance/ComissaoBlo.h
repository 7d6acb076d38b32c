#pragma once

#include "data/Blo.h"
#include "finance/ComissaoDto.h"

#include <memory>

namespace finance {

class TComissaoBlo : public TBLO<TComissaoDto> {
public:
    // Starts with an empty current commission row.
    explicit TComissaoBlo(TFDConnection *aConector) : TBLO(aConector) { SetDto(std::make_unique<TComissaoDto>()); }
};

}  // namespace finance
