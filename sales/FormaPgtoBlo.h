#pragma once

#include "data/FormaPgtoDto.h"

#include <memory>
#include <vector>

class TFDConnection;

// The payment types of tipo_pg as payment entries for a finalisation.
class TFormaPgtoBlo {
public:
    explicit TFormaPgtoBlo(TFDConnection *conector) : fConector(conector) {}

    // One new entry per payment type, by code, owned by the caller: both codes, description,
    // instalments allowed, the NFC-e code (1, cash, when tPag is no number in range), TEF for the
    // card and voucher codes (3, 4, 10 to 13), PIX for 17, and the PIX kind and key. Database
    // errors pass to the caller.
    std::vector<std::unique_ptr<TFormaPgtoDto>> GetListaFormaPgto() const;

private:
    TFDConnection *fConector;
};
