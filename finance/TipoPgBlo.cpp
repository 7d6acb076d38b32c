/*
 * Selects payment types by their NFC-e code, using the filtering and listing that TBLO provides.
 */
#include "finance/TipoPgBlo.h"

TTipoPgBlo::TTipoPgBlo(TFDConnection *aConector) : TBLO(aConector)
{
    SetDto(std::make_unique<TTipoPgDto>());
}

void TTipoPgBlo::SelecionarPorTipoNFCe(TTipoNFCe tipo, TResultado &aResult)
{
    SelectBy(std::vector<TFiltro>{{QStringLiteral("tipo_pg.tPag"), Variant(int(tipo))}}, aResult);
}

void TTipoPgBlo::SelectDistinctTipoNFCe(TResultado &aResult)
{
    aResult.Clear();
    QStringList linhas = GetDefaultSelect();
    linhas << QStringLiteral("WHERE tipo_pg.tPag IN (1, 2, 3, 4, 5, 10, 11, 12, 13, 15, 16, 17, 18, 19, 90, 99)");
    // When several types share a code, the grouping keeps one row and does not fix which.
    linhas << QStringLiteral("GROUP BY tipo_pg.tPag");
    GetList(linhas, aResult);
}
