#include "foundation/MaiorResto.h"

#include "platform/values/Exception.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace {

using Wide = __int128;

// Toward minus infinity, so that the cut-off part is never negative.
Wide DivisaoPiso(Wide a, Wide b)
{
    const Wide q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

std::vector<Currency> RatearMaiorResto(Currency Valor, const std::vector<Currency> &Pesos, int Digit)
{
    std::vector<Currency> partes(Pesos.size());
    if (Valor.isZero()) return partes;
    qint64 passo = 1;
    for (int casas = std::abs(Digit); casas < 4; ++casas) passo *= 10;
    Wide soma = 0;
    for (Currency p : Pesos) soma += p.raw();
    if (soma == 0) throw EZeroDivide(QStringLiteral("Divisão por zero"));
    const Wide passos = Valor.raw() / passo;  // Valor on the grid: whole steps

    // Exact proportions in steps: passos x weight / sum = piso + resto / |sum|.
    const Wide sinal = soma < 0 ? -1 : 1;
    const Wide divisor = soma * sinal;
    std::vector<Wide> restos(Pesos.size());
    Wide faltam = passos;
    for (size_t i = 0; i < Pesos.size(); ++i) {
        const Wide numerador = passos * Pesos[i].raw() * sinal;
        const Wide piso = DivisaoPiso(numerador, divisor);
        restos[i] = numerador - piso * divisor;
        partes[i] = Currency::fromRaw(qint64(piso * passo));
        faltam -= piso;
    }
    // Fewer steps are missing than there are shares: each goes to a different share.
    std::vector<size_t> ordem(Pesos.size());
    std::iota(ordem.begin(), ordem.end(), size_t(0));
    std::stable_sort(ordem.begin(), ordem.end(), [&](size_t a, size_t b) { return restos[a] > restos[b]; });
    for (size_t k = 0; k < size_t(faltam); ++k) partes[ordem[k]] += Currency::fromRaw(passo);
    return partes;
}
