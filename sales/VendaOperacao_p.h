#pragma once

// One operation of TVenda applied whole (the sale object's own files only).
#include "data/PessoaDto.h"
#include "data/PlanoVendasDto.h"
#include "data/VendaDto.h"
#include "platform/values/Exception.h"
#include "sales/Venda.h"

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

// What an operation may change, as it was before it: the header's values, every line (kept by
// its object, so that a line still in the sale is the same object afterwards), the lines removed
// from a stored sale, the customer, seller and plan, the payment list's presence, the releases
// and the flags.
struct TVenda::TAntesDaOperacao {
    TVendaDtoValores Valores;
    std::vector<std::pair<const TItemVendaDto *, TItemVendaDto>> Linhas;
    QList<qint32> DeleteItems;
    qint32 IdCliente = 0;
    TPessoaDtoValores Cliente;
    qint32 IdVendedor = 0;
    TPessoaDtoValores Vendedor;
    TPlanoVendasDto Plano;
    bool ComLista = false;
    TLiberacao Liberacoes[3];
    std::map<qint32, TLiberacoesItem> LiberacoesItens;
    bool Alterado = false;
    bool EntradaDigitada = false;
};

template <class F>
auto TVenda::Inteira(F f) -> decltype(f())
{
    if (fPerguntando) throw Exception(QStringLiteral("Aguarde: a liberação pedida ainda não foi respondida."));
    if (fEmOperacao) return f();
    const std::unique_ptr<TAntesDaOperacao> antes = Guardar();
    fEmOperacao = true;
    try {
        if constexpr (std::is_void_v<decltype(f())>) {
            f();
            fEmOperacao = false;
        } else {
            auto resultado = f();
            fEmOperacao = false;
            return resultado;
        }
    } catch (...) {
        fEmOperacao = false;
        fPerguntando = false;
        Repor(*antes);
        throw;
    }
}
