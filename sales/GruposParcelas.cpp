/*
 * Counts runs of equal neighbouring values in one pass, so 10, 20, 10 gives three groups, not two.
 */
#include "sales/GruposParcelas.h"

std::vector<TGrupoParcelas> GruposParcelas(const std::vector<Currency> &parcelas)
{
    std::vector<TGrupoParcelas> grupos;
    for (const Currency &valor : parcelas) {
        if (grupos.empty() || grupos.back().Valor != valor) grupos.push_back({0, valor});
        ++grupos.back().Quantidade;
    }
    if (grupos.empty()) grupos.push_back({});
    return grupos;
}
