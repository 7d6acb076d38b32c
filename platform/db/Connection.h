#pragma once

#include "platform/values/Variant.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct st_mysql;
class TDbStatement;
struct TDbBind;
class EFDDBEngineException;
class TFDQuery;

// Connection parameters as "Name=Value" entries, names without regard to case: "Database",
// "Server", "Port", "User_Name", "Password", "CharacterSet" (only utf8mb4, which is also the
// value when it is absent: any other is refused at Open) and "LoginTimeout" (seconds).
class TFDConnectionDefParams {
public:
    void Clear() { fItems.clear(); }
    // "Name=Value"; a later entry of the same name replaces the earlier one.
    void Add(const QString &nameValue);
    QString Value(const QString &name) const;
    void SetValue(const QString &name, const QString &value);
    QStringList Names() const;

private:
    QList<QPair<QString, QString>> fItems;
};

// The connection to the MariaDB/MySQL server.
//
// Every connect applies the session the system's SQL is written for: utf8mb4, auto-commit off,
// READ COMMITTED and a fixed sql_mode without ANSI_QUOTES, NO_BACKSLASH_ESCAPES and
// ONLY_FULL_GROUP_BY; AfterConnect runs after it.
//
// Units of work: with auto-commit off every write waits for Commit or Rollback. A unit of work is
// open (InTransaction) from StartTransaction, or from the first statement that may change data,
// until Commit or Rollback. When the server connection is lost:
// - between units of work, the next statement reconnects (session and AfterConnect again) and
//   runs; the client library's own reconnection is never used;
// - inside a unit of work, the statement fails with the server's text, OnLost runs, and every
//   later statement fails until the owner ends the unit: Rollback, or Commit, which refuses
//   ("nada foi gravado"). Nothing of that unit is committed. AfterConnect of a new connection
//   made meanwhile (the operator's Retry in OnLost) still runs its own statements.
// The same holds when the server itself ends the unit: a deadlock, or any other error after which
// it holds no transaction for the session any more. The failing statement gives the server's
// text; every later one, and Commit, refuse until the owner rolls back.
// A COMMIT whose answer is lost fails with OutcomeUnknown set ("o resultado é desconhecido"):
// the server may have committed, so a caller looks before writing the same work again.
//
// One statement at a time uses the connection: before another runs, a query still reading its
// result reads the rest of it into its data set.
class TFDConnection {
public:
    using TNotifyEvent = std::function<void(TFDConnection &)>;

    TFDConnection();
    ~TFDConnection();
    TFDConnection(const TFDConnection &) = delete;
    TFDConnection &operator=(const TFDConnection &) = delete;

    const QString &Name() const { return fName; }
    void SetName(const QString &name) { fName = name; }
    TFDConnectionDefParams &Params() { return fParams; }

    // Connects (nothing when connected); throws EFDDBEngineException with the client's text
    // ("Can't connect to server on ...", "Access denied ...").
    void Open();
    // Closes the connection's queries, rolls back an open unit of work and disconnects.
    void Close();
    // Safe to ask from another thread.
    bool Connected() const { return fConnected.load(); }
    // The server's version text ("10.11.6-MariaDB-0+deb12u1"); empty when not connected.
    QString ServerVersion() const;

    // Opens a unit of work. The server's transaction already runs (auto-commit is off), so this
    // sends nothing that could commit earlier writes; outside a unit it checks that the session
    // is alive (reconnecting when it is not) and marks the unit as open.
    void StartTransaction();
    void Commit();
    // Never fails for a lost connection (the server has dropped the work already).
    void Rollback();
    bool InTransaction() const { return fExplicit || fPendingWrites || fUnitLost || fUnitEnded.has_value(); }

    // Runs a statement; the rows affected. The text goes as it is: values belong in parameters.
    qint64 ExecSQL(const QString &sql);
    // With ":name" parameters, given in order of first appearance.
    qint64 ExecSQL(const QString &sql, const QList<Variant> &params);
    // The first column of the first row, NULL when there is none.
    Variant ExecSQLScalar(const QString &sql, const QList<Variant> &params = {});
    // The tables (not views) of the current database.
    QStringList GetTableNames();
    // The AUTO_INCREMENT value of the last insert that made one.
    qint64 LastInsertId() const { return fLastInsertId; }

    TNotifyEvent AfterConnect;
    // The connection was lost and could not be restored silently (see above).
    TNotifyEvent OnLost;

private:
    friend class TFDQuery;
    // Runs one statement, reconnecting between units of work; with an owner, a result that is
    // not read to its end yet belongs to that query until it is.
    std::unique_ptr<TDbStatement> Run(const QString &sql, const std::vector<TDbBind> *binds, TFDQuery *owner = nullptr);
    std::unique_ptr<TDbStatement> RunParams(const QString &sql, const QList<Variant> &params);
    void CheckUnit() const;
    void Ready();
    void Usable();
    bool ServerHoldsTransaction() const;
    void NoteStatementError(const EFDDBEngineException &e, bool serverTransaction);
    void DrainStream();
    void Connect();
    void RunAfterConnect();
    void Reconnect();
    void Lost();
    void LostInUnit();
    void ReleaseStream(TFDQuery *query);
    // Asks the server to stop the statement whose result query still streams; false when it is
    // not that query's, or the side session cannot be had.
    bool StopStream(TFDQuery *query);
    st_mysql *SideConnect() const;
    void NoteFetchError(unsigned code);
    void Register(TFDQuery *query);
    void Unregister(TFDQuery *query);
    void EndUnit();
    void Marcar();
    bool UnidadeViva();
    void ConferirUnidadeGravada();

    QString fName;
    TFDConnectionDefParams fParams;
    st_mysql *fHandle = nullptr;
    st_mysql *fSideHandle = nullptr;  // the session that stops a streaming result (StopStream)
    std::atomic<bool> fConnected{false};
    bool fLost = false;         // lost between units of work: the next statement reconnects
    bool fUnitLost = false;     // lost inside a unit of work that its owner has not ended yet
    struct TEndedUnit {
        QString text;
        unsigned code;
    };
    std::optional<TEndedUnit> fUnitEnded;  // the server ended the unit: its error, until the owner does
    bool fExplicit = false;
    bool fPendingWrites = false;
    bool fReconnecting = false;
    bool fInAfterConnect = false;
    bool fGalera = false;    // the server is a node of a Galera cluster (see Marcar)
    bool fMarcada = false;   // the unit's row is written (Marcar)
    qint64 fChaveDaUnidade = 0;  // the key of the unit's row (Marcar)
    qint64 fLastInsertId = 0;
    TFDQuery *fStream = nullptr;
    std::vector<TFDQuery *> fQueries;
};

// Ends a unit of work on every path: leaving the scope without Commit rolls back.
class TFDTransactionGuard {
public:
    explicit TFDTransactionGuard(TFDConnection &connection) : fConnection(connection) { fConnection.StartTransaction(); }
    ~TFDTransactionGuard();
    TFDTransactionGuard(const TFDTransactionGuard &) = delete;
    TFDTransactionGuard &operator=(const TFDTransactionGuard &) = delete;
    void Commit();

private:
    TFDConnection &fConnection;
    bool fDone = false;
};
