#include "foundation/Configuracoes.h"

#include "platform/db/Connection.h"
#include "platform/values/Exception.h"
#include "foundation/tests/FalhaForcada.h"
#include "test_support/TestDatabase.h"

#include <functional>
#include <gtest/gtest.h>

using ConfiguracoesTest = DbTest;

// Other programs read the group and key in their own letter case: a row keeps its spelling, and a
// new one is written upper-cased, as every program sharing the table writes it.
TEST_F(ConfiguracoesTest, ANewRowIsUpperCasedAnExistingOneKeepsItsSpellingAndTheKeyIsCutTo50Characters)
{
    const QString tabela = QStringLiteral("SELECT GROUP_CONCAT(CONCAT(grupo, '/', chave, '=', COALESCE(valor, 'NULL'))"
                                          " ORDER BY grupo, chave) FROM configuracoes");
    SetConfig(QStringLiteral("vendas"), QStringLiteral("descontoMax"), QStringLiteral("10"), true, Conexao());
    EXPECT_EQ(Db().Value(tabela), QStringLiteral("VENDAS/DESCONTOMAX=10"));
    EXPECT_EQ(GetConfig(QStringLiteral("Vendas"), QStringLiteral("DescontoMAX"), 0, Conexao()).toString(), QStringLiteral("10"));
    Db().Exec(QStringLiteral("UPDATE configuracoes SET grupo = 'vendas', chave = 'descontoMax'"));
    SetConfig(QStringLiteral("VENDAS"), QStringLiteral("DESCONTOMAX"), QStringLiteral("12"), true, Conexao());
    EXPECT_EQ(Db().Value(tabela), QStringLiteral("vendas/descontoMax=12"));

    Db().Exec(QStringLiteral("DELETE FROM configuracoes"));
    const QString longa = QString(60, QLatin1Char('k'));
    SetConfig(QStringLiteral("g"), longa, QStringLiteral("x"), true, Conexao());
    EXPECT_EQ(Db().Value(tabela), QStringLiteral("G/%1=x").arg(QString(50, QLatin1Char('K'))));
    EXPECT_EQ(GetConfig(QStringLiteral("G"), longa.toUpper() + QStringLiteral("outra coisa"), QString(), Conexao()).toString(),
              QStringLiteral("x"));
}

// A value equal to the stored one is no write: no statement reaches the row (its triggers included).
TEST_F(ConfiguracoesTest, AValueEqualToTheStoredOneChangesNothing)
{
    Db().Exec(QStringLiteral("CREATE TABLE escritas (n INT) ENGINE=Aria"));
    Db().Exec(QStringLiteral("CREATE TRIGGER configuracoes_au AFTER UPDATE ON configuracoes FOR EACH ROW INSERT INTO escritas VALUES (1)"));
    struct Caso {
        const char *guardado;  // nullptr: NULL
        Variant valor;
        bool escreve;
    };
    for (const Caso &c : {Caso{"10", Variant(QStringLiteral("10")), false}, Caso{"10", Variant(10), false},
                          Caso{nullptr, Variant(), false}, Caso{"", Variant(QString()), false},
                          Caso{"Sim", Variant(QStringLiteral("SIM")), true}, Caso{"", Variant(), true},
                          Caso{nullptr, Variant(QString()), true}, Caso{"10", Variant(QStringLiteral("10 ")), true}}) {
        SCOPED_TRACE(QStringLiteral("%1 <- %2").arg(c.guardado ? QString::fromUtf8(c.guardado) : QStringLiteral("NULL"),
                                                    c.valor.isNull() ? QStringLiteral("NULL") : c.valor.toString())
                         .toStdString());
        Db().Exec(QStringLiteral("DELETE FROM escritas"));
        Db().Exec(QStringLiteral("REPLACE INTO configuracoes VALUES ('Vendas', 'Chave', %1)")
                      .arg(c.guardado ? QStringLiteral("'%1'").arg(QString::fromUtf8(c.guardado)) : QStringLiteral("NULL")));
        const quint64 geracao = GeracaoConfig();
        SetConfig(QStringLiteral("VENDAS"), QStringLiteral("CHAVE"), c.valor, true, Conexao());
        EXPECT_EQ(Db().Value(QStringLiteral("SELECT COUNT(*) FROM escritas")), c.escreve ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(GeracaoConfig() != geracao, c.escreve);
        EXPECT_EQ(Db().Value(QStringLiteral("SELECT CONCAT(grupo, '/', chave) FROM configuracoes")), QStringLiteral("Vendas/Chave"));
    }
}

TEST_F(ConfiguracoesTest, AMissingRowNullOrEmptyTextGiveTheDefault)
{
    Db().Exec(QStringLiteral("INSERT INTO configuracoes VALUES ('A', 'NULO', NULL), ('A', 'VAZIO', '')"));
    for (const char *chave : {"NULO", "VAZIO", "AUSENTE"}) {
        SCOPED_TRACE(chave);
        EXPECT_EQ(GetConfig(QStringLiteral("a"), QString::fromLatin1(chave), 7, Conexao()), Variant(7));
    }
}

TEST_F(ConfiguracoesTest, AnExistingRowIsUpdatedAndQuotesAndBackslashesSurvive)
{
    const QString texto = QStringLiteral("O'Brien \\ C:\\pasta\\ '' \\' fim");
    SetConfig(QStringLiteral("InfoGeral"), QStringLiteral("Texto"), QStringLiteral("antigo"), true, Conexao());
    SetConfig(QStringLiteral("InfoGeral"), QStringLiteral("Texto"), texto, true, Conexao());
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT COUNT(*) FROM configuracoes")), QStringLiteral("1"));
    EXPECT_EQ(GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("Texto"), QString(), Conexao()).toString(), texto);
    // A group or key holding a quote is looked up as text, not as SQL.
    SetConfig(QStringLiteral("g' OR '1'='1"), QStringLiteral("k\\"), QStringLiteral("v"), true, Conexao());
    EXPECT_EQ(GetConfig(QStringLiteral("g' OR '1'='1"), QStringLiteral("k\\"), QString(), Conexao()).toString(), QStringLiteral("v"));
    EXPECT_EQ(GetConfig(QStringLiteral("g"), QStringLiteral("k"), QStringLiteral("nada"), Conexao()).toString(), QStringLiteral("nada"));
}

TEST_F(ConfiguracoesTest, WithoutCommitTheValueIsSeenHereAtOnceAndElsewhereOnlyAfterTheCommit)
{
    TFDConnection outra;
    FillParams(outra);
    outra.Open();
    SetConfig(QStringLiteral("MYSQL"), QStringLiteral("IDSERV"), 2, false, Conexao());
    EXPECT_EQ(GetConfig(QStringLiteral("MYSQL"), QStringLiteral("IDSERV"), 1, Conexao()).toInt(), 2);
    EXPECT_EQ(GetConfig(QStringLiteral("MYSQL"), QStringLiteral("IDSERV"), 1, outra).toInt(), 1);
    Conexao().Commit();
    outra.Rollback();  // READ COMMITTED: a new statement sees the commit anyway; end its own unit cleanly
    EXPECT_EQ(GetConfig(QStringLiteral("MYSQL"), QStringLiteral("IDSERV"), 1, outra).toInt(), 2);

    SetConfig(QStringLiteral("MYSQL"), QStringLiteral("IDSERV"), 3, false, Conexao());
    Conexao().Rollback();
    EXPECT_EQ(GetConfig(QStringLiteral("MYSQL"), QStringLiteral("IDSERV"), 1, Conexao()).toInt(), 2);
}

TEST_F(ConfiguracoesTest, ErrorsAreWrapped)
{
    Db().Exec(QStringLiteral("DROP TABLE configuracoes"));
    try {
        GetConfig(QStringLiteral("a"), QStringLiteral("b"), 0, Conexao());
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Erro GetConfig.\r"))) << e.what();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("configuracoes"))) << e.what();
    }
    try {
        SetConfig(QStringLiteral("a"), QStringLiteral("b"), 1, true, Conexao());
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Erro SetConfig.\r"))) << e.what();
    }
}

TEST_F(ConfiguracoesTest, SeveralSettingsInOneStatementFollowTheRulesOfOne)
{
    const QString longa = QString(60, QLatin1Char('k'));
    Db().Exec(QStringLiteral("INSERT INTO configuracoes VALUES ('INFOGERAL', 'MODOVENDA', '2'), ('A', 'NULO', NULL),"
                             " ('A', 'VAZIO', ''), ('VENDAS', '%1', 'x'), ('OUTRO', 'MODOVENDA', '9')")
                  .arg(QString(50, QLatin1Char('K'))));
    const QList<Variant> v = GetConfigs({{QStringLiteral("InfoGeral"), QStringLiteral("modoVenda"), Variant(0)},
                                         {QStringLiteral("a"), QStringLiteral("nulo"), Variant(7)},
                                         {QStringLiteral("a"), QStringLiteral("vazio"), Variant(8)},
                                         {QStringLiteral("a"), QStringLiteral("ausente"), Variant(true)},
                                         {QStringLiteral("vendas"), longa, Variant()}},
                                        Conexao());
    ASSERT_EQ(v.size(), 5);
    EXPECT_EQ(v[0], Variant(QStringLiteral("2")));
    EXPECT_EQ(v[1], Variant(7));
    EXPECT_EQ(v[2], Variant(8));
    EXPECT_EQ(v[3], Variant(true));
    EXPECT_EQ(v[4], Variant(QStringLiteral("x")));
    EXPECT_TRUE(GetConfigs({}, Conexao()).isEmpty());
}

// A settings read that another station's lock holds up, whose session is killed or whose server
// goes away while it waits fails with the server's code and text and what to do, and the same
// read then gives the value. Outside a unit of work the connection reconnects and reads again: a
// killed session's read then waits for the same lock and gives up as a lock wait, and with the
// server gone the reconnection fails. A plain read takes no row locks, so it cannot lose a
// deadlock, and it commits nothing: the table's other failures are not a read's.
TEST_F(ConfiguracoesTest, AReadThatFailsSaysWhyAndTheNextOneGivesTheValue)
{
    Db().Exec(QStringLiteral("INSERT INTO configuracoes VALUES ('INFOGERAL', 'MODOVENDA', '2')"));
    TFalhaForcada forcada(Db());
    const std::pair<const char *, std::function<Variant()>> leituras[] = {
        {"GetConfig", [&] { return GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("ModoVenda"), Variant(0), forcada.Conexao()); }},
        {"GetConfigs",
         [&] { return GetConfigs({{QStringLiteral("InfoGeral"), QStringLiteral("ModoVenda"), Variant(0)}}, forcada.Conexao()).value(0); }},
    };
    for (const auto &[nome, ler] : leituras) {
        for (const TFalha falha : {TFalha::EsperaDeTrava, TFalha::SessaoEncerrada, TFalha::ServidorFora}) {
            SCOPED_TRACE(std::string(nome) + ", " + NomeDaFalha(falha));
            forcada.Armar(falha, QStringLiteral("configuracoes"));
            const TDesfecho motivo = Capturar([&ler = ler]() -> TDesfecho { return QStringLiteral("read %1").arg(ler().toString()); });
            forcada.Desarmar();
            forcada.Conexao().Rollback();
            EXPECT_TRUE(CarregaAFalha(falha == TFalha::SessaoEncerrada ? TFalha::EsperaDeTrava : falha, motivo.value_or(QString())));
            EXPECT_TRUE(motivo.value_or(QString()).startsWith(QStringLiteral("Erro GetConfig.\r")));
            EXPECT_EQ(ler(), Variant(QStringLiteral("2")));
        }
    }
}
