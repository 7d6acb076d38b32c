#include "finance/BandeirasTaxasBlo.h"

QStringList TBandeirasTaxasBlo::GetDefaultSelect()
{
    QStringList linhas = TBLO::GetDefaultSelect();
    linhas.insert(1, QStringLiteral("  m.idFinanceira,"));
    linhas.insert(2, QStringLiteral("  p.razaoSocial AS financeira,"));
    linhas << QStringLiteral("  LEFT JOIN maquineta_pos AS m ON (m.idMaquinetaPos = bandeiras_taxas.idMaquinetaPOS)");
    linhas << QStringLiteral("  LEFT JOIN pessoas AS p ON (p.idPessoa = m.idFinanceira)");
    return linhas;
}

void TBandeirasTaxasBlo::SelectByMaquineta(qint32 aValue, TResultado &aResult)
{
    aResult.Clear();
    QStringList linhas;
    if (!FilteredSelect(GetDefaultSelect(), {{QStringLiteral("bandeiras_taxas.idMaquinetaPOS"), Variant(aValue)}},
                        linhas, aResult.Mensage))
        return;
    // By brand, so that "the last row" is the highest brand the machine has.
    linhas << QStringLiteral("ORDER BY bandeiras_taxas.idBandeira");
    GetList(linhas, aResult);
    if (aResult.HasError) return;
    TObjLstDto<TBandeirasTaxasDto> &lista = *aResult.Value;
    const int primeira = lista.IsEmpty() ? 1 : lista[lista.Count() - 1]->IdBandeira().Value() + 1;
    for (int codigo = qMax(primeira, 1); codigo <= BandeiraMaxima; ++codigo) {
        if (NomeBandeira(codigo).isEmpty()) continue;
        auto taxa = std::make_unique<TBandeirasTaxasDto>();
        taxa->IdBandeira().SetValue(codigo);
        // A change of a rate makes the row one to insert and puts it into the list's mirror.
        taxa->Debito().SetValue(Currency::fromInt(1));
        taxa->Debito().SetValue(Currency());
        lista.Add(std::move(taxa));
    }
}
