#include "sales/VendaBlo.h"

TVendaBlo::TVendaBlo(TFDConnection *conector)
    : fConector(conector), fCliente(std::make_unique<TPessoaDto>(conector)),
      fVendedor(std::make_unique<TPessoaDto>(conector)), fPlanoVenda(std::make_unique<TPlanoVendasDto>()),
      dto(std::make_unique<TVendaDto>())
{
    dto->Cliente = fCliente.get();
    dto->Vendedor = fVendedor.get();
    dto->PlanoVenda = fPlanoVenda.get();
}
