#include "sales/Venda.h"

#include "data/PlanoVendasDto.h"
#include "data/VendaDto.h"
#include "finance/Financeiro.h"
#include "foundation/Calculo.h"
#include "foundation/Exceptions.h"

namespace {

const Currency Um = Currency::fromInt(1);
const Currency Cem = Currency::fromInt(100);

}  // namespace

void TVenda::SetPlanoVenda(const TPlanoVendasDto *plano)
{
    if (!plano) throw EParamError(QStringLiteral("Informe o plano de vendas"));
    TVendaDto &venda = Registro();
    // A copy: the caller's plan may go before the sale, and clearing the sale clears its plan.
    *venda.PlanoVenda = *plano;
    venda.VEntrada = Currency();
    venda.VParcela = Currency();
    venda.QtdeParcelas = plano->GetQtdeParcelas();
    venda.PJuros = plano->Juros;
    venda.VJuros = Currency();
    venda.Intervalo = plano->Intervalo;
    venda.Entrada = plano->EntradaMin > Currency() ? QStringLiteral("S") : QStringLiteral("N");
    if (fModoVenda == TModoVenda::Pedidos && !fLstFormaPgto) fLstFormaPgto = std::make_unique<TListaFormaPgto>();
    DescontoMaior = AcrescimoMaior = EntradaMenor = false;
    CalcularPlanoVenda(true);
    fRegistroAlterado = true;
}

void TVenda::SetEntrada(Currency valor)
{
    TVendaDto &venda = Registro();
    venda.VEntrada = TCalculo::Arredondamento(valor, -2);
    venda.Entrada = valor.isZero() ? QStringLiteral("N") : QStringLiteral("S");
    if (fModoVenda == TModoVenda::Pedidos) CalcularPlanoVenda(false);
}

void TVenda::CalcularPlanoVenda(bool RecalcularEntrada)
{
    TVendaDto &venda = Registro();
    const TPlanoVendasDto *plano = venda.PlanoVenda;
    if (!plano || plano->IdPlanoVenda < 1) return;
    if (venda.QtdeParcelas == 0) {
        venda.Entrada = QStringLiteral("S");
        RecalcularEntrada = true;
    }
    TCalcularParcelamento calculo;
    calculo.ComEntrada = venda.Entrada == QLatin1String("S");
    const Currency base = venda.GetTotal(true, false, false);
    if (calculo.ComEntrada && RecalcularEntrada && (!EntradaMenor || venda.VEntrada > base))
        venda.VEntrada = TCalculo::Proporcao(base, plano->EntradaMin, Cem, 2);

    calculo.Quantidade = qint32(venda.QtdeParcelas);
    calculo.PerJuros = venda.PJuros;
    calculo.Capital = base;
    calculo.Entrada = venda.VEntrada;
    calculo.CalcularComJurosComposto();
    // Whole cents, so that the amount financed is whole cents and the instalments add up to it.
    venda.VJuros = TCalculo::Arredondamento(calculo.ValJuros, -2);

    if (venda.QtdeParcelas > 0)
        venda.VParcela = TCalculo::Proporcao(venda.GetTotal(true, true, false) - venda.VEntrada, Um,
                                             Currency::fromInt(venda.QtdeParcelas), 2, tcTruncamento);
    if (venda.PRT > Currency()) venda.VRT = TCalculo::Proporcao(venda.GetTotal(false, false, false), venda.PRT, Cem, 2);
}

std::vector<Currency> TVenda::GetValoresParcelas() const
{
    const TVendaDto &venda = Registro();
    std::vector<Currency> parcelas;
    if (venda.QtdeParcelas <= 0) return parcelas;
    const Currency financiado = venda.GetTotal(true, true, false) - venda.VEntrada;
    parcelas.assign(size_t(venda.QtdeParcelas - 1), venda.VParcela);
    parcelas.push_back(financiado - venda.VParcela * (venda.QtdeParcelas - 1));
    return parcelas;
}
