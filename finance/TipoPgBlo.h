#pragma once

#include "data/Blo.h"
#include "finance/TipoPgDto.h"

#include <memory>

class TTipoPgBlo : public TBLO<TTipoPgDto> {
public:
    // Starts with an empty current payment type.
    explicit TTipoPgBlo(TFDConnection *aConector);

    // The payment types of that NFC-e code.
    void SelecionarPorTipoNFCe(TTipoNFCe tipo, TResultado &aResult);
    // One payment type per NFC-e code in use among the named codes (1 to 5, 10 to 13, 15 to 19,
    // 90 and 99).
    void SelectDistinctTipoNFCe(TResultado &aResult);
};
