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

// The commission rows of an account that is cancelled are cancelled with it (status "C"), so
// that nothing reading comissoes pays them. In the caller's unit of work; errors pass on.
void CancelarComissoesDaConta(qint64 idConta, TFDConnection &conexao);

}  // namespace finance
