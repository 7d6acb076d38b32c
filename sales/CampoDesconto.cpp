#include "sales/CampoDesconto.h"

TCalcAcrescimoDesconto CalcularCampoDesconto(TCampoDesconto campo, Currency principal, Currency digitado)
{
    const bool desconto = EhDesconto(campo);
    const bool percentual = EhPercentual(campo);
    TCalcAcrescimoDesconto calculo;
    calculo.SetPrincipal(principal);
    const Currency teto = percentual ? Currency::fromInt(100) : principal;
    Currency valor = digitado;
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

