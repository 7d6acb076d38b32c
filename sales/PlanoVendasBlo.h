#pragma once

#include "data/PlanoVendasDto.h"

#include <memory>

class TFDConnection;

// Reads and inserts sale plans (plano_vendas). It never commits: the caller does.
class TplanoVendasBlo {
public:
    // Starts with an empty current plan.
    explicit TplanoVendasBlo(TFDConnection *conector);

    TPlanoVendasDto *Registro() const { return dto.get(); }
    void Clear() { dto->Clear(); }
    // The given plan becomes the current one, or a new empty one for nullptr.
    void NewPlanoVenda(std::unique_ptr<TPlanoVendasDto> planoVenda);

    // Fills the current plan with the plan of that id and answers it (the same object at every
    // call); an id without a row leaves it empty (id 0). Database errors pass to the caller.
    TPlanoVendasDto *SelectPlanoVenda(qint32 id);
    // The same into a new plan that the caller owns.
    std::unique_ptr<TPlanoVendasDto> SelectPlanoVendaNovo(qint32 id);

    // Inserts the current plan with a new key from getId, kept in it. A key taken meanwhile by
    // another station ("Duplicate entry") is tried again with a fresh one after 500 ms, five
    // attempts in all. Every failure leaves the id 0 and raises "TplanoVendasBlo.Gravar: Erro ao
    // Gravar plano de venda.\r" and the error's text.
    void Gravar();

private:
    void Carregar(qint32 id, TPlanoVendasDto &plano) const;
    qint32 NovoId() const;

    TFDConnection *fConector;
    std::unique_ptr<TPlanoVendasDto> dto;
};
