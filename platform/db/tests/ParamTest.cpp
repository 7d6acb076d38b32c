/*
 * Checks, without a server, what happens to a statement before it runs: its lines are edited, its
 * named markers become positional ones, and its parameters receive values and types. Parsing
 * yields the rewritten text together with the marker names in order of appearance, and the
 * parameter list is rebuilt from such names. The tests are independent of each other.
 */
#include "platform/db/DatabaseError.h"
#include "platform/db/Param.h"
#include "platform/db/SqlStrings.h"

#include <gtest/gtest.h>

TEST(ParsedSQL, ReplacesNamedMarkersAndLeavesQuotedTextAndCommentsAlone)
{
    struct Case {
        const char *name, *sql, *expected, *markers;
    };
    const Case cases[] = {
        {"name used twice", "SELECT * FROM t WHERE a = :v OR b = :V", "SELECT * FROM t WHERE a = ? OR b = ?", "v,V"},
        {"single-quoted text", "SELECT ':x', 'it''s :y' FROM t WHERE id = :id", "SELECT ':x', 'it''s :y' FROM t WHERE id = ?", "id"},
        {"backslash escape", "SELECT 'a\\' :no' , :yes", "SELECT 'a\\' :no' , ?", "yes"},
        {"double-quoted text", "SELECT \":x\" AS a, :p", "SELECT \":x\" AS a, ?", "p"},
        {"identifier", "SELECT `a:b` FROM t WHERE x=:x", "SELECT `a:b` FROM t WHERE x=?", "x"},
        {"comments", "SELECT 1 -- :a\n, /* :b */ :c # :d", "SELECT 1 -- :a\n, /* :b */ ? # :d", "c"},
        {"assignment and escaped colon", "SELECT @n := 1, '10' :: x, :n_2", "SELECT @n := 1, '10' : x, ?", "n_2"},
        {"time in text", "SELECT * FROM t WHERE h > '10:30:00' AND d = :d", "SELECT * FROM t WHERE h > '10:30:00' AND d = ?", "d"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TParsedSQL p = TParsedSQL::Parse(QString::fromUtf8(c.sql));
        EXPECT_EQ(p.sql, QString::fromUtf8(c.expected));
        // One name per occurrence, spelled as written, so "v,V" stands for two positions of the
        // same parameter.
        EXPECT_EQ(p.markers.join(QLatin1Char(',')), QString::fromUtf8(c.markers));
    }
    // Distinct names ignore case and keep the first spelling: the third marker, A, adds nothing to
    // a and b.
    EXPECT_EQ(TParsedSQL::Parse(QStringLiteral(":a, :b, :A")).DistinctNames(), QStringList({"a", "b"}));
}

TEST(ParsedSQL, RefusesPositionalMarkers)
{
    // A bare question mark could not be told from those that replace named markers. Inside quotes
    // it is plain text.
    EXPECT_THROW(TParsedSQL::Parse(QStringLiteral("SELECT * FROM t WHERE id = ?")), EDatabaseError);
    EXPECT_NO_THROW(TParsedSQL::Parse(QStringLiteral("SELECT '?' FROM t")));
}

TEST(Params, KeepTheirValuesWhenTheListIsRebuiltAndNameTheMissingOne)
{
    TFDParams params;
    params.Rebuild({"idVenda", "nome"});
    params.ParamByName("IDVENDA").AsInteger = 7;
    // idVenda moves from first to second place, and its 7 follows the name, not the position.
    params.Rebuild({"nome", "idVenda", "novo"});
    EXPECT_EQ(params.ParamByName("idVenda").AsInteger(), 7);
    EXPECT_FALSE(params.ParamByName("novo").Assigned());
    try {
        params.ParamByName("inexistente");
        FAIL();
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.Message().contains("inexistente"));
    }
}

TEST(Params, TypedNullKeepsItsTypeAndValuesFollowTheType)
{
    TFDParam p(QStringLiteral("x"));
    p.AsDate = TDateTime::fromDate(QDate(2024, 2, 29));
    p.Clear();
    EXPECT_TRUE(p.IsNull());
    EXPECT_EQ(p.DataType(), ftDate);
    // A cleared parameter counts as given: it stands for a null of its type.
    EXPECT_TRUE(p.Assigned());

    TFDParam c(QStringLiteral("c"));
    // With the type set first, the text is converted on assignment: 12.34 is 123400
    // ten-thousandths.
    c.SetDataType(ftCurrency);
    c.Value = QStringLiteral("12,34");
    EXPECT_EQ(c.AsCurrency(), Currency::fromRaw(123400));
}

TEST(SQLStrings, AddressesLinesAndReportsEveryChange)
{
    TSQLStrings sql;
    int changes = 0;
    sql.OnChange = [&] { ++changes; };
    sql.SetText(QStringLiteral("SELECT *\r\nFROM t\n\nORDER BY 1\n"));
    // CR LF and LF both end a line, the empty third line counts, and the final line break does not
    // start a fifth.
    ASSERT_EQ(sql.Count(), 4);
    EXPECT_EQ(sql[2], QString());
    sql[2] = QStringLiteral("WHERE a = 1");
    sql.Insert(0, QStringLiteral("-- lista"));
    sql.Delete(0);
    EXPECT_EQ(sql.Text(), QStringLiteral("SELECT *\nFROM t\nWHERE a = 1\nORDER BY 1\n"));
    // SetText, the line assignment, Insert and Delete each report once.
    EXPECT_EQ(changes, 4);
    EXPECT_THROW(sql.Put(9, QStringLiteral("x")), EDatabaseError);
}
