#include "sale_screens/ImpressaoVenda.h"

#include "foundation/MsgBox.h"
#include "platform/values/Exception.h"
#include "reports/forms/rptGanhoPorVenda.h"
#include "reports/forms/rptVenda.h"
#include "sales/Venda.h"

namespace {
TImpressaoVenda &SubstitutaVenda()
{
    static TImpressaoVenda impressao;
    return impressao;
}

TImpressaoVenda &SubstitutaComprovante()
{
    static TImpressaoVenda impressao;
    return impressao;
}

TDetalheVenda &SubstitutaDetalhe()
{
    static TDetalheVenda detalhe;
    return detalhe;
}

template <class TDialogo>
void Mostrar(TVenda &Venda, QWidget *AOwner)
{
    TDialogo dialogo(AOwner);
    dialogo.fVenda = Venda.GetDados();
    dialogo.ShowModal();
}
}  // namespace

void ImprimirVenda(TVenda &Venda, QWidget *AOwner)
{
    if (const TImpressaoVenda impressao = SubstitutaVenda())
        impressao(Venda, AOwner);
    else
        Mostrar<TrptVenda>(Venda, AOwner);
}

void ImprimirComprovanteEntrega(TVenda &Venda, QWidget *AOwner)
{
    if (const TImpressaoVenda impressao = SubstitutaComprovante())
        impressao(Venda, AOwner);
    else
        Mostrar<TrptComprovanteEntrega>(Venda, AOwner);
}

void SalvarPdfVenda(TVenda &Venda, const QString &Arquivo)
{
    TrptVenda dialogo;
    dialogo.fVenda = Venda.GetDados();
    QString arquivo = Arquivo;
    dialogo.SalvarPDF(arquivo);
}

void SubstituirImpressaoVenda(TImpressaoVenda impressao) { SubstitutaVenda() = std::move(impressao); }

void SubstituirComprovanteEntrega(TImpressaoVenda impressao) { SubstitutaComprovante() = std::move(impressao); }

void DetalharVenda(qint64 IdVenda, QWidget *AOwner)
{
    if (const TDetalheVenda detalhe = SubstitutaDetalhe()) {
        detalhe(IdVenda, AOwner);
        return;
    }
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

void SubstituirDetalheVenda(TDetalheVenda detalhe) { SubstitutaDetalhe() = std::move(detalhe); }
