/*
 * Checks which writes survive when savepoint guards nest, release, roll back or lose their
 * session. Writes go through Conexao(), while Db() looks from another session and so sees only
 * what was committed. A guard settles just its own step; the unit around it stays open until the
 * test calls Commit on the connection.
 */
#include "platform/db/SavepointGuard.h"

#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "test_support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

class SavepointGuardTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Savepoints need a transactional engine; in a table without transactions the undone rows
        // would remain.
        Db().Exec("CREATE TABLE passos (id INT PRIMARY KEY) ENGINE=InnoDB");
    }
    // GROUP_CONCAT over no rows gives NULL, which COALESCE turns into an empty string; the ORDER
    // BY keeps the list comparable.
    QString Committed() { return Db().Value("SELECT COALESCE(GROUP_CONCAT(id ORDER BY id), '') FROM passos"); }
    void Insert(int id) { Conexao().ExecSQL("INSERT INTO passos VALUES (:id)", {Variant(id)}); }
};

TEST_F(SavepointGuardTest, AStepLeftWithoutReleaseUndoesOnlyItsOwnWrites)
{
    TFDConnection &c = Conexao();
    Insert(1);
    {
        TFDSavepointGuard step(c);
        Insert(2);
        {
            TFDSavepointGuard inner(c);
            Insert(3);
            // Releasing the inner step only hands its write to the outer one, so 3 still goes when
            // the outer step is undone.
            inner.Release();
        }
        // The duplicate key undoes this statement alone, and the transaction stays usable.
        EXPECT_THROW(Insert(2), EFDDBEngineException);  // a failed statement inside the step
    }  // left without Release: 2 and 3 go, 1 stays
    EXPECT_TRUE(c.InTransaction());
    {
        TFDSavepointGuard step(c);
        Insert(4);
        {
            TFDSavepointGuard inner(c);
            Insert(5);
        }
        step.Release();
    }
    {
        TFDSavepointGuard step(c);
        Insert(6);
        step.Rollback();
        // This row survives although Release is not called: once rolled back, the guard undoes
        // nothing more on leaving.
        Insert(7);  // after an explicit rollback the unit goes on
    }
    EXPECT_EQ(Committed(), "");  // nothing is committed by a guard
    c.Commit();
    EXPECT_EQ(Committed(), "1,4,7");
}

TEST_F(SavepointGuardTest, AStepThatOpensTheUnitUndoesItsWritesToo)
{
    TFDConnection &c = Conexao();
    {
        TFDSavepointGuard step(c);
        EXPECT_TRUE(c.InTransaction());
        Insert(1);
    }
    // The guard opened the unit but did not end it, so the owner still commits, here with nothing
    // left in it.
    c.Commit();
    EXPECT_EQ(Committed(), "");
}

TEST_F(SavepointGuardTest, AUnitTheServerEndedStaysEndedForItsOwner)
{
    TFDConnection &c = Conexao();
    Insert(1);
    // The id must be read through c, since CONNECTION_ID() names the session that asks.
    const QString session = c.ExecSQLScalar("SELECT CONNECTION_ID()").toString();
    {
        TFDSavepointGuard step(c);
        Insert(2);
        Db().Exec("KILL " + session);
        EXPECT_THROW(Insert(3), EFDDBEngineException);
    }  // the rollback to the savepoint fails quietly: there is no unit left
    // Until the owner ends the lost unit, statements and new guards keep failing instead of
    // quietly starting afresh on a new session, which would save half of the work. The failing
    // Commit is what clears that state, so Insert(5) succeeds only after it.
    EXPECT_THROW(Insert(4), EFDDBEngineException);
    // The braces matter: with parentheses this would declare a new variable named c.
    EXPECT_THROW(TFDSavepointGuard{c}, EFDDBEngineException);
    EXPECT_THROW(c.Commit(), EFDDBEngineException);
    EXPECT_EQ(Committed(), "");
    Insert(5);  // the next unit runs on a new session
    c.Commit();
    EXPECT_EQ(Committed(), "5");
}

TEST_F(SavepointGuardTest, ReleaseFailsWhenTheUnitIsGone)
{
    TFDConnection &c = Conexao();
    TFDSavepointGuard step(c);
    Insert(1);
    Db().Exec("KILL " + c.ExecSQLScalar("SELECT CONNECTION_ID()").toString());
    // A lost session surfaces here as an exception, unlike in the guard's silent rollback on
    // leaving.
    EXPECT_THROW(step.Release(), EFDDBEngineException);
    EXPECT_THROW(c.Commit(), EFDDBEngineException);
    EXPECT_EQ(Committed(), "");
}

}  // namespace
