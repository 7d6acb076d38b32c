/*
 * Pins down how scripts are split into statements and what the schema guarantees about getId and
 * the configuracoes table.
 */
#include "test_support/TestDatabase.h"

#include <gtest/gtest.h>

TEST(ScriptSplitting, HonoursDelimiterLines)
{
    const QStringList s = TestDatabase::SplitScript(QStringLiteral(
        "-- comment\nCREATE TABLE a (x INT);\nDELIMITER //\nCREATE FUNCTION f() RETURNS INT\nBEGIN\n  RETURN 1;\nEND //\n"
        "DELIMITER ;\nSELECT 1;\n"));
    // The comment and both DELIMITER lines yield no statement, which leaves three, each without
    // its delimiter.
    ASSERT_EQ(s.size(), 3);
    EXPECT_EQ(s[0], QStringLiteral("CREATE TABLE a (x INT)"));
    EXPECT_TRUE(s[1].startsWith(QStringLiteral("CREATE FUNCTION f()")));
    EXPECT_TRUE(s[1].contains(QStringLiteral("RETURN 1;")));
    EXPECT_EQ(s[2], QStringLiteral("SELECT 1"));
}

using GetIdTest = DbTest;

TEST_F(GetIdTest, HandsOutIncreasingKeysPerTableWhateverTheQuotes)
{
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT getId('vendas') AS id")), QStringLiteral("1"));
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT getId(\"vendas\") AS id")), QStringLiteral("2"));
    // Each table name has its own counter, so 'pessoas' starts at 1 although 'vendas' has reached
    // 2.
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT getId('pessoas')")), QStringLiteral("1"));
}

// The insert takes key 1 and is rolled back. The row disappears but the counter keeps its place,
// so the next key is 2. The table is InnoDB because the rollback needs a transactional engine.
TEST_F(GetIdTest, AKeyTakenInsideARolledBackTransactionIsNotHandedOutAgain)
{
    Db().Exec(QStringLiteral("CREATE TABLE t (id BIGINT PRIMARY KEY) ENGINE=InnoDB"));
    Db().Exec(QStringLiteral("START TRANSACTION"));
    Db().Exec(QStringLiteral("INSERT INTO t (id) VALUES (getId('t'))"));
    Db().Exec(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT COUNT(*) FROM t")), QStringLiteral("0"));
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT getId('t')")), QStringLiteral("2"));
}

// The second insert differs only in valor, so the refusal comes from the repeated grupo and chave.
TEST_F(GetIdTest, SettingsTableKeepsOneRowPerGroupAndKey)
{
    Db().Exec(QStringLiteral("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('VENDAS', 'X', '1')"));
    EXPECT_THROW(Db().Exec(QStringLiteral("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('VENDAS', 'X', '2')")),
                 std::runtime_error);
}
