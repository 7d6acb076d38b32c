/*
 * Rounds the price on reading; fValor keeps its given precision, but a clone stores the rounded
 * value.
 */
#include "data/PrecoDto.h"

#include "foundation/Calculo.h"

std::unique_ptr<TPrecoDto> TPrecoDto::Clone() const
{
    auto copia = std::make_unique<TPrecoDto>(*this);
    copia->fValor = Valor();
    return copia;
}

Currency TPrecoDto::Valor() const
{
    return TCalculo::Arredondamento(fValor, -3);
}
