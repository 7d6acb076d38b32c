/*
 * Binds the two production keys as plain text; the record's methods test for "S".
 */
#include "foundation/ConfigEstoque.h"

TGrupoConfig TConfigEstoque::Chaves()
{
    TGrupoConfig g(QStringLiteral("Estoque"));
    g.Chave("CALCULAR_PRODUCAO_PROPRIA", CalcularProducaoPropria).Chave("MODULO_PRODUCAO", ModuloProducao);
    return g;
}
