#pragma once

// What a failed finalisation or cancellation of TVenda puts back (the sale object's own files only).
#include "data/VendaDto.h"
#include "movements/MovimentacaoBlo.h"
#include "movements/SATDto.h"
#include "sales/ServicoBlo.h"
#include "sales/Venda.h"
#include "sales/VendaBlo.h"

#include <optional>
#include <utility>
#include <vector>

// The object as it was before a finalisation or a cancellation. The documents are not copied:
// the first step that changes one moves it here and goes on with a copy (the coupon with a new
// one, as it is filled afresh), so that the original comes back untouched.
struct TVenda::TFotografia {
    bool ComRegistro = false;
    TVendaDtoValores Valores;
    std::vector<std::pair<TItemVendaDto *, TItemVendaDto>> Linhas;
    TVendaBlo::TEstado Blo;
    std::optional<TListaFormaPgto> Lista;  // nullopt: the object had no list
    std::vector<std::pair<TFormaPgtoDto *, TFormaPgtoDto>> Pagamentos;
    Currency Troco;
    qint64 IdMov = 0;
    qint64 IdServ = 0;
    bool Alterado = false;
    bool Parcial = false;
    std::unique_ptr<TMovimentacaoBlo> Movimentacao;
    std::unique_ptr<TServicoBlo> Servico;
    std::unique_ptr<TSATDto> SAT;
};

// The sale and its rows as a cancellation left them, kept when its commit's outcome is unknown:
// rows found stored so tell that the commit went through.
struct TVenda::TCancelamentoSemResposta {
    qint64 IdVenda = 0;
    bool Automatico = false;
    TVersaoVenda Versao;
};

template <class F>
TReturnBoolean TVenda::ComRestauracao(F f)
{
    const std::unique_ptr<TFotografia> foto = Fotografar();
    try {
        TReturnBoolean r = f(*foto);
        if (r.HasError) Restaurar(*foto);
        return r;
    } catch (...) {
        Restaurar(*foto);
        throw;
    }
}
