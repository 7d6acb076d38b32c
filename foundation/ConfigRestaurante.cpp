/*
 * Pairs the cash report's options with their keys, one settings group for the restaurant and
 * another for the fuel station.
 */
#include "foundation/ConfigRestaurante.h"

TGrupoConfig TConfigNCHF::Chaves()
{
    TGrupoConfig g(QStringLiteral("NCHF"));
    g.Chave("TipoComissao", TipoComissao).Chave("InformarCancelamentos", InformarCancelamentos).Chave("InformarEstoque", InformarEstoque);
    return g;
}

TGrupoConfig TConfigPosto::Chaves()
{
    TGrupoConfig g(QStringLiteral("POSTO"));
    g.Chave("ExibirDadosFrentista", ExibirDadosFrentista);
    return g;
}
