/*
 * Pairs the integration's on/off switch with its settings key.
 */
#include "foundation/ConfigScanntech.h"

TGrupoConfig TConfigScanntech::Chaves()
{
    TGrupoConfig g(QStringLiteral("Scanntech"));
    g.Chave("Ativado", Ativado);
    return g;
}
