/*
 * Gives each database test a MariaDB database of its own and runs SQL on it through the C client
 * library. TestDatabase creates the database over a short-lived connection, opens another with it
 * selected, runs the schema scripts there and drops the database in its destructor. DbTest builds
 * one in SetUp and opens the data-set layer's connection on first use, so a test can work with two
 * sessions that meet only in the stored data. Exec and Value turn a client error into
 * std::runtime_error.
 */
#include "test_support/TestDatabase.h"

#include "platform/db/Connection.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <chrono>
#include <mysql.h>
#include <stdexcept>
#include <thread>

namespace {

// The text comes from the connection's last error, so call this before closing conn or running
// anything else on it.
[[noreturn]] void fail(st_mysql *conn, const QString &what)
{
    throw std::runtime_error((what + QStringLiteral(": ") + QString::fromUtf8(mysql_error(conn))).toStdString());
}

st_mysql *connect(const TestDbServer &s, const char *database)
{
    st_mysql *conn = mysql_init(nullptr);
    // Set before connecting, so that the session uses UTF-8 in both directions, matching toUtf8 on
    // what is sent and fromUtf8 on what is read.
    mysql_options(conn, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    const QByteArray host = s.host.toUtf8(), user = s.user.toUtf8(), pass = s.password.toUtf8();
    if (!mysql_real_connect(conn, host.constData(), user.constData(), pass.constData(), database, s.port, nullptr, 0)) {
        // The error text belongs to the handle, so it is copied before mysql_close frees it.
        const QString error = QString::fromUtf8(mysql_error(conn));
        mysql_close(conn);
        throw std::runtime_error(("Test database server not reachable: " + error).toStdString());
    }
    return conn;
}

// The result of the statement just run; none where it gives no rows. A result the server began
// and could not finish (it ran out of room for a temporary table, the connection broke) is a
// failure, never an empty answer.
MYSQL_RES *result(st_mysql *conn, const QString &sql)
{
    MYSQL_RES *r = mysql_store_result(conn);
    // mysql_store_result returns null for a plain INSERT as well as for a failure; a non-zero
    // column count or error number tells the failure apart.
    if (!r && (mysql_field_count(conn) != 0 || mysql_errno(conn) != 0)) fail(conn, sql.left(200));
    return r;
}

void exec(st_mysql *conn, const QString &sql)
{
    const QByteArray q = sql.toUtf8();
    if (mysql_real_query(conn, q.constData(), q.size()) != 0) fail(conn, sql.left(200));
    // Even an unwanted result has to be fetched and freed, or the next statement on this
    // connection fails as out of sync.
    if (MYSQL_RES *r = result(conn, sql)) mysql_free_result(r);
}

}  // namespace

std::optional<TestDbServer> TestDbServer::FromEnvironment()
{
    TestDbServer s;
    s.host = qEnvironmentVariable("NERP_TEST_DB_HOST");
    s.port = qEnvironmentVariable("NERP_TEST_DB_PORT").toUInt();
    s.user = qEnvironmentVariable("NERP_TEST_DB_USER");
    s.password = qEnvironmentVariable("NERP_TEST_DB_PASSWORD");
    // Only host and user decide whether a server is configured. An unset port reads as 0, which
    // the client library takes as its default port.
    if (s.host.isEmpty() || s.user.isEmpty()) return std::nullopt;
    return s;
}

QString TestDatabase::SchemaFolder()
{
    const QString env = qEnvironmentVariable("NERP_SCHEMA_DIR");
    return env.isEmpty() ? QStringLiteral(NERP_SOURCE_DIR "/db/schema") : env;
}

TestDatabase::TestDatabase(const TestDbServer &server) : fServer(server)
{
    // 64 random bits as 16 zero-padded hex digits, so that runs sharing a server do not collide:
    // the value 255 would give nerp_t_00000000000000ff.
    fName = QStringLiteral("nerp_t_%1").arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
    st_mysql *admin = connect(server, nullptr);
    try {
        exec(admin, QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci").arg(fName));
    } catch (...) {
        mysql_close(admin);
        throw;
    }
    mysql_close(admin);
    fConn = connect(server, fName.toUtf8().constData());
    const QDir dir(SchemaFolder());
    // Scripts run in file name order, so one that needs another's tables must sort after it.
    for (const QString &file : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        RunScript(dir.filePath(file));
}

TestDatabase::~TestDatabase()
{
    if (fConn) {
        const QByteArray q = QStringLiteral("DROP DATABASE IF EXISTS %1").arg(fName).toUtf8();
        // The result is ignored and fail() is not used, because a destructor must not throw.
        mysql_real_query(fConn, q.constData(), q.size());
        mysql_close(fConn);
    }
}

void TestDatabase::Exec(const QString &sql) { exec(fConn, sql); }

QString TestDatabase::Value(const QString &sql)
{
    const QByteArray q = sql.toUtf8();
    if (mysql_real_query(fConn, q.constData(), q.size()) != 0) fail(fConn, sql.left(200));
    MYSQL_RES *r = result(fConn, sql);
    if (!r) return QString();
    QString v;
    // A NULL column, like a missing row, comes back as an empty string; callers cannot tell the
    // two apart.
    if (MYSQL_ROW row = mysql_fetch_row(r)) v = row[0] ? QString::fromUtf8(row[0]) : QString();
    mysql_free_result(r);
    return v;
}

bool TestDatabase::KillWhenWaiting(const QString &sessionId)
{
    const QString waiting = QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = %1 "
                                           "AND STATE LIKE 'Waiting for table%'").arg(sessionId.toLongLong());
    bool seen = false;
    // 400 polls 25 ms apart make up the 10 s limit.
    for (int i = 0; i < 400 && !seen; ++i) {
        seen = Value(waiting) == QLatin1String("1");
        if (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    // Sent even when the wait was never seen, so that a thread blocked in that session is released
    // either way. Exec throws if the server no longer knows the id.
    Exec(QStringLiteral("KILL %1").arg(sessionId.toLongLong()));
    return seen;
}

// Lines gather in current until one ends with the delimiter in force. After "DELIMITER //" the
// line "RETURN 1;" does not end the statement, while "END //" does.
QStringList TestDatabase::SplitScript(const QString &text)
{
    QStringList statements;
    QString delimiter = QStringLiteral(";");
    QString current;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        // Recognised only between statements; mid(10) skips the word and the space after it.
        if (current.trimmed().isEmpty() && trimmed.startsWith(QLatin1String("DELIMITER "), Qt::CaseInsensitive)) {
            delimiter = trimmed.mid(10).trimmed();
            current.clear();
            continue;
        }
        if (current.trimmed().isEmpty() && trimmed.startsWith(QLatin1String("--"))) continue;
        current += line + QLatin1Char('\n');
        if (trimmed.endsWith(delimiter)) {
            QString s = current.trimmed();
            s.chop(delimiter.size());
            if (!s.trimmed().isEmpty()) statements << s.trimmed();
            current.clear();
        }
    }
    // A last statement without a closing delimiter still counts.
    if (!current.trimmed().isEmpty()) statements << current.trimmed();
    return statements;
}

void TestDatabase::RunScript(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error(("Cannot read " + path).toStdString());
    for (const QString &statement : SplitScript(QString::fromUtf8(f.readAll()))) Exec(statement);
}

void DbTest::SetUp()
{
    const auto server = TestDbServer::FromEnvironment();
    if (!server) {
        // FAIL returns from this function only, leaving fDb null; googletest then skips the test
        // body, so Db() is not reached.
        FAIL() << "No test database server: NERP_TEST_DB_HOST/PORT/USER/PASSWORD are not set. "
                  "Run the tests through scripts/test, which starts one.";
    }
    fDb = std::make_unique<TestDatabase>(*server);
}

DbTest::DbTest() = default;

DbTest::~DbTest() = default;

void DbTest::TearDown()
{
    // This connection goes first: it runs with auto-commit off, and a transaction left open could
    // make the DROP DATABASE wait for its locks.
    fConexao.reset();
    fDb.reset();
}

void DbTest::FillParams(TFDConnection &connection) const
{
    const TestDbServer &s = fDb->Server();
    connection.Params().Clear();
    connection.Params().Add(QStringLiteral("Database=") + fDb->Name());
    connection.Params().Add(QStringLiteral("Server=") + s.host);
    connection.Params().Add(QStringLiteral("Port=") + QString::number(s.port));
    connection.Params().Add(QStringLiteral("User_Name=") + s.user);
    connection.Params().Add(QStringLiteral("Password=") + s.password);
}

TFDConnection &DbTest::Conexao()
{
    if (!fConexao) {
        auto connection = std::make_unique<TFDConnection>();
        FillParams(*connection);
        connection->Open();
        // Stored only after Open has succeeded, so a failed attempt leaves fConexao null and the
        // next call starts over.
        fConexao = std::move(connection);
    }
    return *fConexao;
}
