// The small settings groups, each read as one record.
#include "foundation/ConfigEstoque.h"

#include "foundation/tests/GrupoConfigTeste.h"
#include "test_support/TestDatabase.h"

namespace {

using ConfigGruposTest = DbTest;

QString t(const char *s) { return QString::fromUtf8(s); }

TEST_F(ConfigGruposTest, EstoqueSwitchesOwnProductionOnlyWithS)
{
    using C = TConfigEstoque;
    const auto calcula = [](const C &c) { return TextoCampo(c.CalcularProducaoPropria) + TextoCampo(c.CalculaProducaoPropria()); };
    const auto modulo = [](const C &c) { return TextoCampo(c.ModuloProducao) + TextoCampo(c.ComModuloProducao()); };
    ConferirGrupo<C>(Conexao(), {
        {"CALCULAR_PRODUCAO_PROPRIA", "S", calcula, t("'N'não"), t("'S'sim")},
        {"CALCULAR_PRODUCAO_PROPRIA", "True", calcula, t("'N'não"), t("'True'não")},
        {"MODULO_PRODUCAO", "S", modulo, t("'N'não"), t("'S'sim")},
    });
}

}  // namespace
