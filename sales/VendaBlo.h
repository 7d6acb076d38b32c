#pragma once

#include "data/PessoaDto.h"
#include "data/PlanoVendasDto.h"
#include "data/VendaDto.h"

#include <memory>

class TFDConnection;

// The persistence of one sale. It owns the sale record and, attached to it, the customer and
// seller records (on the same connection) and the plan record the sale works with.
class TVendaBlo {
public:
    explicit TVendaBlo(TFDConnection *conector);
    TVendaBlo(const TVendaBlo &) = delete;
    TVendaBlo &operator=(const TVendaBlo &) = delete;

    TVendaDto *Registro() const { return dto.get(); }
    // A new sale in the record: every value back to a new one, the customer, seller and plan
    // emptied.
    void Clear() { dto->Clear(); }

private:
    TFDConnection *fConector;
    // Declared before the record that points to them, so that they outlive it.
    std::unique_ptr<TPessoaDto> fCliente;
    std::unique_ptr<TPessoaDto> fVendedor;
    std::unique_ptr<TPlanoVendasDto> fPlanoVenda;
    std::unique_ptr<TVendaDto> dto;
};
