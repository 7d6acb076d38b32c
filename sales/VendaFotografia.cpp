/*
 * Takes a picture of the sale object before an operation that may fail and puts it back
 * afterwards. Values of the sale, its lines and its payments are copied together with pointers to
 * the live objects, so restoring writes into those same objects. Documents are instead moved into
 * the picture by DeTrabalho when a step first asks for them.
 */
#include "sales/VendaFotografia_p.h"

std::unique_ptr<TVenda::TFotografia> TVenda::Fotografar() const
{
    auto foto = std::make_unique<TFotografia>();
    if (TVendaDto *venda = fVendaBlo->Registro()) {
        foto->ComRegistro = true;
        foto->Valores = *venda;
        for (TItemVendaDto *linha : venda->Itens) foto->Linhas.emplace_back(linha, *linha);
    }
    foto->Blo = fVendaBlo->Estado();
    if (fLstFormaPgto) {
        foto->Lista = *fLstFormaPgto;
        for (TFormaPgtoDto *pgto : *fLstFormaPgto) foto->Pagamentos.emplace_back(pgto, *pgto);
    }
    foto->Troco = fVTroco;
    foto->IdMov = fIdMov;
    foto->IdServ = fIdServ;
    foto->Alterado = fRegistroAlterado;
    foto->Parcial = PagamentoParcial;
    return foto;
}

void TVenda::Restaurar(TFotografia &foto)
{
    if (TVendaDto *venda = fVendaBlo->Registro(); venda && foto.ComRegistro) {
        static_cast<TVendaDtoValores &>(*venda) = foto.Valores;
        // Writes through the pointers taken by Fotografar, so no step in between may free or
        // replace a line.
        for (auto &[linha, antes] : foto.Linhas) *linha = antes;
    }
    fVendaBlo->RestaurarEstado(foto.Blo);
    if (foto.Lista)
        fLstFormaPgto = std::make_unique<TListaFormaPgto>(*foto.Lista);
    else
        fLstFormaPgto.reset();
    for (auto &[pgto, antes] : foto.Pagamentos) *pgto = antes;
    fVTroco = foto.Troco;
    fIdMov = foto.IdMov;
    fIdServ = foto.IdServ;
    fRegistroAlterado = foto.Alterado;
    PagamentoParcial = foto.Parcial;
    // An empty pointer means that no step touched that document, so the current one stays.
    if (foto.Movimentacao) fMovimentacaoBlo = std::move(foto.Movimentacao);
    if (foto.Servico) fServicoBlo = std::move(foto.Servico);
    if (foto.SAT) fSAT = std::move(foto.SAT);
}

namespace {

// The document object a step may change: the first call moves the original into the picture
// (guardado) and goes on with a copy.
template <class TBlo, class... TArgs>
TBlo &DeTrabalho(std::unique_ptr<TBlo> &atual, std::unique_ptr<TBlo> &guardado, const TArgs &...args)
{
    // A filled guardado shows that the copy is already in place; a second call must not overwrite
    // the original with it.
    if (!guardado) {
        guardado = std::exchange(atual, std::make_unique<TBlo>(args...));
        atual->SetRegistro(guardado->Registro()->Clone());
    }
    return *atual;
}

}  // namespace

TMovimentacaoBlo &TVenda::MovimentacaoDeTrabalho(TFotografia &foto)
{
    return DeTrabalho(fMovimentacaoBlo, foto.Movimentacao, fConector, fSessao);
}

TServicoBlo &TVenda::ServicoDeTrabalho(TFotografia &foto) { return DeTrabalho(fServicoBlo, foto.Servico, fConector, fSessao); }
