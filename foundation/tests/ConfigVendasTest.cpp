#include "foundation/ConfigVendas.h"
#include "foundation/Configuracoes.h"
#include "test_support/TestDatabase.h"

#include <functional>

namespace {

QString Texto(bool v) { return v ? QStringLiteral("sim") : QStringLiteral("não"); }
QString Texto(const QString &v) { return QStringLiteral("'%1'").arg(v); }

class ConfigVendasTest : public DbTest {};

// Every key of the group with its default (no row) and the value its stored row gives; the key
// is stored in another letter case, as the settings screen and older programs write it.
TEST_F(ConfigVendasTest, EveryKeyFallsBackToItsDefaultAndReadsItsRow)
{
    struct Caso {
        const char *chave;
        const char *guardado;
        std::function<QString(const TConfigVendas &)> campo;
        const char *padrao, *lido;
    };
    const Caso casos[] = {
        {"OBSADICIONAL", "Troca em 7 dias", [](auto &c) { return Texto(c.ObsAdicional); }, "''", "'Troca em 7 dias'"},
        {"habilitardadosveiculo", "True", [](auto &c) { return Texto(c.HabilitarDadosVeiculo); }, "não", "sim"},
        {"IMPRESSAOREDUZIDA", "S", [](auto &c) { return Texto(c.ImpressaoReduzida); }, "não", "sim"},
        {"ClienteVendaBalcaoPadrao", "[2] Maria", [](auto &c) { return Texto(c.ClienteVendaBalcaoPadrao); }, "''", "'[2] Maria'"},
        {"gerarcarnepromissoria", "1", [](auto &c) { return Texto(c.GerarCarnePromissoria); }, "não", "sim"},
        {"BLOQUEARFINALIZACAOPEDIDOS", "True", [](auto &c) { return Texto(c.BloquearFinalizacaoPedidos); }, "não", "sim"},
        {"liberartodosvendedores", "True", [](auto &c) { return Texto(c.LiberarTodosVendedores); }, "não", "sim"},
        {"CONSULTAIDNOMEPRODUTOS", "S", [](auto &c) { return Texto(c.ConsultaIDNomeProdutos); }, "não", "sim"},
    };
    TConfigVendas vinculado;
    ASSERT_EQ(vinculado.Chaves().Pedidas().size(), qsizetype(std::size(casos))) << "a key of the group has no case here";

    const TConfigVendas padrao = TConfigVendas::Ler(Conexao());
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.chave);
        EXPECT_EQ(c.campo(padrao), QString::fromUtf8(c.padrao));
        SetConfig(QStringLiteral("VENDAS"), QString::fromLatin1(c.chave), QString::fromUtf8(c.guardado), false, Conexao());
    }
    const TConfigVendas lido = TConfigVendas::Ler(Conexao());
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.chave);
        EXPECT_EQ(c.campo(lido), QString::fromUtf8(c.lido));
    }
}

}  // namespace
