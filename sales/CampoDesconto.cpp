/*
 * Applies a figure typed into one of four discount or surcharge boxes to a fresh calculator, then
 * applies the cap in its place if the calculator's result comes out above it.
 */
#include "sales/CampoDesconto.h"

#include "foundation/Exceptions.h"

QString MensagemNegativo(TCampoDesconto campo)
{
    switch (campo) {
    case TCampoDesconto::PDesconto: return QStringLiteral("A porcentagem do Desconto deve ser maior ou igual a zero.");
    case TCampoDesconto::VDesconto: return QStringLiteral("O valor do Desconto deve ser maior ou igual a zero.");
    case TCampoDesconto::PAcrescimo: return QStringLiteral("A porcentagem do Acréscimo deve ser maior ou igual a zero.");
    case TCampoDesconto::VAcrescimo: break;
    }
    return QStringLiteral("O valor do Acréscimo deve ser maior ou igual a zero.");
}

TCalcAcrescimoDesconto CalcularCampoDesconto(TCampoDesconto campo, Currency principal, Currency digitado)
{
    // Tested before the principal is set, so a negative figure over a principal of 0 gets this
    // box's message; zero itself passes.
    if (digitado < Currency()) throw EParamError(MensagemNegativo(campo));
    const bool desconto = EhDesconto(campo);
    const bool percentual = EhPercentual(campo);
    TCalcAcrescimoDesconto calculo;
    calculo.SetPrincipal(principal);
    const Currency teto = percentual ? Currency::fromInt(100) : principal;
    Currency valor = digitado;
    // Two passes at most. A value discount of 80 on a principal of 50, read back as 80, exceeds
    // the cap of 50, so the second pass sets 50. The figure read back is compared, not the typed
    // one.
    for (int vez = 0; vez < 2; ++vez) {
        switch (campo) {
        case TCampoDesconto::PDesconto: calculo.SetPercentualDesconto(valor); break;
        case TCampoDesconto::VDesconto: calculo.SetValorDesconto(valor); break;
        case TCampoDesconto::PAcrescimo: calculo.SetPercentualAcrescimo(valor); break;
        case TCampoDesconto::VAcrescimo: calculo.SetValorAcrescimo(valor); break;
        }
        const Currency resultado = percentual ? (desconto ? calculo.PercentualDesconto() : calculo.PercentualAcrescimo())
                                              : (desconto ? calculo.ValorDesconto() : calculo.ValorAcrescimo());
        if (resultado <= teto) break;
        valor = teto;
    }
    return calculo;
}

