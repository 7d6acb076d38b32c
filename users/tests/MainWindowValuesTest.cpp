/*
 * Checks against a test database that the values of the UserAccess group take their defaults when
 * nothing is stored and otherwise follow their rows. The scrambling key gets a test of its own,
 * because a wrong number must fall back rather than be cut to size.
 */
#include "users/MainWindowValues.h"

#include "foundation/tests/GrupoConfigTeste.h"
#include "test_support/TestDatabase.h"

#include <utility>

namespace {

using MainWindowValuesTest = DbTest;
using V = TUAInstallationValues;

// 20050 in decimal, kept as text because both tests compare the key in that form.
const QString ChavePadrao = QString::number(0x4E52);

TEST_F(MainWindowValuesTest, EveryKeyOfTheUserAccessGroupFallsBackToItsDefaultAndReadsItsRow)
{
    const auto t = [](const char *s) { return QString::fromUtf8(s); };
    ConferirGrupo<V>(Conexao(), {
        {"ChaveCriptografia", "1234", [](const V &v) { return TextoCampo(int(v.EncryptKey)); }, ChavePadrao, t("1234")},
        {"EmailSuporte", "ti@loja.com.br", [](const V &v) { return TextoCampo(v.InitialLoginEmail); }, t("'suporte@nerp.com.br'"), t("'ti@loja.com.br'")},
        {"SenhaSuporte", "Outra#2025", [](const V &v) { return TextoCampo(v.InitialLoginPassword); }, t("'Nerp#2024s'"), t("'Outra#2025'")},
    });
}

// The row keys of every workstation depend on it: a text that is no decimal number from 0 to
// 65535 keeps the built-in key rather than a truncated one.
TEST_F(MainWindowValuesTest, TheScramblingKeyIsADecimalNumberOfSixteenBits)
{
    // Outer blanks are accepted, and 0 is a valid key. 65536 is the first number too large: cut to
    // sixteen bits it would become 0.
    const std::pair<const char *, QString> casos[] = {{" 65535 ", QStringLiteral("65535")}, {"0", QStringLiteral("0")},
                                                      {"65536", ChavePadrao}, {"-1", ChavePadrao}, {"0x4E52", ChavePadrao},
                                                      {"12a", ChavePadrao}};
    for (const auto &[guardado, lido] : casos) {
        SCOPED_TRACE(guardado);
        // Each round writes the same key again, so the value read must be the latest.
        SetConfig(QStringLiteral("UserAccess"), QStringLiteral("ChaveCriptografia"), QString::fromUtf8(guardado), false, Conexao());
        EXPECT_EQ(QString::number(V::Ler(Conexao()).EncryptKey), lido);
    }
}

}  // namespace
