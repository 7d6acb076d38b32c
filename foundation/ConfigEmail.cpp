/*
 * Ties the mail account's key names to the record's fields in one chain; the keys "ssl" and "tls"
 * are lower case, unlike the fields Ssl and Tls they fill.
 */
#include "foundation/ConfigEmail.h"

TGrupoConfig TConfigEmail::Chaves()
{
    TGrupoConfig g(QStringLiteral("Email"));
    g.Chave("NomeRemetente", NomeRemetente)
        .Chave("EmailRemetente", EmailRemetente)
        .Chave("UsuarioEmail", UsuarioEmail)
        .Chave("SenhaEmail", SenhaEmail)
        .Chave("PortaEmail", PortaEmail)
        .Chave("ServidorSMTP", ServidorSMTP)
        .Chave("ssl", Ssl)
        .Chave("tls", Tls)
        .Chave("TimeOut", TimeOut)
        .Chave("EmailTeste", EmailTeste)
        .Chave("UsarThread", UsarThread)
        .Chave("CertificadoEmail", CertificadoEmail);
    return g;
}
