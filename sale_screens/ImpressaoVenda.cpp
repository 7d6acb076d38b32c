#include "sale_screens/ImpressaoVenda.h"

#include "foundation/MsgBox.h"
#include "platform/values/Exception.h"
#include "reports/forms/rptGanhoPorVenda.h"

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

void DetalharVenda(qint64 IdVenda, QWidget *AOwner)
{
    // Closing the report releases it.
    auto *relatorio = new TrptGanhoPorVenda(AOwner);
    relatorio->IdVenda = QString::number(IdVenda);
    try {
        relatorio->BtnPrintClick();
    } catch (const Exception &e) {
        MsgBox(e.Message(), relatorio->windowTitle(), 16, true);
    }
    relatorio->Close();
}
