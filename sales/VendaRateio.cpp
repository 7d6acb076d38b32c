#include "sales/Venda.h"

#include "data/VendaDto.h"
#include "foundation/Calculo.h"
#include "foundation/Exceptions.h"

namespace {

const Currency Um = Currency::fromInt(1);
const Currency Cem = Currency::fromInt(100);

bool Ativo(const TItemVendaDto &item)
{
    return item.Cancelado == QLatin1String("N");
}

bool AtivoSemPromocao(const TItemVendaDto &item)
{
    return Ativo(item) && item.Promocional == QLatin1String("N");
}

// How one sale-wide amount is spread.
struct TRateio {
    bool (*Participa)(const TItemVendaDto &);
    Currency TItemVendaDto::*Parte;   // the line's share
    Currency TItemVendaDto::*Oposto;  // zeroed on each line that takes a share; nullptr: none
    bool Percentual;                  // the value is a percentage of each subtotal
    int Casas;
    bool Zerar;                       // the typed discounts, surcharges and fee share go first
};

// Every line that takes part gets its share of valor: ratio x subtotal for a value (the ratio
// kept to four places, as the sale has always stored it), valor% of the subtotal for a
// percentage. The target is the value itself, or valor% of the sum; the first line with the
// largest subtotal takes the difference between the target and the sum of the shares, so the
// shares add up to the target exactly. Lines that take no part keep what they had.
void Ratear(TListaItensVendaDto &itens, const TRateio &regra, Currency valor)
{
    Currency soma;
    for (const TItemVendaDto *item : itens)
        if (regra.Participa(*item)) soma += item->GetSubTotal(true);
    // The ratio comes first: a zero sum fails here, before any line is touched.
    const Currency razao = regra.Percentual ? Currency() : valor / soma;
    const Currency alvo = regra.Percentual ? TCalculo::Proporcao(valor, soma, Cem, regra.Casas) : valor;

    Currency distribuido;
    TItemVendaDto *maior = nullptr;
    for (TItemVendaDto *item : itens) {
        if (!regra.Participa(*item)) continue;
        if (regra.Zerar) {
            item->VTaxaRateio = item->PAcrescimo = item->VAcrescimo = item->PDesconto = item->VDesconto = Currency();
        }
        const Currency subtotal = item->GetSubTotal(true);
        const Currency parte = regra.Percentual ? TCalculo::Proporcao(valor, subtotal, Cem, regra.Casas)
                                                : TCalculo::Proporcao(razao, subtotal, Um, regra.Casas);
        item->*regra.Parte = parte;
        if (regra.Oposto) item->*regra.Oposto = Currency();
        if (!maior || subtotal > maior->GetSubTotal(true)) maior = item;
        distribuido += parte;
    }
    if (maior && distribuido != alvo) maior->*regra.Parte += alvo - distribuido;
}

}  // namespace

void TVenda::SetValDesconto(Currency valor, bool Zerar)
{
    TVendaDto &venda = Registro();
    if (valor < Currency()) throw EParamError(QStringLiteral("O valor do Desconto deve ser maior ou igual a zero."));
    if (valor > venda.GetSubTotal(true))
        throw EParamError(QStringLiteral("O valor do desconto é maior que o valor da venda."));
    if (valor.isZero() && !Zerar) return;
    Ratear(venda.Itens, {AtivoSemPromocao, &TItemVendaDto::VDesRateio, &TItemVendaDto::VAcrRateio, false,
                         Zerar ? 3 : 2, Zerar},
           valor);
    Alterado();
}

void TVenda::SetValAcrescimo(Currency valor, bool Zerar)
{
    TVendaDto &venda = Registro();
    if (valor < Currency()) throw EParamError(QStringLiteral("O valor do Acréscimo deve ser maior ou igual a zero."));
    if (valor.isZero() && !Zerar) return;
    Ratear(venda.Itens, {AtivoSemPromocao, &TItemVendaDto::VAcrRateio, &TItemVendaDto::VDesRateio, false,
                         Zerar ? 3 : 2, Zerar},
           valor);
    Alterado();
}

void TVenda::SetPerDesconto(Currency valor, bool Zerar)
{
    TVendaDto &venda = Registro();
    if (valor < Currency())
        throw EParamError(QStringLiteral("A porcentagem do Desconto deve ser maior ou igual a zero."));
    if (valor > Currency::fromRaw(999900))
        throw EParamError(QStringLiteral("A porcentagem desconto é maior que o valor da venda."));
    if (valor.isZero() && !Zerar) return;
    Ratear(venda.Itens, {Ativo, &TItemVendaDto::VDesRateio, &TItemVendaDto::VAcrRateio, true, Zerar ? 3 : 2, Zerar},
           valor);
    Alterado();
}

void TVenda::SetPerAcrescimo(Currency valor, bool Zerar)
{
    TVendaDto &venda = Registro();
    if (valor < Currency())
        throw EParamError(QStringLiteral("A porcentagem do Acréscimo deve ser maior ou igual a zero."));
    if (valor.isZero() && !Zerar) return;
    Ratear(venda.Itens, {Ativo, &TItemVendaDto::VAcrRateio, &TItemVendaDto::VDesRateio, true, Zerar ? 3 : 2, Zerar},
           valor);
    Alterado();
}

void TVenda::SetComissaoTaxa(Currency valor)
{
    if (!bTaxaServico) return;
    TVendaDto &venda = Registro();
    if (valor < Currency()) throw EParamError(QStringLiteral("O valor da taxa deve ser maior ou igual a zero."));
    // Stored once the spreading has passed, so that a failure leaves the sale as it was.
    Ratear(venda.Itens, {Ativo, &TItemVendaDto::VTaxaRateio, nullptr, false, 2, false}, valor);
    venda.Comissao = valor;
    Alterado();
}

void TVenda::SetValJuros(Currency valor)
{
    TVendaDto &venda = Registro();
    if (valor < Currency()) throw EParamError(QStringLiteral("O valor do juros deve ser maior ou igual a zero."));
    // No interest is no share on any line, also when the lines are worth nothing (a sale whose
    // lines are all cancelled still reaches its finalisation's own refusal).
    if (valor.isZero()) {
        for (TItemVendaDto *item : venda.Itens)
            if (Ativo(*item)) item->VJuros = Currency();
        return;
    }
    Ratear(venda.Itens, {Ativo, &TItemVendaDto::VJuros, nullptr, false, 2, false}, valor);
}
