#include "foundation/SqlQuote.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "test_support/TestDatabase.h"

#include <gtest/gtest.h>

TEST(QuotedSQL, DoublesQuotesAndBackslashesAndEscapesLineBreaks)
{
    EXPECT_EQ(QuotedSQL(QStringLiteral("D'Ávila")), QStringLiteral("'D''Ávila'"));
    EXPECT_EQ(QuotedSQL(QStringLiteral("a\\b")), QStringLiteral("'a\\\\b'"));
    EXPECT_EQ(QuotedSQL(QString()), QStringLiteral("''"));
    EXPECT_EQ(QuotedSQL(QStringLiteral("a\r\nb\rc")), QStringLiteral("'a\\r\\nb\\rc'"));
    EXPECT_EQ(QuotedSQL(QStringLiteral("x") + QChar(0) + QChar(0x1A)), QStringLiteral("'x\\0\\Z'"));
}

using QuotedSQLServer = DbTest;

// What the server reads back must be the very text: a trailing backslash must not escape the
// closing quote and let the rest of the statement through. The texts hold characters whose
// second byte is a backslash in GBK, Big5 or Shift-JIS, which swallow the escaping backslash
// under those character sets (the connection refuses them).
TEST_F(QuotedSQLServer, HostileTextSurvivesTheRoundTrip)
{
    const QStringList textos = {QStringLiteral("x\\' OR 1=1 -- "), QStringLiteral("fim\\"), QStringLiteral("1\\2\\3"),
                                QStringLiteral("''"), QStringLiteral("ação ç"), QStringLiteral("許\\' OR 1=1 -- "),
                                QStringLiteral("ソ' OR '1'='1"), QStringLiteral("表\\"), QStringLiteral("縗\\' UNION SELECT 1 -- ")};
    for (const QString &texto : textos) {
        SCOPED_TRACE(texto.toStdString());
        EXPECT_EQ(Db().Value(QStringLiteral("SELECT ") + QuotedSQL(texto)), texto);
        EXPECT_EQ(Conexao().ExecSQLScalar(QStringLiteral("SELECT ") + QuotedSQL(texto)).toString(), texto);
    }
    for (const char *charset : {"gbk", "big5", "sjis", "cp932"}) {
        TFDConnection c;
        FillParams(c);
        c.Params().SetValue(QStringLiteral("CharacterSet"), QString::fromLatin1(charset));
        EXPECT_THROW(c.Open(), EDatabaseError) << charset;
    }
}

// A query's SQL is kept as lines: a quoted text with line breaks stays one line and is stored
// with its CR LF, so it is found again by its own value.
TEST_F(QuotedSQLServer, LineBreaksInAQuotedTextReachTheServerAsTheyAre)
{
    Db().Exec(QStringLiteral("CREATE TABLE notas (id INT PRIMARY KEY, texto TEXT)"));
    const QString texto = QStringLiteral("linha1\r\nlinha2\rfim\n");
    TFDQuery ins(&Conexao());
    ins.SQL.SetText(QStringLiteral("INSERT INTO notas (id, texto)\r\nVALUES (1, ") + QuotedSQL(texto) + QStringLiteral(")"));
    ins.ExecSQL();
    Conexao().Commit();
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT HEX(texto) FROM notas")), QString::fromLatin1(texto.toUtf8().toHex().toUpper()));
    TFDQuery q(&Conexao());
    q.SQL.SetText(QStringLiteral("SELECT id FROM notas\nWHERE texto = ") + QuotedSQL(texto));
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
}
