#include "sales/ArredondamentoExato.h"

#include "platform/values/Exception.h"

namespace {

// 10^(4 - casas): the raw units of the last place kept.
qint64 Passo(int casas)
{
    qint64 passo = 1;
    for (int i = casas; i < 4; ++i) passo *= 10;
    return passo;
}

// a.raw x b.raw / c.raw is the exact result in raw units; q and r its quotient and remainder in
// units of the last place kept.
struct Divisao {
    __int128 q, r, d;
};

Divisao Dividir(Currency a, Currency b, Currency c, int casas)
{
    if (c.isZero()) throw EZeroDivide(QStringLiteral("Divisão por zero"));
    __int128 n = static_cast<__int128>(a.raw()) * b.raw();
    __int128 d = static_cast<__int128>(c.raw()) * Passo(casas);
    if (d < 0) {
        n = -n;
        d = -d;
    }
    return {n / d, n % d, d};
}

}  // namespace

Currency ArredondarMulDiv(Currency a, Currency b, Currency c, int casas)
{
    Divisao x = Dividir(a, b, c, casas);
    const __int128 dobro = 2 * (x.r < 0 ? -x.r : x.r);
    if (dobro > x.d || (dobro == x.d && x.q % 2 != 0)) x.q += x.r < 0 ? -1 : 1;
    return Currency::fromRaw(qint64(x.q * Passo(casas)));
}

Currency TruncarMulDiv(Currency a, Currency b, Currency c, int casas)
{
    return Currency::fromRaw(qint64(Dividir(a, b, c, casas).q * Passo(casas)));
}
