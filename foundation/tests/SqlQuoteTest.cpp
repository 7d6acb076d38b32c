#include "foundation/SqlQuote.h"
#include "test_support/TestDatabase.h"

#include <gtest/gtest.h>

TEST(QuotedSQL, DoublesQuotesAndBackslashes)
{
    EXPECT_EQ(QuotedSQL(QStringLiteral("D'Ávila")), QStringLiteral("'D''Ávila'"));
    EXPECT_EQ(QuotedSQL(QStringLiteral("a\\b")), QStringLiteral("'a\\\\b'"));
    EXPECT_EQ(QuotedSQL(QString()), QStringLiteral("''"));
}

using QuotedSQLServer = DbTest;

// What the server reads back must be the very text: a trailing backslash must not escape the
// closing quote and let the rest of the statement through.
TEST_F(QuotedSQLServer, TextWithQuotesAndBackslashesSurvivesTheRoundTrip)
{
    for (const QString &texto : {QStringLiteral("x\\' OR 1=1 -- "), QStringLiteral("fim\\"), QStringLiteral("1\\2\\3"),
                                 QStringLiteral("''"), QStringLiteral("ação ç")}) {
        SCOPED_TRACE(texto.toStdString());
        EXPECT_EQ(Db().Value(QStringLiteral("SELECT ") + QuotedSQL(texto)), texto);
    }
}
