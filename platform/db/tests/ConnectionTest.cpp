#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "test_support/TestDatabase.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

class ConnectionTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The schema has a table of this name; these tests use a shape of their own.
        Db().Exec("DROP TABLE IF EXISTS itens");
        Db().Exec("CREATE TABLE itens (id INT PRIMARY KEY, texto VARCHAR(20)) ENGINE=InnoDB");
    }
    // Ends the server session of the connection from the fixture's own session.
    void Kill(TFDConnection &c)
    {
        const QString id = c.ExecSQLScalar("SELECT CONNECTION_ID()").toString();
        c.Rollback();
        Db().Exec("KILL " + id);
    }
    int Committed() { return Db().Value("SELECT COUNT(*) FROM itens").toInt(); }
};

TEST_F(ConnectionTest, EverySessionGetsTheSettingsTheSystemsSqlIsWrittenFor)
{
    TFDConnection &c = Conexao();
    const QString mode = c.ExecSQLScalar("SELECT @@SESSION.sql_mode").toString();
    for (const char *off : {"ANSI_QUOTES", "NO_BACKSLASH_ESCAPES", "ONLY_FULL_GROUP_BY"}) EXPECT_FALSE(mode.contains(off)) << off;
    EXPECT_TRUE(mode.contains("STRICT_TRANS_TABLES"));
    EXPECT_EQ(c.ExecSQLScalar("SELECT @@SESSION.autocommit").toInt(), 0);
    EXPECT_EQ(c.ExecSQLScalar("SELECT @@SESSION.tx_isolation").toString(), QStringLiteral("READ-COMMITTED"));
    EXPECT_EQ(c.ExecSQLScalar("SELECT @@SESSION.character_set_connection").toString(), QStringLiteral("utf8mb4"));
    // Double-quoted literals and backslash escapes, as the system writes them.
    EXPECT_EQ(c.ExecSQLScalar("SELECT CONCAT(\"a\", 'b\\\\c', :t)", {Variant("ção😀")}).toString(), QStringLiteral("ab\\cção😀"));
    EXPECT_TRUE(c.ServerVersion().contains("MariaDB"));
    EXPECT_TRUE(c.GetTableNames().contains("configuracoes"));
    Db().Exec("CREATE VIEW v_itens AS SELECT * FROM itens");
    EXPECT_FALSE(c.GetTableNames().contains("v_itens"));
}

// The quoting of literals is sound only under utf8mb4: a connection asked for another character
// set refuses to open instead of running the system's SQL under it.
TEST_F(ConnectionTest, TheSessionCharacterSetIsUtf8mb4Only)
{
    for (const char *charset : {"gbk", "big5", "sjis", "cp932", "latin1", "utf8mb4, sql_mode=''"}) {
        SCOPED_TRACE(charset);
        TFDConnection c;
        FillParams(c);
        c.Params().SetValue("CharacterSet", QString::fromLatin1(charset));
        int connects = 0;
        c.AfterConnect = [&](TFDConnection &) { ++connects; };
        try {
            c.Open();
            FAIL() << "opened";
        } catch (const EDatabaseError &e) {
            EXPECT_TRUE(e.Message().contains("CharacterSet")) << e.what();
            EXPECT_TRUE(e.Message().contains("utf8mb4")) << e.what();
        }
        EXPECT_FALSE(c.Connected());
        EXPECT_EQ(connects, 0);
    }
    TFDConnection c;
    FillParams(c);
    c.Params().SetValue("CharacterSet", "UTF8MB4");
    c.Open();
    EXPECT_EQ(c.ExecSQLScalar("SELECT @@SESSION.character_set_client").toString(), QStringLiteral("utf8mb4"));
}

TEST_F(ConnectionTest, WritesWaitForCommitAndRollbackDropsThem)
{
    TFDConnection &c = Conexao();
    EXPECT_FALSE(c.InTransaction());
    c.ExecSQL("INSERT INTO itens VALUES (1, 'a')");
    EXPECT_TRUE(c.InTransaction());
    EXPECT_EQ(Committed(), 0);
    c.Commit();
    EXPECT_FALSE(c.InTransaction());
    EXPECT_EQ(Committed(), 1);
    {
        TFDTransactionGuard unit(c);
        EXPECT_TRUE(c.InTransaction());
        c.ExecSQL("INSERT INTO itens VALUES (:id, :t)", {Variant(2), Variant("b")});
    }  // left without Commit
    EXPECT_FALSE(c.InTransaction());
    EXPECT_EQ(c.ExecSQLScalar("SELECT COUNT(*) FROM itens").toInt(), 1);
    c.ExecSQL("INSERT INTO itens VALUES (3, 'c')");
    c.Close();  // an open unit of work is rolled back on disconnect
    EXPECT_EQ(Committed(), 1);
}

TEST_F(ConnectionTest, ABadServerGivesTheClientLibrarysText)
{
    TFDConnection c;
    FillParams(c);
    c.Params().SetValue("Port", "1");
    try {
        c.Open();
        FAIL();
    } catch (const EFDDBEngineException &e) {
        EXPECT_TRUE(e.Message().contains("t connect")) << e.what();
    }
    EXPECT_FALSE(c.Connected());
    FillParams(c);
    c.Params().SetValue("Password", "errada");
    try {
        c.Open();
        FAIL();
    } catch (const EFDDBEngineException &e) {
        EXPECT_TRUE(e.Message().contains("Access denied")) << e.what();
    }
}

TEST_F(ConnectionTest, ALostConnectionBetweenUnitsOfWorkReconnectsAndRunsAfterConnectAgain)
{
    TFDConnection c;
    FillParams(c);
    int connects = 0, lost = 0;
    c.AfterConnect = [&](TFDConnection &conn) {
        ++connects;
        conn.ExecSQLScalar("SELECT COUNT(*) FROM configuracoes");  // as the update-lock check does
    };
    c.OnLost = [&](TFDConnection &) { ++lost; };
    c.Open();
    EXPECT_EQ(connects, 1);
    const QString before = c.ExecSQLScalar("SELECT CONNECTION_ID()").toString();
    Kill(c);

    c.ExecSQL("INSERT INTO itens VALUES (1, 'depois')");
    EXPECT_EQ(connects, 2);
    EXPECT_EQ(lost, 0);
    EXPECT_NE(c.ExecSQLScalar("SELECT CONNECTION_ID()").toString(), before);
    EXPECT_EQ(c.ExecSQLScalar("SELECT @@SESSION.autocommit").toInt(), 0);  // session settings again
    c.Commit();
    EXPECT_EQ(Committed(), 1);

    // A query opened after the loss works as well.
    Kill(c);
    TFDQuery q(&c);
    q.SQL.Add("SELECT * FROM itens");
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(connects, 3);

    // Starting a unit of work reconnects at once, so the unit runs on the new session.
    Kill(c);
    c.StartTransaction();
    EXPECT_EQ(connects, 4);
    c.ExecSQL("INSERT INTO itens VALUES (2, 'unidade')");
    c.Commit();
    EXPECT_EQ(Committed(), 2);
    EXPECT_EQ(lost, 0);
}

TEST_F(ConnectionTest, AStatementBetweenUnitsRunsOnceTheLostHandlerConnectedAgain)
{
    TFDConnection c;
    FillParams(c);
    int lost = 0;
    // The server is out of reach at the first reconnection; the operator's "Repetir" finds it back.
    c.OnLost = [&](TFDConnection &conn) {
        ++lost;
        FillParams(conn);
        conn.Open();
    };
    c.Open();
    Kill(c);
    c.Params().SetValue("Port", "1");
    c.ExecSQL("INSERT INTO itens VALUES (1, 'depois')");
    EXPECT_EQ(lost, 1);
    c.Commit();
    EXPECT_EQ(Committed(), 1);

    // A handler that gives up leaves the failure to the caller.
    c.OnLost = [&](TFDConnection &) { ++lost; };
    Kill(c);
    c.Params().SetValue("Port", "1");
    EXPECT_THROW(c.ExecSQL("INSERT INTO itens VALUES (2, 'nunca')"), EFDDBEngineException);
    EXPECT_EQ(lost, 2);
    EXPECT_FALSE(c.Connected());
}

TEST_F(ConnectionTest, ALostConnectionInsideAUnitOfWorkFailsAndCommitsNothingOfIt)
{
    TFDConnection c;
    FillParams(c);
    int connects = 0, lost = 0;
    c.AfterConnect = [&](TFDConnection &) { ++connects; };
    c.OnLost = [&](TFDConnection &) { ++lost; };
    c.Open();
    for (const bool explicitStart : {true, false}) {
        SCOPED_TRACE(explicitStart ? "after StartTransaction" : "after a write");
        const QString id = c.ExecSQLScalar("SELECT CONNECTION_ID()").toString();
        if (explicitStart) c.StartTransaction();
        c.ExecSQL("INSERT INTO itens VALUES (1, 'primeiro')");
        Db().Exec("KILL " + id);
        try {
            c.ExecSQL("INSERT INTO itens VALUES (2, 'segundo')");
            FAIL() << "the statement must fail, not reconnect";
        } catch (const EFDDBEngineException &e) {
            EXPECT_TRUE(e.ConnectionLost());
            EXPECT_FALSE(e.Message().isEmpty());
        }
        EXPECT_EQ(lost, explicitStart ? 1 : 2);
        EXPECT_FALSE(c.Connected());
        EXPECT_TRUE(c.InTransaction());
        // Until the owner ends the unit nothing runs, and Commit refuses.
        EXPECT_THROW(c.ExecSQL("INSERT INTO itens VALUES (3, 'terceiro')"), EFDDBEngineException);
        EXPECT_THROW(c.Commit(), EFDDBEngineException);
        EXPECT_EQ(Committed(), 0);
        c.Rollback();
        EXPECT_EQ(c.ExecSQLScalar("SELECT COUNT(*) FROM itens").toInt(), 0);  // reconnects: a new unit
        EXPECT_TRUE(c.Connected());
    }
    EXPECT_EQ(connects, 3);
}

TEST_F(ConnectionTest, AReconnectionDuringTheOwnersRetryStillCommitsNothingOfTheLostUnit)
{
    TFDConnection c;
    FillParams(c);
    // The operator answers "Repetir": the handler connects again while the unit is still open.
    c.OnLost = [](TFDConnection &conn) { conn.Open(); };
    // The checks after a connection (the update lock) see the database on the new session.
    QList<Variant> seen;
    c.AfterConnect = [&](TFDConnection &conn) { seen << conn.ExecSQLScalar("SELECT COUNT(*) FROM itens"); };
    c.Open();
    const QString id = c.ExecSQLScalar("SELECT CONNECTION_ID()").toString();
    c.ExecSQL("INSERT INTO itens VALUES (1, 'primeiro')");
    Db().Exec("KILL " + id);
    EXPECT_THROW(c.ExecSQL("INSERT INTO itens VALUES (2, 'segundo')"), EFDDBEngineException);
    EXPECT_TRUE(c.Connected());
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[1].toInt(), 0);
    EXPECT_THROW(c.ExecSQL("INSERT INTO itens VALUES (3, 'terceiro')"), EFDDBEngineException);
    EXPECT_THROW(c.Commit(), EFDDBEngineException);
    EXPECT_EQ(Committed(), 0);
    c.ExecSQL("INSERT INTO itens VALUES (4, 'novo')");
    c.Commit();
    EXPECT_EQ(Db().Value("SELECT GROUP_CONCAT(id) FROM itens"), QStringLiteral("4"));
}

// A deadlock rolls the victim's whole unit back on the server. A caller that goes on must not
// commit the statements that come after it as if they were the unit.
TEST_F(ConnectionTest, ADeadlockEndsTheUnitOfWorkAndNothingOfItIsCommitted)
{
    Db().Exec("INSERT INTO itens VALUES (1, 'um'), (2, 'dois')");
    Db().Exec("CREATE TABLE outros (id INT PRIMARY KEY) ENGINE=InnoDB");
    TFDConnection a, b;
    FillParams(a);
    FillParams(b);
    int lost = 0;
    a.OnLost = [&](TFDConnection &) { ++lost; };
    a.Open();
    b.Open();
    // InnoDB rolls back the lighter unit: b writes more, so a is the victim.
    b.ExecSQL("INSERT INTO outros SELECT seq FROM seq_1_to_50");
    b.ExecSQL("UPDATE itens SET texto = 'b' WHERE id = 2");
    a.StartTransaction();
    a.ExecSQL("INSERT INTO itens VALUES (3, 'antes')");
    a.ExecSQL("UPDATE itens SET texto = 'a' WHERE id = :id", {Variant(1)});
    std::thread other([&] {
        b.ExecSQL("UPDATE itens SET texto = 'b' WHERE id = 1");  // waits for a
        b.Commit();
    });
    for (int i = 0; i < 500 && Db().Value("SELECT COUNT(*) FROM information_schema.INNODB_TRX WHERE trx_state = 'LOCK WAIT'") != "1"; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    try {
        a.ExecSQL("UPDATE itens SET texto = 'a' WHERE id = :id", {Variant(2)});
        ADD_FAILURE() << "no deadlock";
    } catch (const EFDDBEngineException &e) {
        EXPECT_EQ(e.ErrorCode(), 1213u) << e.what();
        EXPECT_FALSE(e.ConnectionLost());
    }
    other.join();

    EXPECT_TRUE(a.InTransaction());
    EXPECT_THROW(a.ExecSQL("INSERT INTO itens VALUES (4, 'depois')"), EFDDBEngineException);
    EXPECT_THROW(a.ExecSQLScalar("SELECT COUNT(*) FROM itens"), EFDDBEngineException);
    try {
        a.Commit();
        ADD_FAILURE() << "Commit went through";
    } catch (const EFDDBEngineException &e) {
        EXPECT_TRUE(e.Message().contains("Deadlock")) << e.what();
    }
    EXPECT_EQ(Db().Value("SELECT GROUP_CONCAT(id, texto ORDER BY id) FROM itens"), QStringLiteral("1b,2b"));
    EXPECT_EQ(lost, 0);
    EXPECT_TRUE(a.Connected());
    a.Rollback();
    a.ExecSQL("INSERT INTO itens VALUES (5, 'nova')");
    a.Commit();
    EXPECT_EQ(Committed(), 3);
}

// A locking read waits for its rows after the server has begun the result, so the deadlock comes
// while the rows are read: it carries the server's number and text like any other failure, and
// it ends the unit as a failed statement would. Both forms of statement are read, as text and
// prepared with parameters.
TEST_F(ConnectionTest, ADeadlockWhileRowsAreReadCarriesTheServersCodeAndTextAndEndsTheUnit)
{
    for (const bool comParametros : {false, true}) {
        SCOPED_TRACE(comParametros ? "prepared" : "text");
        Db().Exec("DELETE FROM itens");
        Db().Exec("INSERT INTO itens VALUES (1, 'um'), (2, 'dois')");
        Db().Exec("DROP TABLE IF EXISTS outros");
        Db().Exec("CREATE TABLE outros (id INT PRIMARY KEY) ENGINE=InnoDB");
        TFDConnection a, b;
        FillParams(a);
        FillParams(b);
        a.Open();
        b.Open();
        // InnoDB rolls back the lighter unit: b writes more, so a is the victim.
        b.ExecSQL("INSERT INTO outros SELECT seq FROM seq_1_to_50");
        b.ExecSQL("UPDATE itens SET texto = 'b' WHERE id = 2");
        a.StartTransaction();
        a.ExecSQL("UPDATE itens SET texto = 'a' WHERE id = 1");
        std::thread other([&] {
            b.ExecSQL("UPDATE itens SET texto = 'b' WHERE id = 1");  // waits for a
            b.Commit();
        });
        for (int i = 0; i < 500 && Db().Value("SELECT COUNT(*) FROM information_schema.INNODB_TRX WHERE trx_state = 'LOCK WAIT'") != "1"; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        TFDQuery q(&a);
        q.SQL.Add(comParametros ? "SELECT texto FROM itens WHERE id >= :id ORDER BY id FOR UPDATE"
                                : "SELECT texto FROM itens WHERE id >= 1 ORDER BY id FOR UPDATE");
        if (comParametros) q.ParamByName("id").AsInteger = 1;
        try {
            q.Open();
            q.Last();
            ADD_FAILURE() << "no deadlock";
        } catch (const EFDDBEngineException &e) {
            EXPECT_EQ(e.ErrorCode(), 1213u) << e.what();
            EXPECT_TRUE(e.Message().contains("Deadlock")) << e.what();
        }
        other.join();
        EXPECT_THROW(a.ExecSQL("INSERT INTO itens VALUES (4, 'depois')"), EFDDBEngineException);
        a.Rollback();
        EXPECT_EQ(Db().Value("SELECT GROUP_CONCAT(id, texto ORDER BY id) FROM itens"), QStringLiteral("1b,2b"));
    }
}

// Any other error after which the server holds no transaction ends the unit too: a statement
// that commits implicitly (here a DDL that then fails) leaves nothing open for what follows.
TEST_F(ConnectionTest, AnErrorAfterWhichTheServerHoldsNoTransactionEndsTheUnit)
{
    TFDConnection &c = Conexao();
    c.ExecSQL("INSERT INTO itens VALUES (1, 'um')");
    EXPECT_THROW(c.ExecSQL("INSERT INTO itens VALUES (1, 'repetido')"), EFDDBEngineException);  // the unit goes on
    c.ExecSQL("INSERT INTO itens VALUES (2, 'dois')");
    EXPECT_THROW(c.ExecSQL("CREATE TABLE itens (id INT)"), EFDDBEngineException);
    EXPECT_THROW(c.ExecSQL("INSERT INTO itens VALUES (3, 'tres')"), EFDDBEngineException);
    EXPECT_THROW(c.Commit(), EFDDBEngineException);
    c.Rollback();
    EXPECT_EQ(Db().Value("SELECT GROUP_CONCAT(id ORDER BY id) FROM itens"), QStringLiteral("1,2"));
}

// The server may have committed before the answer was lost: the error says that the outcome is
// unknown, so that a caller looks before writing the same work again.
TEST_F(ConnectionTest, ACommitWhoseAnswerIsLostSaysTheOutcomeIsUnknown)
{
    TFDConnection c;
    FillParams(c);
    c.Open();
    const QString id = c.ExecSQLScalar("SELECT CONNECTION_ID()").toString();
    c.ExecSQL("INSERT INTO itens VALUES (1, 'um')");
    Db().Exec("KILL " + id);
    try {
        c.Commit();
        FAIL() << "committed";
    } catch (const EFDDBEngineException &e) {
        EXPECT_TRUE(e.ConnectionLost());
        EXPECT_TRUE(e.OutcomeUnknown());
        EXPECT_TRUE(e.Message().contains("o resultado é desconhecido")) << e.what();
    }
    EXPECT_FALSE(c.InTransaction());
    // Any other failure of a statement says nothing of the kind.
    try {
        c.ExecSQL("INSERT INTO nada VALUES (1)");
        FAIL();
    } catch (const EFDDBEngineException &e) {
        EXPECT_FALSE(e.OutcomeUnknown());
    }
}

TEST_F(ConnectionTest, AResultCutOffByALostConnectionFailsInsteadOfEndingEarly)
{
    // More than the socket buffers hold, so the server is still sending when the session ends.
    Db().Exec("CREATE TABLE grande (id INT PRIMARY KEY, texto VARCHAR(200))");
    Db().Exec("INSERT INTO grande SELECT seq, REPEAT('x', 200) FROM seq_1_to_100000");
    TFDConnection c;
    FillParams(c);
    c.Open();
    const QString id = c.ExecSQLScalar("SELECT CONNECTION_ID()").toString();
    TFDQuery q(&c);
    q.SQL.Add("SELECT * FROM grande");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 200);
    Db().Exec("KILL " + id);
    EXPECT_THROW(q.Last(), EFDDBEngineException);
    EXPECT_LT(q.RecordCount(), 100000);
    EXPECT_EQ(c.ExecSQLScalar("SELECT COUNT(*) FROM grande").toInt(), 100000);  // reconnected
}

}  // namespace
