/*
 * Pairs the exchange period and the late fees with their keys, one settings group per record.
 */
#include "foundation/ConfigRecibos.h"

TGrupoConfig TConfigTroca::Chaves()
{
    TGrupoConfig g(QStringLiteral("Troca"));
    g.Chave("QtdeDias", QtdeDias);
    return g;
}

TGrupoConfig TConfigContas::Chaves()
{
    TGrupoConfig g(QStringLiteral("contas"));
    g.Chave("multa", Multa).Chave("juros", Juros);
    return g;
}
