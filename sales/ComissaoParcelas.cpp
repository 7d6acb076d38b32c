/*
 * Works out how many commission rows a payment writes and splits its commission among them.
 */
#include "sales/ComissaoParcelas.h"

#include "data/FormaPgtoDto.h"
#include "foundation/Calculo.h"
#include "foundation/MaiorResto.h"

#include <algorithm>

qint32 LinhasDeComissao(const TFormaPgtoDto &p)
{
    // An instalment payment with a count of 0 still gives one row.
    return p.Tipo == TTipoFormaPgto::Parcela ? std::max(p.QtdeParcelas, 1) : 1;
}

std::vector<Currency> ComissaoDasParcelas(Currency comissao, qint32 n)
{
    if (n <= 0) return {};
    // Equal weights make the parts even: at two places, 10.00 over 3 gives 3.34, 3.33 and 3.33.
    const std::vector<Currency> iguais(size_t(n), Currency::fromInt(1));
    return RatearMaiorResto(TCalculo::Arredondamento(comissao, CasasDaComissao), iguais, CasasDaComissao);
}
