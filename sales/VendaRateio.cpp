#include "sales/VendaOperacao_p.h"

#include "data/Percentual.h"
#include "data/VendaDto.h"
#include "foundation/Calculo.h"
#include "foundation/Exceptions.h"
#include "foundation/MaiorResto.h"
#include "sales/CampoDesconto.h"

#include <vector>

namespace {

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
    bool Percentual;                  // the value is a percentage of the lines' subtotal
    bool Zerar;                       // the typed discounts, surcharges and fee share go first
    const char *SemBase;              // refusal of a value with no line worth anything to take it
};

// The subtotal (with the per-unit commission add-on) of the lines that take part.
Currency Base(const TListaItensVendaDto &itens, const TRateio &regra)
{
    Currency soma;
    for (const TItemVendaDto *item : itens)
        if (regra.Participa(*item)) soma += item->GetSubTotal(true);
    return soma;
}

// A value above 0 needs lines worth something to go to.
void ExigirBase(const TListaItensVendaDto &itens, const TRateio &regra, Currency valor)
{
    if (valor > Currency() && Base(itens, regra) <= Currency()) throw EParamError(QString::fromUtf8(regra.SemBase));
}

// The amount in whole cents: a value rounded once, a percentage of the base rounded once.
Currency Alvo(const TListaItensVendaDto &itens, const TRateio &regra, Currency valor)
{
    return regra.Percentual ? ValorDoPercentual(valor, Base(itens, regra)) : TCalculo::Arredondamento(valor, 2);
}

// The amount spread in whole cents over the lines that take part, in proportion to their
// subtotals, by largest remainder: the shares add up to it, each within a cent of its exact
// part, so the line totals add up to the sale's. Every other active line loses its share of
// this kind, which belongs to an earlier spreading; cancelled lines keep theirs. An amount with
// no subtotal to go to is refused before any line changes.
void Ratear(TListaItensVendaDto &itens, const TRateio &regra, Currency alvo)
{
    ExigirBase(itens, regra, alvo);
    std::vector<Currency> pesos;
    for (const TItemVendaDto *item : itens)
        if (regra.Participa(*item)) pesos.push_back(item->GetSubTotal(true));
    const std::vector<Currency> partes = RatearMaiorResto(alvo, pesos, 2);

    size_t k = 0;
    for (TItemVendaDto *item : itens) {
        if (!Ativo(*item)) continue;
        if (!regra.Participa(*item)) {
            item->*regra.Parte = Currency();
            continue;
        }
        if (regra.Zerar) {
            item->VTaxaRateio = item->PAcrescimo = item->VAcrescimo = item->PDesconto = item->VDesconto = Currency();
        }
        item->*regra.Parte = partes[k++];
        if (regra.Oposto) item->*regra.Oposto = Currency();
    }
}

// The sale-wide percentages as given, for a change of lines to spread them again; a value spread
// leaves none.
void Rateados(TVendaDto &venda, Currency acrescimo, Currency desconto)
{
    venda.PAcrescimoRateado = acrescimo;
    venda.PDescontoRateado = desconto;
}

}  // namespace

void TVenda::SetValDesconto(Currency valor, bool Zerar)
{
    TVendaDto &venda = Registro();
    if (valor < Currency()) throw EParamError(MensagemNegativo(TCampoDesconto::VDesconto));
    const TRateio regra{AtivoSemPromocao, &TItemVendaDto::VDesRateio, &TItemVendaDto::VAcrRateio, false, Zerar,
                        "Nenhum item da venda recebe desconto em valor: os itens ativos são promocionais ou não têm valor."};
    ExigirBase(venda.Itens, regra, valor);
    // Against what the discount is spread over: more would take a line below zero.
    if (valor > Base(venda.Itens, regra))
        throw EParamError(QStringLiteral("O valor do desconto é maior que o valor da venda."));
    if (valor.isZero() && !Zerar) return;
    Inteira([&] {
        Ratear(venda.Itens, regra, Alvo(venda.Itens, regra, valor));
        Rateados(venda, Currency(), Currency());
        Alterado();
    });
}

void TVenda::SetValAcrescimo(Currency valor, bool Zerar)
{
    TVendaDto &venda = Registro();
    if (valor < Currency()) throw EParamError(MensagemNegativo(TCampoDesconto::VAcrescimo));
    if (valor.isZero() && !Zerar) return;
    const TRateio regra{AtivoSemPromocao, &TItemVendaDto::VAcrRateio, &TItemVendaDto::VDesRateio, false, Zerar,
                        "Nenhum item da venda recebe acréscimo em valor: os itens ativos são promocionais ou não têm valor."};
    Inteira([&] {
        Ratear(venda.Itens, regra, Alvo(venda.Itens, regra, valor));
        Rateados(venda, Currency(), Currency());
        Alterado();
    });
}

void TVenda::SetPerDesconto(Currency valor, bool Zerar)
{
    TVendaDto &venda = Registro();
    if (valor < Currency())
        throw EParamError(MensagemNegativo(TCampoDesconto::PDesconto));
    if (valor > MaxPercentualDesconto)
        throw EParamError(QStringLiteral("A porcentagem desconto é maior que o valor da venda."));
    if (valor.isZero() && !Zerar) return;
    const TRateio regra{Ativo, &TItemVendaDto::VDesRateio, &TItemVendaDto::VAcrRateio, true, Zerar, ""};
    Inteira([&] {
        Ratear(venda.Itens, regra, Alvo(venda.Itens, regra, valor));
        Rateados(venda, Currency(), valor);
        Alterado();
    });
}

void TVenda::SetPerAcrescimo(Currency valor, bool Zerar)
{
    TVendaDto &venda = Registro();
    if (valor < Currency())
        throw EParamError(MensagemNegativo(TCampoDesconto::PAcrescimo));
    if (valor.isZero() && !Zerar) return;
    const TRateio regra{Ativo, &TItemVendaDto::VAcrRateio, &TItemVendaDto::VDesRateio, true, Zerar, ""};
    Inteira([&] {
        Ratear(venda.Itens, regra, Alvo(venda.Itens, regra, valor));
        Rateados(venda, valor, Currency());
        Alterado();
    });
}

void TVenda::SetComissaoTaxa(Currency valor)
{
    if (!bTaxaServico) return;
    TVendaDto &venda = Registro();
    if (valor < Currency()) throw EParamError(QStringLiteral("O valor da taxa deve ser maior ou igual a zero."));
    const TRateio regra{Ativo, &TItemVendaDto::VTaxaRateio, nullptr, false, false,
                        "Nenhum item ativo da venda tem valor para receber a taxa de serviço."};
    // The fee as it is spread, in whole cents, stored once the spreading has passed so that a
    // failure leaves the sale as it was.
    const Currency taxa = Alvo(venda.Itens, regra, valor);
    Inteira([&] {
        Ratear(venda.Itens, regra, taxa);
        venda.Comissao = taxa;
        Alterado();
    });
}

void TVenda::SetValJuros(Currency valor)
{
    TVendaDto &venda = Registro();
    if (valor < Currency()) throw EParamError(QStringLiteral("O valor do juros deve ser maior ou igual a zero."));
    const TRateio regra{Ativo, &TItemVendaDto::VJuros, nullptr, false, false,
                        "Nenhum item ativo da venda tem valor para receber os juros."};
    Ratear(venda.Itens, regra, Alvo(venda.Itens, regra, valor));
}
