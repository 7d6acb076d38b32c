/*
 * Copies a sale before an operation and puts it back if the operation throws. Inteira calls
 * Guardar for the outermost operation only, so nested ones share its copy, and calls Repor from
 * its catch. Customer, seller and plan are dereferenced unchecked, so all three must exist.
 */
#include "sales/VendaOperacao_p.h"

#include <algorithm>

std::unique_ptr<TVenda::TAntesDaOperacao> TVenda::Guardar() const
{
    auto antes = std::make_unique<TAntesDaOperacao>();
    const TVendaDto &venda = Registro();
    antes->Valores = venda;
    for (const TItemVendaDto *linha : venda.Itens) antes->Linhas.emplace_back(linha, *linha);
    antes->DeleteItems = venda.DeleteItems;
    antes->IdCliente = venda.Cliente->Idpessoa();
    antes->Cliente = *venda.Cliente;
    antes->IdVendedor = venda.Vendedor->Idpessoa();
    antes->Vendedor = *venda.Vendedor;
    antes->Plano = *venda.PlanoVenda;
    // Only the list's presence is kept: Repor drops a list the operation created, but does not
    // restore the contents of one that already existed.
    antes->ComLista = fLstFormaPgto != nullptr;
    std::copy(std::begin(fLiberacoes), std::end(fLiberacoes), std::begin(antes->Liberacoes));
    antes->LiberacoesItens = fLiberacoesItens;
    antes->Alterado = fRegistroAlterado;
    antes->EntradaDigitada = fEntradaDigitada;
    return antes;
}

void TVenda::Repor(TAntesDaOperacao &antes)
{
    TVendaDto &venda = Registro();
    static_cast<TVendaDtoValores &>(venda) = antes.Valores;
    // The lines in their order as before: those still in the sale as the same objects, those
    // removed made again; lines the operation added go.
    std::vector<std::unique_ptr<TItemVendaDto>> linhas;
    for (auto &[objeto, valores] : antes.Linhas) {
        // Lines must be taken out before Clear, which would otherwise drop the very objects to be
        // kept. A line no longer in the sale yields null and is rebuilt from its copied values.
        std::unique_ptr<TItemVendaDto> linha = venda.Itens.Extract(objeto);
        if (!linha) linha = std::make_unique<TItemVendaDto>();
        *linha = valores;
        linhas.push_back(std::move(linha));
    }
    venda.Itens.Clear();
    for (auto &linha : linhas) venda.Itens.Add(std::move(linha));
    venda.DeleteItems = antes.DeleteItems;
    static_cast<TPessoaDtoValores &>(*venda.Cliente) = antes.Cliente;
    venda.Cliente->ForceId(antes.IdCliente);
    static_cast<TPessoaDtoValores &>(*venda.Vendedor) = antes.Vendedor;
    venda.Vendedor->ForceId(antes.IdVendedor);
    *venda.PlanoVenda = antes.Plano;
    if (!antes.ComLista) fLstFormaPgto.reset();
    std::copy(std::begin(antes.Liberacoes), std::end(antes.Liberacoes), std::begin(fLiberacoes));
    fLiberacoesItens = antes.LiberacoesItens;
    fRegistroAlterado = antes.Alterado;
    fEntradaDigitada = antes.EntradaDigitada;
}
