#include "foundation/ConfigRestaurante.h"

TConfigNCHF TConfigNCHF::Ler(TFDConnection &conexao)
{
    TConfigNCHF c;
    c.Chaves().Ler(conexao);
    return c;
}

TGrupoConfig TConfigNCHF::Chaves()
{
    TGrupoConfig g(QStringLiteral("NCHF"));
    g.Chave("TipoComissao", TipoComissao).Chave("InformarCancelamentos", InformarCancelamentos).Chave("InformarEstoque", InformarEstoque);
    return g;
}

TConfigPosto TConfigPosto::Ler(TFDConnection &conexao)
{
    TConfigPosto c;
    c.Chaves().Ler(conexao);
    return c;
}

TGrupoConfig TConfigPosto::Chaves()
{
    TGrupoConfig g(QStringLiteral("POSTO"));
    g.Chave("ExibirDadosFrentista", ExibirDadosFrentista);
    return g;
}
