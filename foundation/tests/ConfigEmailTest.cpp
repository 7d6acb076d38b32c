/*
 * Checks the e-mail settings through one table for ConferirGrupo, which compares each field as it
 * stands without its row and as read from the stored text. TextoCampo makes the type visible: text
 * comes in quotes, numbers bare, switches as sim or não.
 */
#include "foundation/ConfigEmail.h"

#include "foundation/tests/GrupoConfigTeste.h"
#include "test_support/TestDatabase.h"

namespace {

using ConfigEmailTest = DbTest;
using C = TConfigEmail;

// The sender's name has no default of its own: each sending decides what an empty one shows.
TEST_F(ConfigEmailTest, EveryKeyFallsBackToItsDefaultAndReadsItsRow)
{
    const auto t = [](const char *s) { return QString::fromUtf8(s); };
    // "True", "S" and "1" all switch a field on. Blanks around a number are ignored, so " 30 "
    // reads as 30, while "vinte" is no number and leaves the port at 587. SenhaEmail comes back
    // exactly as stored, prefix included: reading the group does not decode it.
    ConferirGrupo<C>(Conexao(), {
        {"NomeRemetente", "Loja Centro", [](const C &c) { return TextoCampo(c.NomeRemetente); }, t("'Digite o Remetente'"), t("'Loja Centro'")},
        {"EmailRemetente", "avisos@loja.com.br", [](const C &c) { return TextoCampo(c.EmailRemetente); }, t("'email@remetente.com.br'"), t("'avisos@loja.com.br'")},
        {"UsuarioEmail", "loja@loja.com.br", [](const C &c) { return TextoCampo(c.UsuarioEmail); }, t("''"), t("'loja@loja.com.br'")},
        {"SenhaEmail", "$nerp$ABC", [](const C &c) { return TextoCampo(c.SenhaEmail); }, t("''"), t("'$nerp$ABC'")},
        {"PortaEmail", "vinte", [](const C &c) { return TextoCampo(c.PortaEmail); }, t("587"), t("587")},
        {"ServidorSMTP", "smtp.loja.com.br", [](const C &c) { return TextoCampo(c.ServidorSMTP); }, t("''"), t("'smtp.loja.com.br'")},
        {"ssl", "True", [](const C &c) { return TextoCampo(c.Ssl); }, t("não"), t("sim")},
        {"tls", "S", [](const C &c) { return TextoCampo(c.Tls); }, t("não"), t("sim")},
        {"TimeOut", " 30 ", [](const C &c) { return TextoCampo(c.TimeOut); }, t("0"), t("30")},
        {"EmailTeste", "teste@loja.com.br", [](const C &c) { return TextoCampo(c.EmailTeste); }, t("''"), t("'teste@loja.com.br'")},
        {"UsarThread", "1", [](const C &c) { return TextoCampo(c.UsarThread); }, t("não"), t("sim")},
        {"CertificadoEmail", "/etc/nerp/smtp.pem", [](const C &c) { return TextoCampo(c.CertificadoEmail); }, t("''"), t("'/etc/nerp/smtp.pem'")},
    });
}

}  // namespace
