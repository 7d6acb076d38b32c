#pragma once

#include "data/ReturnRecords.h"
#include "data/TipoNFCe.h"
#include "foundation/Aviso.h"
#include "platform/values/Currency.h"

class TFDConnection;
struct TEmpresa;
class TFormaPgtoSATDto;
class TItemVendaDto;
class TListaFormaPgto;
class TSATDto;
class TVendaDto;

// Fills a CF-e coupon model from a sale: recipient, one line per product line with its product
// data, taxes and tax burden, the burden totals in the complementary text, the payments grouped
// by means (a sale with services, which the coupon does not list, gives it the goods' part of
// each, adding up to its lines), and the change. Products that lack tax codes get those of their group's defaults for
// sales or, once the operator accepts, fixed defaults by the company's tax regime; the codes are
// written to produtos inside the caller's unit of work (nothing here commits), so a rollback takes
// them back with the rest of the finalisation. The question goes to the caller's Perguntar, at
// most once per object; without one the fixed defaults are refused.
class TVendaSAT {
public:
    // A missing connection throws EParamError "Informe um conector". The company (kept by
    // reference: it outlives the object) gives the tax regime the fixed defaults follow.
    TVendaSAT(TFDConnection *conector, const TEmpresa &empresa, TPergunta Perguntar = {});
    // Clears nothing: fills dtoSAT from the sale, its payment list and the change. Throws
    // EParamError for a missing sale and for a line that cannot become a coupon line (its
    // message), EPropertyError "Cadastre a AIDF CFe" when no CF-e series has numbers left; the
    // coupon is then partly filled. The coupon records' refusals (ESat) pass too.
    TVendaSAT(TFDConnection *conector, const TEmpresa &empresa, TSATDto *dtoSAT, const TVendaDto *dtoVenda,
              const TListaFormaPgto *ListaPagamento, Currency ValorTroco, TPergunta Perguntar = {});
    TVendaSAT(const TVendaSAT &) = delete;
    TVendaSAT &operator=(const TVendaSAT &) = delete;

    // Appends the coupon line numbered idItem for a sale line: Value its position, -1 with the
    // message when the product lacks a tax code ("Informe o CST ICMS do produto 5 - Nome"...).
    TReturnInteger AddItem(TSATDto *dtoSAT, const TItemVendaDto *item, qint32 idItem);
    // Fills the product's missing tax codes (see the class).
    void CompletarImpostos(qint64 idProduto);
    // The coupon payment of that means; nullptr when there is none.
    static TFormaPgtoSATDto *LocalizarPagamento(TTipoNFCe Codigo, const TSATDto &dtoSAT);

private:
    struct TCodigos;
    TCodigos LerCodigos(qint64 idProduto) const;
    void AtualizarImpostosPadrao(qint64 idProduto, const TCodigos &codigos);
    // Writes into the product's missing codes the values given, in the order of the codes.
    void Gravar(qint64 idProduto, const TCodigos &atuais, const TCodigos &novos);

    TFDConnection *fConector;
    const TEmpresa &fEmpresa;
    TPergunta fPerguntar;
    bool fPreencher = false;  // the operator accepted the fixed defaults
    bool fNegado = false;     // the operator refused them
};
