/*
 * Ties a module's recorded version to its settings key and tells whether it is newer than a given
 * one.
 */
#include "foundation/ConfigModulo.h"

#include "foundation/Versao.h"

bool TConfigModulo::MaisNovaQue(const QString &versao) const
{
    return CompararVersao(VersaoAtual.isEmpty() ? QStringLiteral("0.0.0.0") : VersaoAtual, versao) == 1;
}

TGrupoConfig TConfigModulo::Chaves()
{
    TGrupoConfig g(Codigo);
    g.Chave("VersaoAtual", VersaoAtual);
    return g;
}
