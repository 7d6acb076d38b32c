/*
 * Binds the keys of the two lookup groups to their records' fields; Senha is bound as stored,
 * still enciphered.
 */
#include "foundation/ConfigConsultas.h"

TGrupoConfig TConfigCEP::Chaves()
{
    TGrupoConfig g(QStringLiteral("CEP"));
    g.Chave("URL", URL).Chave("Usuario", Usuario).Chave("Senha", Senha);
    return g;
}

TGrupoConfig TConfigConsultaCNPJ::Chaves()
{
    TGrupoConfig g(QStringLiteral("ConsultaCNPJ"));
    g.Chave("URL", URL);
    return g;
}
