/*
 * Checks against a test database that each kind of password configuration is read from its own
 * pair of keys. One loop runs the shared group check for each kind, then writes only the other
 * kind's password key, whose value must not show up in the reading.
 */
#include "sales/ConfigSenhaLiberacao.h"

#include "foundation/tests/GrupoConfigTeste.h"
#include "test_support/TestDatabase.h"

namespace {

using ConfigSenhaLiberacaoTest = DbTest;
using C = TConfigSenhaLiberacao;

// Each kind has its own two keys: the other kind's rows are not its own.
TEST_F(ConfigSenhaLiberacaoTest, EachKindReadsItsPasswordAndItsWrongAnswers)
{
    const auto t = [](const char *s) { return QString::fromUtf8(s); };
    const auto senha = [](const C &c) { return TextoCampo(c.SenhaCifrada); };
    const auto bloqueio = [](const C &c) { return TextoCampo(c.Bloqueio); };
    for (const TTipoSenha tipo : {TTipoSenha::Cliente, TTipoSenha::Desconto}) {
        const bool cliente = tipo == TTipoSenha::Cliente;
        SCOPED_TRACE(cliente ? "cliente" : "desconto");
        const auto ler = [&] { return C::Ler(tipo, Conexao()); };
        ConferirGrupo<C>(Conexao(), {
            {cliente ? "SenhaCliente" : "SenhaDesconto", "cifrada", senha, t("''"), t("'cifrada'")},
            {cliente ? "SENHACLIENTEBLOQUEIO" : "SENHADESCONTOBLOQUEIO", "5;2024-05-06 14:05:00", bloqueio, t("''"),
             t("'5;2024-05-06 14:05:00'")},
        }, C(tipo), ler);
        const QString outra = cliente ? QStringLiteral("SenhaDesconto") : QStringLiteral("SenhaCliente");
        SetConfig(QStringLiteral("InfoGeral"), outra, QStringLiteral("outra"), false, Conexao());
        EXPECT_EQ(ler().SenhaCifrada, QString());
        // The next pass reads this same key as its own: the Cliente pass writes SenhaDesconto, so
        // a value left here would still be set when the Desconto pass starts.
        SetConfig(QStringLiteral("InfoGeral"), outra, Variant(), false, Conexao());
    }
}

}  // namespace
