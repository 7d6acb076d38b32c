// The small settings groups, each read as one record.
#include "foundation/ConfigConsultas.h"
#include "foundation/ConfigEstoque.h"
#include "foundation/ConfigNFCe.h"
#include "foundation/ConfigRecibos.h"
#include "foundation/ConfigScanntech.h"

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

TEST_F(ConfigGruposTest, NFCeTakesItsNatureAndCfop)
{
    using C = TConfigNFCe;
    ConferirGrupo<C>(Conexao(), {
        {"natOp", "7", [](const C &c) { return TextoCampo(c.NatOp); }, t("0"), t("7")},
        {"cfop", "5405", [](const C &c) { return TextoCampo(c.Cfop); }, t("'5102'"), t("'5405'")},
    });
}

TEST_F(ConfigGruposTest, ReceiptsTakeTheExchangePeriodAndTheLateFees)
{
    using T = TConfigTroca;
    ConferirGrupo<T>(Conexao(), {
        {"QtdeDias", "30", [](const T &c) { return TextoCampo(c.QtdeDias); }, t("0"), t("30")},
    });
    using C = TConfigContas;
    const auto moeda = [](Currency v) { return QString::number(v.raw()); };  // in ten-thousandths
    ConferirGrupo<C>(Conexao(), {
        {"multa", "2,5", [&](const C &c) { return moeda(c.Multa); }, moeda(Currency()), moeda(Currency::fromRaw(25000))},
        {"juros", "0,0333", [&](const C &c) { return moeda(c.Juros); }, moeda(Currency()), moeda(Currency::fromRaw(333))},
    });
}

TEST_F(ConfigGruposTest, TheOutsideLookupsTakeTheirServices)
{
    using C = TConfigCEP;
    ConferirGrupo<C>(Conexao(), {
        {"URL", "https://cep.example.com", [](const C &c) { return TextoCampo(c.URL); }, t("''"), t("'https://cep.example.com'")},
        {"Usuario", "loja", [](const C &c) { return TextoCampo(c.Usuario); }, t("''"), t("'loja'")},
        {"Senha", "x1y2", [](const C &c) { return TextoCampo(c.Senha); }, t("''"), t("'x1y2'")},
    });
    using N = TConfigConsultaCNPJ;
    ConferirGrupo<N>(Conexao(), {
        {"URL", "https://cnpj.example.com", [](const N &c) { return TextoCampo(c.URL); }, t("''"), t("'https://cnpj.example.com'")},
    });
    using S = TConfigScanntech;
    ConferirGrupo<S>(Conexao(), {
        {"Ativado", "True", [](const S &c) { return TextoCampo(c.Ativado); }, t("não"), t("sim")},
    });
}

}  // namespace
