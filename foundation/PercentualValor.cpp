/*
 * Keeps a percentage and its amount in step over a positive principal. The principal must be set
 * first; after that, setting either value derives the other from it, and GetMontante applies the
 * amount.
 */
#include "foundation/PercentualValor.h"

#include "foundation/Exceptions.h"

namespace {
const Currency cem = Currency::fromInt(100);

void exigirPositivo(Currency principal)
{
    if (principal <= Currency()) throw EParamError(QStringLiteral("O valor principal deve ser maior que ZERO."));
}
}  // namespace

void TPercentualValor::SetPrincipal(Currency value)
{
    exigirPositivo(value);
    // The other two values still reflect the former principal until one of them is set again.
    fPrincipal = value;
}

void TPercentualValor::SetPercentual(Currency value)
{
    exigirPositivo(fPrincipal);
    fPercentual = value;
    // 5 percent of 200 gives 5 x 200 / 100 = 10.
    fValor = MulDiv(value, fPrincipal, cem);
}

void TPercentualValor::SetValor(Currency value)
{
    exigirPositivo(fPrincipal);
    if (value < Currency()) throw EParamError(QStringLiteral("O valor deve ser maior ou igual a que ZERO."));
    fValor = value;
    // The principal checked above is the divisor here, so it cannot be zero.
    fPercentual = MulDiv(value, cem, fPrincipal);
}

Currency TPercentualValor::GetMontante(bool SomaOperacao) const
{
    return SomaOperacao ? fPrincipal + fValor : fPrincipal - fValor;
}
