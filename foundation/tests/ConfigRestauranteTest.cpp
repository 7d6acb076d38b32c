/*
 * Checks the fields of TConfigNCHF and TConfigPosto against the test database, giving
 * ConferirGrupo each key's stored text, a reader of its field and the texts expected without and
 * with the row.
 */
#include "foundation/ConfigRestaurante.h"

#include "foundation/tests/GrupoConfigTeste.h"
#include "test_support/TestDatabase.h"

namespace {

using ConfigRestauranteTest = DbTest;

TEST_F(ConfigRestauranteTest, EveryKeyFallsBackToItsDefaultAndReadsItsRow)
{
    const auto t = [](const char *s) { return QString::fromUtf8(s); };
    using N = TConfigNCHF;
    // Stored values differ from the defaults, so a field that ignored its row would fail.
    ConferirGrupo<N>(Conexao(), {
        {"TipoComissao", "2", [](const N &c) { return TextoCampo(c.TipoComissao); }, t("0"), t("2")},
        {"InformarCancelamentos", "N", [](const N &c) { return TextoCampo(c.InformarCancelamentos); }, t("sim"), t("não")},
        {"InformarEstoque", "S", [](const N &c) { return TextoCampo(c.InformarEstoque); }, t("não"), t("sim")},
    });
    using P = TConfigPosto;
    ConferirGrupo<P>(Conexao(), {
        {"ExibirDadosFrentista", "N", [](const P &c) { return TextoCampo(c.ExibirDadosFrentista); }, t("sim"), t("não")},
    });
}

}  // namespace
