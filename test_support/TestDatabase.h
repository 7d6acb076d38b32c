#pragma once

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

struct st_mysql;
class TFDConnection;

// Where the test command's private MariaDB server listens (NERP_TEST_DB_HOST, _PORT, _USER,
// _PASSWORD); empty when the variables are not set.
struct TestDbServer {
    QString host;
    unsigned port = 0;
    QString user;
    QString password;
    static std::optional<TestDbServer> FromEnvironment();
};

// A uniquely named database made from the schema scripts of db/schema, dropped on destruction.
class TestDatabase {
public:
    explicit TestDatabase(const TestDbServer &server);
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    const TestDbServer &Server() const { return fServer; }
    const QString &Name() const { return fName; }

    // Runs statements on the fixture's own connection (auto-commit on); throws on error.
    void Exec(const QString &sql);
    // The first column of the first row, empty when there is none; throws on error.
    QString Value(const QString &sql);
    // Ends that server session as soon as it waits for a table this fixture holds locked (LOCK
    // TABLES), or after 10 s; whether it was seen waiting. The session's statement blocks its
    // own thread, so this runs on another one.
    bool KillWhenWaiting(const QString &sessionId);
    // Runs a script file, statement by statement, honouring DELIMITER lines.
    void RunScript(const QString &path);

    // The statements of a script, split as the mariadb client splits them.
    static QStringList SplitScript(const QString &text);
    static QString SchemaFolder();

private:
    TestDbServer fServer;
    QString fName;
    st_mysql *fConn = nullptr;
};

// Base of every database test: each test gets a fresh database. Without the server's address
// the test fails with a message saying how to run it (it never passes silently).
class DbTest : public ::testing::Test {
public:
    DbTest();
    ~DbTest() override;

protected:
    void SetUp() override;
    void TearDown() override;
    TestDatabase &Db() { return *fDb; }
    // The data-set layer's connection to the test database, connected on first use (auto-commit
    // off, as the station runs). Db() stays a separate session with auto-commit on.
    TFDConnection &Conexao();
    // Connection parameters for the test database, for tests that make connections of their own.
    void FillParams(TFDConnection &connection) const;

private:
    std::unique_ptr<TestDatabase> fDb;
    std::unique_ptr<TFDConnection> fConexao;
};
