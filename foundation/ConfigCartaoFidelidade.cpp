/*
 * Binds the three loyalty fields to keys of the same names in one group.
 */
#include "foundation/ConfigCartaoFidelidade.h"

TGrupoConfig TConfigCartaoFidelidade::Chaves()
{
    TGrupoConfig g(QStringLiteral("CartaoFidelidade"));
    g.Chave("Ativado", Ativado).Chave("PontosPorValorPago", PontosPorValorPago).Chave("ValidadePontos", ValidadePontos);
    return g;
}
