/*
 * Keeps the amounts of one product line on their decimal places, under a rule that depends on
 * whether the product is fuel. A setter passes its value through NaoNegativo and then Reduzir,
 * which asks GetIndRegra for the rule at that moment. Amounts already stored are not reworked when
 * EhCombustivel changes later.
 */
#include "movements/ProdutoSATDto.h"

#include "foundation/Calculo.h"
#include "movements/SatErros.h"

namespace {

TTipoCalculo TipoCalculo(TIndicadorRegra regra)
{
    switch (regra) {
    case TIndicadorRegra::irArredondamento: return tcArredondamento;
    case TIndicadorRegra::irTruncamento: return tcTruncamento;
    default: throw ESatIndRegra(QStringLiteral("Informe se a regra é arredondamento ou truncamento."));
    }
}

Currency NaoNegativo(Currency Value, const char *mensagem)
{
    if (Value < Currency()) throw ESat(QString::fromUtf8(mensagem));
    return Value;
}

}  // namespace

Currency TProdutoSATDto::Reduzir(Currency Value, int casas) const
{
    // Multiplying by 1 leaves the value as it is, so only the places and the rule act on it.
    return TCalculo::Produto(Value, Currency::fromInt(1), casas, TipoCalculo(GetIndRegra()));
}

void TProdutoSATDto::SetQuantidade(Currency Value)
{
    fQuantidade = Reduzir(NaoNegativo(Value, "A quantidade deve ser maior ou igual a zero."), 4);
}

void TProdutoSATDto::SetValUnitario(Currency Value)
{
    fValUnitario = Reduzir(NaoNegativo(Value, "O valor unitário deve ser maior ou igual a zero."), 3);
}

void TProdutoSATDto::SetValDesconto(Currency Value)
{
    fValDesconto = Reduzir(NaoNegativo(Value, "O valor de desconto deve ser maior ou igual a zero."), 2);
}

void TProdutoSATDto::SetValOutro(Currency Value)
{
    fValOutro = Reduzir(NaoNegativo(Value, "O valor de outros deve ser maior ou igual a zero."), 2);
}

TIndicadorRegra TProdutoSATDto::GetIndRegra() const
{
    return EhCombustivel ? TIndicadorRegra::irTruncamento : TIndicadorRegra::irArredondamento;
}

Currency TProdutoSATDto::GetSubtotal() const
{
    // 5.999 x 10.555 = 63.319445 comes to 63.31 for fuel and 63.32 otherwise.
    return TCalculo::Produto(fValUnitario, fQuantidade, 2, TipoCalculo(GetIndRegra()));
}

// ValRatDesc and ValRatAcr are plain fields that no setter trims, so the result is reduced again
// here.
Currency TProdutoSATDto::GetTotal() const { return Reduzir(GetSubtotal() - GetDesconto() + GetAcrescimo(), 2); }

Currency TProdutoSATDto::GetDesconto() const { return fValDesconto + ValRatDesc; }

Currency TProdutoSATDto::GetAcrescimo() const { return fValOutro + ValRatAcr; }
