#include "foundation/ConfigCartaoFidelidade.h"

TConfigCartaoFidelidade TConfigCartaoFidelidade::Ler(TFDConnection &conexao)
{
    TConfigCartaoFidelidade c;
    c.Chaves().Ler(conexao);
    return c;
}

TGrupoConfig TConfigCartaoFidelidade::Chaves()
{
    TGrupoConfig g(QStringLiteral("CartaoFidelidade"));
    g.Chave("Ativado", Ativado).Chave("PontosPorValorPago", PontosPorValorPago).Chave("ValidadePontos", ValidadePontos);
    return g;
}
