// The small settings groups, each read as one record.
#include "foundation/ConfigConsultaLembrada.h"
#include "foundation/ConfigConsultas.h"
#include "foundation/ConfigEstoque.h"
#include "foundation/ConfigImpressorasMatriciais.h"
#include "foundation/ConfigModulo.h"
#include "foundation/ConfigNFCe.h"
#include "foundation/ConfigRecibos.h"
#include "foundation/ConfigScanntech.h"

#include "foundation/tests/GrupoConfigTeste.h"
#include "test_support/TestDatabase.h"

namespace {

using ConfigGruposTest = DbTest;

// Decodes as UTF-8 because expected words such as "não" are not ASCII.
QString t(const char *s) { return QString::fromUtf8(s); }

// The fields keep the raw text and the methods interpret it: "True", which switches on the boolean
// fields of other groups, leaves own production off here.
TEST_F(ConfigGruposTest, EstoqueSwitchesOwnProductionOnlyWithS)
{
    using C = TConfigEstoque;
    // Joins the raw text and the method's answer, so "'True'não" means that the row was read and
    // the switch is still off.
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
    // NatOp is a number and falls back to 0; Cfop is text, hence the quotes around its default
    // 5102.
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
    // The stored text uses a decimal comma: "2,5" becomes 25000 and "0,0333" becomes 333, which
    // uses all four places of Currency. Comparing the raw integers leaves no room for rounding in
    // the display.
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

// The key is the search's name, one per screen, operator and caption.
TEST_F(ConfigGruposTest, ASearchIsRememberedByItsOwnName)
{
    using C = TConfigConsultaLembrada;
    // The three parts are joined by underscores, and the blanks inside the caption become
    // underscores as well.
    const QString nome = C::Nome(QStringLiteral("frmClientes"), QStringLiteral("7"), QStringLiteral("Lista de Clientes Ativos"));
    EXPECT_EQ(nome, QStringLiteral("frmClientes_7_Lista_de_Clientes_Ativos"));
    // Accented letters lose their accent in the key: "Preço" becomes "Preco".
    EXPECT_EQ(C::Nome(QStringLiteral("frmPesquisaProduto"), QStringLiteral("12"), QStringLiteral("Pesquisa de Preço")),
              QStringLiteral("frmPesquisaProduto_12_Pesquisa_de_Preco"));
    // The key is known only at run time, so ConferirGrupo is handed this reader and a record built
    // with the name.
    const auto ler = [&] { return C::Ler(nome, Conexao()); };
    ConferirGrupo<C>(Conexao(), {
        {"frmClientes_7_Lista_de_Clientes_Ativos", "True", [](const C &c) { return TextoCampo(c.Lembrar); }, t("não"), t("sim")},
    }, C(nome), ler);
    // The member pointer selects the field and the record C(nome) supplies the key to write to.
    GravarConfig(&C::Lembrar, Variant(true), false, Conexao(), C(nome));
    // Reads the row without the record type, so the group must be spelled "Concultas", as it is
    // stored; the boolean was written as the text "True".
    EXPECT_EQ(GetConfig(QStringLiteral("Concultas"), nome, Variant(), Conexao()).toString(), QStringLiteral("True")) << "as it was stored";
    // Screen and caption are the same as above and only the operator differs, 8 instead of 7, so
    // the remembered True must not show.
    EXPECT_FALSE(C::Ler(C::Nome(QStringLiteral("frmClientes"), QStringLiteral("8"), QStringLiteral("Lista de Clientes Ativos")), Conexao()).Lembrar)
        << "another operator's search is his own";
}

// The group is the module's code. With none recorded the database counts as older than any program.
TEST_F(ConfigGruposTest, AModuleTakesTheVersionItsUpdaterRecorded)
{
    using C = TConfigModulo;
    const auto versao = [](const C &c) { return TextoCampo(c.VersaoAtual) + TextoCampo(c.MaisNovaQue(QStringLiteral("3.10.0.5"))); };
    const auto ler = [this] { return C::Ler(QStringLiteral("NERP"), Conexao()); };
    ConferirGrupo<C>(Conexao(), {
        {"VersaoAtual", "3.10.0.6", versao, t("''não"), t("'3.10.0.6'sim")},
        {"VersaoAtual", "3.10.0.5", versao, t("''não"), t("'3.10.0.5'não")},
        {"VersaoAtual", "3.9.9.9", versao, t("''não"), t("'3.9.9.9'não")},
    }, C(QStringLiteral("NERP")), ler);
    // Records a version under NERP just before OUTRO is read, so the empty result shows that the
    // code passed to Ler selects the group.
    SetConfig(QStringLiteral("NERP"), QStringLiteral("VersaoAtual"), QStringLiteral("3.10.0.6"), false, Conexao());
    EXPECT_EQ(C::Ler(QStringLiteral("OUTRO"), Conexao()).VersaoAtual, QString()) << "another module's group is its own";
}

// The printers are the group's rows: each write touches only the named printer of this group.
TEST_F(ConfigGruposTest, TheDotMatrixPrintersAreTheRowsOfTheirGroup)
{
    using C = TConfigImpressorasMatriciais;
    // The key Balcao exists in two groups on purpose: a write that looked at the key alone would
    // also change the InfoGeral row checked at the end.
    Db().Exec(QStringLiteral("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('IMPRESSORAMATRICIAL', 'Balcao', 'LPT1'),"
                             " ('IMPRESSORAMATRICIAL', 'Deposito', 'RAW:Deposito'), ('InfoGeral', 'Balcao', 'x')"));
    // Flattens the list into one text, so a single comparison covers names, connections, order and
    // number of printers.
    const auto lidas = [this] {
        QStringList r;
        for (const TMatricialCadastrada &i : C::Ler(Conexao(), C::oNome).Impressoras) r << i.Nome + QLatin1Char('=') + i.Comunicacao;
        return r.join(QLatin1Char(';'));
    };
    EXPECT_EQ(lidas(), QStringLiteral("Balcao=LPT1;Deposito=RAW:Deposito"));
    // The old name finds the row, and both its key and its value are replaced.
    C::Alterar(QStringLiteral("Balcao"), {QStringLiteral("Caixa 1"), QStringLiteral("COM2")}, Conexao());
    C::Apagar(QStringLiteral("Deposito"), Conexao());
    // Both kinds of quote in the name must reach the table and come back unchanged.
    C::Inserir({QStringLiteral("O'Brien \"A\""), QStringLiteral("USB")}, Conexao());
    EXPECT_EQ(lidas(), QStringLiteral("Caixa 1=COM2;O'Brien \"A\"=USB"));
    // One printer was renamed, one removed and one added, so two remain, also when Ler is called
    // without its second argument.
    EXPECT_EQ(C::Ler(Conexao()).Impressoras.size(), 2);
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT valor FROM configuracoes WHERE grupo = 'InfoGeral' AND chave = 'Balcao'")), QStringLiteral("x"))
        << "another group's key of the same name stays";
}

}  // namespace
