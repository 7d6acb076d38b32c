#include "sales/VendaOperacao_p.h"

#include "data/PlanoVendasDto.h"
#include "data/VendaDto.h"
#include "finance/Financeiro.h"
#include "foundation/Calculo.h"
#include "foundation/Exceptions.h"

#include <algorithm>

namespace {

const Currency Um = Currency::fromInt(1);
const Currency Cem = Currency::fromInt(100);

}  // namespace

void TVenda::SetPlanoVenda(const TPlanoVendasDto *plano)
{
    if (!plano) throw EParamError(QStringLiteral("Informe o plano de vendas"));
    Inteira([&] {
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
    LimparLiberacoes();
    fEntradaDigitada = false;
    CalcularPlanoVenda(true);
    fRegistroAlterado = true;
    });
}

void TVenda::EscolherPlano(const TPlanoVendasDto *plano)
{
    Inteira([&] {
        SetPlanoVenda(plano);
        SetPerDesconto(Currency(), true);
        SetPerAcrescimo(Currency(), true);
    });
}

void TVenda::SetEntrada(Currency valor)
{
    TVendaDto &venda = Registro();
    if (valor < Currency()) throw EParamError(QStringLiteral("O valor da Entrada deve ser maior ou igual a zero."));
    Inteira([&] {
        venda.VEntrada = NoMaximoABase(TCalculo::Arredondamento(valor, -2));
        venda.Entrada = valor.isZero() ? QStringLiteral("N") : QStringLiteral("S");
        fEntradaDigitada = !valor.isZero();
        if (fModoVenda == TModoVenda::Pedidos) CalcularPlanoVenda(false);
    });
}

void TVenda::SetEntradaDoPlano()
{
    Inteira([&] {
        TVendaDto &venda = Registro();
        const TPlanoVendasDto *plano = venda.PlanoVenda;
        venda.Entrada = plano && plano->EntradaMin > Currency() ? QStringLiteral("S") : QStringLiteral("N");
        if (venda.Entrada == QLatin1String("N")) venda.VEntrada = Currency();
        fEntradaDigitada = false;
        CalcularPlano(true);
    });
}

Currency TVenda::EntradaMinimaDe(Currency base) const
{
    const TPlanoVendasDto *plano = Registro().PlanoVenda;
    return plano ? TCalculo::Proporcao(base, plano->EntradaMin, Cem, 2) : Currency();
}

// As a percentage of the plan base to two places, with a tolerance of 0,01 point; a base of 0 or
// less has nothing to divide by and passes. The plan's own minimum, in whole cents, is never below
// itself, although on a small base its percentage may read more than 0,01 point short.
bool TVenda::EntradaAbaixoDaMinima(Currency entrada) const
{
    const TVendaDto &venda = Registro();
    const Currency base = venda.GetTotal(true, false, false);
    const Currency minimo = venda.PlanoVenda ? venda.PlanoVenda->EntradaMin : Currency();
    if (base <= Currency() || entrada >= EntradaMinimaDe(base)) return false;
    return minimo - TCalculo::Percentual(entrada, base, 2) > Currency::fromRaw(100);
}

Currency TVenda::NoMaximoABase(Currency entrada) const
{
    const Currency base = Registro().GetTotal(true, false, false);
    return entrada > base ? std::max(base, Currency()) : entrada;
}

void TVenda::CalcularPlanoVenda(bool RecalcularEntrada)
{
    Inteira([&] { CalcularPlano(RecalcularEntrada); });
}

void TVenda::CalcularPlano(bool RecalcularEntrada)
{
    TVendaDto &venda = Registro();
    const TPlanoVendasDto *plano = venda.PlanoVenda;
    if (!plano || plano->IdPlanoVenda < 1) return;
    if (venda.QtdeParcelas == 0) {
        venda.Entrada = QStringLiteral("S");
        RecalcularEntrada = true;
    }
    // No entry on a plan that asks for one holds only as far as released (typed on an order
    // without value, nothing could be asked): otherwise the plan's minimum comes back.
    if (venda.Entrada != QLatin1String("S") && RecalcularEntrada && plano->EntradaMin > Currency() &&
        !Liberado(TLimiteVenda::Entrada, Currency()))
        venda.Entrada = QStringLiteral("S");
    TCalcularParcelamento calculo;
    calculo.ComEntrada = venda.Entrada == QLatin1String("S");
    const Currency base = venda.GetTotal(true, false, false);
    if (calculo.ComEntrada && RecalcularEntrada) {
        const bool liberada = Liberado(TLimiteVenda::Entrada, venda.VEntrada) && venda.VEntrada <= base;
        // A typed entry that still meets the minimum, within the base, moves money from the
        // instalments to the entry; without instalments there is nothing to move.
        const bool digitada = fEntradaDigitada && venda.QtdeParcelas > 0 && venda.VEntrada <= base &&
                              !EntradaAbaixoDaMinima(venda.VEntrada);
        if (!liberada && !digitada) {
            venda.VEntrada = EntradaMinimaDe(base);
            fEntradaDigitada = false;
        }
    }
    // Never above what the plan finances: the instalments would turn negative.
    venda.VEntrada = NoMaximoABase(venda.VEntrada);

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
    if (venda.PRT > Currency()) venda.VRT = ValorRT(venda.GetTotal(false, false, false), venda.PRT);
}

Currency TVenda::ValorRT(Currency base, Currency percentual)
{
    return TCalculo::Proporcao(base, percentual, Cem, 2);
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
