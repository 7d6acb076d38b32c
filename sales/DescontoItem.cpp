/*
 * Keeps an item's discount and surcharge, each a percentage and an amount, in agreement with its
 * subtotal. CalcularDescontoItem does the work for a typed figure, and ReaplicarPercentualItem
 * feeds it the stored percentage when the subtotal has changed. PercentualGravadoItem decides
 * which percentage a stored line gets back, by testing whether it reproduces the stored amount.
 */
#include "sales/DescontoItem.h"

#include "data/ItemVendaDto.h"
#include "data/Percentual.h"
#include "foundation/Calculo.h"

namespace {

// The value's percentage of the subtotal, rounded once to two places; 0 without a subtotal.
Currency PercentualDoValor(Currency valor, Currency subtotal)
{
    return subtotal > Currency() ? TCalculo::Percentual(valor, subtotal, -2) : Currency();
}

// Currency counts in ten-thousandths: 12.34 is 123400 and passes, 12.345 is 123450 and does not.
bool DuasCasas(Currency valor) { return valor.raw() % 100 == 0; }

}  // namespace

void CalcularDescontoItem(TItemVendaDto &item, TCampoDesconto campo, Currency digitado)
{
    // Rounded first, so that percentage and amount are both taken from the same base.
    const Currency principal = TCalculo::Arredondamento(item.GetSubTotal(true), 2);
    const TCalcAcrescimoDesconto calculo = CalcularCampoDesconto(campo, principal, digitado);
    // The kind of figure typed is kept and the other is derived from it. Over 33.33, a typed value
    // of 5.00 gives 15.00 %; over 50.00, a typed 10 % gives 5.00.
    const auto figuras = [&](Currency percentualCalculado, Currency valorCalculado) -> std::pair<Currency, Currency> {
        if (EhPercentual(campo)) {
            const Currency percentual = TCalculo::Arredondamento(percentualCalculado, 2);
            return {percentual, ValorDoPercentual(percentual, principal)};
        }
        const Currency valor = TCalculo::Arredondamento(valorCalculado, 2);
        return {PercentualDoValor(valor, principal), valor};
    };
    const auto [pAcrescimo, vAcrescimo] = figuras(calculo.PercentualAcrescimo(), calculo.ValorAcrescimo());
    const auto [pDesconto, vDesconto] = figuras(calculo.PercentualDesconto(), calculo.ValorDesconto());
    // The line is written only after every figure is known, so an exception above leaves it
    // untouched.
    item.PAcrescimo = pAcrescimo;
    item.VAcrescimo = vAcrescimo;
    item.PDesconto = pDesconto;
    item.VDesconto = vDesconto;
}

void ReaplicarPercentualItem(TItemVendaDto &item)
{
    // A discount takes precedence over a surcharge when both are set.
    const bool desconto = !item.PDesconto.isZero();
    if (!desconto && item.PAcrescimo.isZero()) return;
    // Handled here because the calculator refuses a subtotal of 0.
    if (item.GetSubTotal(true) <= Currency()) {
        // No subtotal to take the percentage of: no amount, the percentage kept for the next base.
        item.VDesconto = Currency();
        item.VAcrescimo = Currency();
        return;
    }
    // The percentage goes in as if typed again: 10 % gave 5.00 on 50.00 and gives 8.00 once the
    // subtotal is 80.00.
    CalcularDescontoItem(item, desconto ? TCampoDesconto::PDesconto : TCampoDesconto::PAcrescimo,
                         desconto ? item.PDesconto : item.PAcrescimo);
}

Currency PercentualGravadoItem(Currency percentualGravado, Currency valor, Currency subtotal)
{
    if (DuasCasas(percentualGravado) && ValorDoPercentual(percentualGravado, subtotal) == valor) return percentualGravado;
    const Currency doValor = PercentualDoValor(valor, subtotal);
    // For example, 0.33 typed over 1000.00 is 0.03 %, which gives back only 0.30, so the amount
    // must have been typed and 0.03 is returned.
    if (ValorDoPercentual(doValor, subtotal) != valor) return doValor;
    // Reached, for instance, by a stored 10.005 with an amount of 10.01 over 100.00: 10.01 %
    // reproduces the amount, so the column is returned unchanged.
    return percentualGravado;
}
