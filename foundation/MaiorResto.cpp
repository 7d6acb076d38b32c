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
    return RatearMaiorResto(Valor, Pesos, std::vector<qint32>(Pesos.size(), 1), Digit);
}

std::vector<Currency> RatearMaiorResto(Currency Valor, const std::vector<Currency> &Pesos, const std::vector<qint32> &Partes,
                                       int Digit)
{
    if (Partes.size() != Pesos.size()) throw Exception(QStringLiteral("RatearMaiorResto: um número de partes para cada peso"));
    for (qint32 n : Partes)
        if (n < 1) throw Exception(QStringLiteral("RatearMaiorResto: cada grupo tem ao menos uma parte"));
    std::vector<Currency> totais(Pesos.size());
    if (Valor.isZero()) return totais;
    qint64 passo = 1;
    for (int casas = std::abs(Digit); casas < 4; ++casas) passo *= 10;
    Wide soma = 0;
    for (Currency p : Pesos) soma += p.raw();
    if (soma == 0) throw EZeroDivide(QStringLiteral("Divisão por zero"));
    const Wide passos = Valor.raw() / passo;  // Valor on the grid: whole steps

    // Exact share of each of a group's parts, in steps: passos x weight / (parts x sum)
    // = piso + resto / (parts x |sum|).
    const Wide sinal = soma < 0 ? -1 : 1;
    const Wide base = soma * sinal;
    std::vector<Wide> restos(Pesos.size()), pisos(Pesos.size());
    Wide faltam = passos;
    for (size_t i = 0; i < Pesos.size(); ++i) {
        const Wide numerador = passos * Pesos[i].raw() * sinal;
        const Wide divisor = base * Partes[i];
        pisos[i] = DivisaoPiso(numerador, divisor);
        restos[i] = numerador - pisos[i] * divisor;
        faltam -= pisos[i] * Partes[i];
    }
    // Fewer steps are missing than there are parts with a cut-off part: each goes to a
    // different part. The cut-off parts resto / (parts x |sum|) compare crosswise.
    std::vector<size_t> ordem(Pesos.size());
    std::iota(ordem.begin(), ordem.end(), size_t(0));
    std::stable_sort(ordem.begin(), ordem.end(),
                     [&](size_t a, size_t b) { return restos[a] * Partes[b] > restos[b] * Partes[a]; });
    for (size_t i : ordem) {
        const Wide extras = std::min<Wide>(faltam, Partes[i]);
        faltam -= extras;
        totais[i] = Currency::fromRaw(qint64((pisos[i] * Partes[i] + extras) * passo));
    }
    return totais;
}
