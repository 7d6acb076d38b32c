#include "sale_screens/ImpressaoVenda.h"

namespace {
TImpressaoVenda &Substituta()
{
    static TImpressaoVenda impressao;
    return impressao;
}
}  // namespace

void ImprimirVenda(TVenda &Venda, QWidget *AOwner)
{
    if (const TImpressaoVenda impressao = Substituta()) impressao(Venda, AOwner);
}

void SubstituirImpressaoVenda(TImpressaoVenda impressao) { Substituta() = std::move(impressao); }
