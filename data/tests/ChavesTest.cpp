/*
 * Checks how the text answered by the database function getId becomes a numeric key: the test
 * plants an answer with Responder, then asks NovaChave or NovasChaves for keys.
 */
#include "data/Chaves.h"
#include "platform/db/Connection.h"
#include "test_support/TestDatabase.h"

#include <gtest/gtest.h>

// A stand-in counter whose answer each test sets: the writers take only a number as a key.
class ChavesTest : public DbTest {
protected:
    void Responder(const char *resposta)
    {
        // CREATE FUNCTION fails while the name is taken, so the previous answer goes first.
        Db().Exec(QStringLiteral("DROP FUNCTION IF EXISTS getId"));
        Db().Exec(QStringLiteral("CREATE FUNCTION getId(p_tabela VARCHAR(64)) RETURNS VARCHAR(20) RETURN '%1'")
                      .arg(QLatin1String(resposta)));
    }
};

TEST_F(ChavesTest, AKeyIsTheNumberGetIdAnswersAndAnythingElseIsRefused)
{
    Responder("41");
    EXPECT_EQ(NovaChave(Conexao(), QStringLiteral("itens")), 41);
    // The planted answer never advances, so the three keys come out equal.
    EXPECT_EQ(NovasChaves(Conexao(), QStringLiteral("itens"), 3), (std::vector<qint64>{41, 41, 41}));
    for (const char *resposta : {"x", "", "-1"}) {
        SCOPED_TRACE(resposta);
        Responder(resposta);
        EXPECT_THROW(NovaChave(Conexao(), QStringLiteral("movimentacao")), ESemChave);
    }
}
