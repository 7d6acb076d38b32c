/*
 * Derives an extra's amounts from its quantity, unit price, discount and surcharge on each call,
 * so no stored total goes stale.
 */
#include "data/OpcionalDto.h"

#include "data/Percentual.h"

Currency TOpcionalDto::GetSubTotal() const
{
    return Valor * qint64(Qtde);
}

Currency TOpcionalDto::GetTotal() const
{
    return GetSubTotal() - Desconto + Acrescimo;
}

Currency TOpcionalDto::GetPAcrescimoTotal() const
{
    return PercentualSobre(Acrescimo, GetSubTotal());
}

Currency TOpcionalDto::GetPDescontoTotal() const
{
    return PercentualSobre(Desconto, GetSubTotal());
}
