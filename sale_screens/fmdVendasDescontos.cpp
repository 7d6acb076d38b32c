// TfmdVendas: freight, the sale-wide discount and surcharge boxes, the entry, and the supervisor
// releases beyond the plan's limits.

#include "sale_screens/fmdVendas.h"

#include "data/Percentual.h"
#include "data/PlanoVendasDto.h"
#include "data/VendaDto.h"
#include "foundation/Calculo.h"
#include "foundation/MsgBox.h"
#include "foundation/forms/ComboBoxEx2.h"
#include "foundation/forms/EditNumericEx.h"
#include "platform/values/Exception.h"
#include "platform/values/FormatBR.h"
#include "shell/forms/LiberacaoDesconto.h"

namespace {

QString DuasCasas(Currency valor) { return FormatFloat(QStringLiteral("#,##0.00"), valor); }

// The amount a plan's maximum percentage allows on the order, in whole cents as the percentage
// itself is spread: the maximum typed as it is never reads as above it.
Currency MaximoDoPlano(const TVendaDto &v, Currency maximo)
{
    return ValorDoPercentual(maximo, v.GetSubTotal(true));
}

}  // namespace

void TfmdVendas::cbTipoFreteChange()
{
    TVendaDto &v = Dados();
    v.TipoFrete = cbTipoFrete->ItemIndex();
    TravarFrete();
    if (v.TipoFrete == 1 && v.Frete > Currency()) {
        v.Frete = Currency();
        MostrarVenda(false);
    }
}

void TfmdVendas::TravarFrete()
{
    const int tipo = Dados().TipoFrete;
    if (tipo == 1)
        edtFrete->SetReadOnlyEx(true);
    else if (tipo == 0)
        edtFrete->SetReadOnlyEx(false);
}

void TfmdVendas::edtFreteExit()
{
    if (!fVenda || edtFrete->ReadOnlyEx() || !edtFrete->Alterado()) return;
    Dados().Frete = edtFrete->Value();
    MostrarVenda(false);
}

void TfmdVendas::SairDoDesconto(TCampoDesconto campo, TEditNumericEx *caixa)
{
    if (!fVenda || caixa->ReadOnlyEx() || !caixa->Alterado()) return;
    AplicarDesconto(campo, caixa->Value());
}

// The typed value goes through the discount-and-surcharge calculator over the order's subtotal
// (a discount clears the surcharge and the reverse) and is spread over the lines; a percentage is
// capped at 100 %, a value at the subtotal. A discount is refused while the order has only a
// surcharge, and the reverse.
void TfmdVendas::AplicarDesconto(TCampoDesconto campo, Currency digitado)
{
    TVendaDto &v = Dados();
    Currency *entrada = nullptr;
    TEditNumericEx *caixa = nullptr;
    switch (campo) {
    case TCampoDesconto::PDesconto: entrada = &v.PDesconto; caixa = edtpDesconto; break;
    case TCampoDesconto::VDesconto: entrada = &v.VDesconto; caixa = edtvDesconto; break;
    case TCampoDesconto::PAcrescimo: entrada = &v.PAcrescimo; caixa = edtpAcrescimo; break;
    case TCampoDesconto::VAcrescimo: entrada = &v.VAcrescimo; caixa = edtvAcrescimo; break;
    }
    *entrada = digitado;
    const bool desconto = EhDesconto(campo);
    const bool temAcrescimo = v.GetVAcrescimoTotal() > Currency();
    const bool temDesconto = v.GetVDescontoTotal() > Currency();
    if (desconto ? temAcrescimo && !temDesconto : temDesconto && !temAcrescimo) {
        *entrada = Currency();
        caixa->SetValue(Currency());
        return;
    }
    try {
        const TCalcAcrescimoDesconto calculo =
            CalcularCampoDesconto(campo, TCalculo::Arredondamento(v.GetSubTotal(true), 2), digitado);
        switch (campo) {
        case TCampoDesconto::PDesconto:
            fVenda->SetPerAcrescimo(calculo.PercentualAcrescimo(), true);
            fVenda->SetPerDesconto(calculo.PercentualDesconto(), true);
            break;
        case TCampoDesconto::VDesconto:
            fVenda->SetValAcrescimo(calculo.ValorAcrescimo(), true);
            fVenda->SetValDesconto(calculo.ValorDesconto(), true);
            break;
        case TCampoDesconto::PAcrescimo:
            fVenda->SetPerDesconto(calculo.PercentualDesconto(), true);
            fVenda->SetPerAcrescimo(calculo.PercentualAcrescimo(), true);
            break;
        case TCampoDesconto::VAcrescimo:
            fVenda->SetValDesconto(calculo.ValorDesconto(), true);
            fVenda->SetValAcrescimo(calculo.ValorAcrescimo(), true);
            break;
        }
        if (desconto)
            ValidarDescontoMaximo();
        else
            ValidarAcrescimoMaximo();
    } catch (const Exception &e) {
        MsgBox(e.Message(), windowTitle(), mbIconError, true);
    }
    MostrarVenda(true);
    *entrada = Currency();
}

void TfmdVendas::ValidarDescontoMaximo()
{
    if (fVenda->DescontoMaior) return;
    const TVendaDto &v = Dados();
    const Currency maximo = v.PlanoVenda ? v.PlanoVenda->DescontoMax : Currency();
    if (v.GetVDescontoTotal() <= MaximoDoPlano(v, maximo)) return;
    fVenda->DescontoMaior = LiberarAcimaDoMaximo(windowTitle(), true, maximo);
    if (fVenda->DescontoMaior) return;
    fVenda->SetPerDesconto(Currency(), true);
    fVenda->SetPerDesconto(maximo, true);
}

void TfmdVendas::ValidarAcrescimoMaximo()
{
    if (fVenda->AcrescimoMaior) return;
    const TVendaDto &v = Dados();
    const Currency maximo = v.PlanoVenda ? v.PlanoVenda->AcrescimoMax : Currency();
    if (v.GetVAcrescimoTotal() <= MaximoDoPlano(v, maximo)) return;
    fVenda->AcrescimoMaior = LiberarAcimaDoMaximo(windowTitle(), false, maximo);
    if (fVenda->AcrescimoMaior) return;
    fVenda->SetPerAcrescimo(Currency(), true);
    fVenda->SetPerAcrescimo(maximo, true);
}

void TfmdVendas::edtEntradaExit()
{
    if (!fVenda || edtEntrada->ReadOnlyEx() || !edtEntrada->Alterado()) return;
    const Currency entrada = edtEntrada->Value();
    // The plan base, which the entry is taken from: above it the instalments would turn negative.
    if (entrada > Dados().GetTotal(true, false, false)) {
        MsgBox(QStringLiteral("O valor da entrada não pode ser maior que o valor total da venda."), windowTitle(), mbIconInformation, true);
        MostrarVenda(false);
        return;
    }
    fVenda->SetEntrada(entrada);
    ValidarEntradaMinima();
    MostrarVenda(false);
}

// Against the plan base, as the sale object takes the minimum; an order without a total has
// nothing to divide by and passes.
void TfmdVendas::ValidarEntradaMinima()
{
    if (fVenda->EntradaMenor) return;
    const TVendaDto &v = Dados();
    if (!fVenda->EntradaAbaixoDaMinima(v.VEntrada)) return;
    const Currency minimo = v.PlanoVenda ? v.PlanoVenda->EntradaMin : Currency();
    fVenda->EntradaMenor = LiberarDesconto(windowTitle(), QStringLiteral("A Entrada Mínima é de ") + DuasCasas(minimo) +
                                                              QStringLiteral("%.") + QStringLiteral(" Desbloquear Entrada?"));
    if (!fVenda->EntradaMenor) fVenda->SetEntradaDoPlano();
}
