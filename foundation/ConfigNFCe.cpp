/*
 * Pairs the consumer invoice's fallback values with their keys.
 */
#include "foundation/ConfigNFCe.h"

TGrupoConfig TConfigNFCe::Chaves()
{
    TGrupoConfig g(QStringLiteral("NFCe"));
    g.Chave("natOp", NatOp).Chave("cfop", Cfop);
    return g;
}
