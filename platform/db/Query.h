#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Param.h"
#include "platform/db/SqlStrings.h"

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

class TFDConnection;
class TDbStatement;
class TBackgroundFetch;
struct TDbBind;

// A statement on a connection and, for a SELECT, the data set of its result.
//
// The result streams: Open reads the first block of FetchOptions.RowsetSize rows (200) and the
// rest stays on the connection until the cursor moves past the rows held, Last/FetchAll or
// another statement on the connection asks for them. RecordCount counts the rows fetched.
// Closing the query (Close, a change of SQL, a new Open, the destructor) never reads the rest of a
// result still streaming: the server is told to stop sending it (KILL QUERY from a side session
// with the connection's parameters) and what it sent already is dropped. The connection stays as
// it was, its unit of work included. Where the side session cannot be had, the rest is read.
//
// Post and Delete write to the base table: UpdateOptions.UpdateTableName, or the first table
// after FROM; the key is UpdateOptions.KeyFields ("idA;idB"), or the table's primary key.
// Only columns of that table are written; an INSERT names the fields that were set or are not
// NULL, an UPDATE the fields that changed, and each must touch exactly one row. Nothing is
// committed here: the owner of the unit of work commits the connection.
//
//     TFDQuery q(&conexao);
//     q.SQL.Add("SELECT * FROM itens_vendas");
//     q.SQL.Add("WHERE idVenda = :idVenda");
//     q.ParamByName("idVenda").AsInt64 = idVenda;
//     q.Open();
//     for (; !q.Eof(); q.Next()) total += q.FieldByName("valTotal").AsCurrency();
class TFDQuery : public TDataSet {
public:
    struct TFetchOptions {
        int RowsetSize = 200;
    };
    struct TUpdateOptions {
        QString UpdateTableName;
        QString KeyFields;
        bool ReadOnly = false;
    };

    explicit TFDQuery(TFDConnection *connection = nullptr);
    ~TFDQuery() override;

    TFDConnection *Connection() const { return fConnection; }
    void SetConnection(TFDConnection *connection);

    // Changing it closes the query; parameters of the same name keep their values.
    TSQLStrings SQL;
    TFDParams &Params();
    TFDParam &ParamByName(const QString &name) { return Params().ParamByName(name); }
    TFDParam *FindParam(const QString &name) { return Params().FindParam(name); }

    // Runs a statement that returns no rows (a result, if any, is dropped).
    void ExecSQL();
    // Array DML: runs the statement ATimes times, the k-th time with each parameter's ValueAt(k),
    // in one round trip. The server runs the executions as one statement: when one fails,
    // nothing of them is left. RowsAffected counts the rows of all of them. A statement that calls
    // a stored function which writes (getId) must not run this way: MariaDB then keeps one row.
    void Execute(int ATimes);
    // Rows touched by the last ExecSQL, Post or Delete.
    qint64 RowsAffected() const { return fRowsAffected; }

    void Refresh() override;

    // Reads the rest of a result still streaming on a thread of its own, so that the thread the
    // query is used on (a window's, whose event loop runs) goes on meanwhile. The rows come into
    // the data set on that thread, a few blocks at each turn of its event loop, until Enough
    // answers true for a row just read (the values of its data fields, in field order; asked on
    // the reading thread) or the result ends; then Done runs there, with the error that ended the
    // read, if any. After the row Enough took, the result goes on streaming as before. One read at
    // a time. While it reads nothing else reads the result: CanFetchMore answers false, and what
    // needs more rows at once (a move past the rows held, Last, FetchAll, another statement on the
    // connection) waits for the read to end first. Closing the query, or a new read asked before
    // Done ran, stops it (on the server) and its Done does not run then. Done runs at once when
    // nothing streams.
    void FetchInBackground(std::function<bool(const TRow &Row)> Enough, std::function<void(std::exception_ptr Error)> Done);
    // That read still runs.
    bool FetchingInBackground() const;

    // The table Post and Delete write to (see above); empty when there is none.
    QString UpdateTable() const;

    TFetchOptions FetchOptions;
    TUpdateOptions UpdateOptions;
    // The most rows a read holds as they come before they are packed into the data set's rows, so
    // that reading a long result to its end never holds it unpacked.
    static constexpr int kUnpackedRows = 1000;

protected:
    void DoOpen() override;
    void DoClose() override;
    bool FetchRows(int count) override;
    // What FetchRows reads, handed to the caller instead of held: up to count rows more (at least
    // a block), none once the result has ended. A read that fails leaves the rows read before it.
    bool ReadRows(int count, std::vector<TRow> &rows);
    bool MoreRows() const override { return fStatement != nullptr && !FetchingInBackground(); }
    void DoPost(const TRow *old, TRow &record, const std::vector<bool> &assigned) override;
    void DoDelete(const TRow &record) override;

private:
    friend class TFDConnection;
    TFDConnection &CheckConnection() const;
    const TParsedSQL &Parsed();
    // Each marker's parameter, which must have a value; with times (array DML) its first times
    // values instead of its one value.
    std::vector<TDbBind> Binds(int times = 0);
    void ReadRest();
    // The read on its thread: the blocks it has read into the data set (within Budget when given);
    // true once its thread has ended and every block is in.
    bool TakeBackgroundRows(std::optional<std::chrono::milliseconds> Budget);
    // A turn of the event loop during that read.
    void BackgroundTick();
    // Waits for that read's thread, takes its rows and ends the statement where the read did;
    // Done is left to the next turn.
    void SettleBackground();
    void EndBackgroundRead();
    // Stops the rest on the server (and a read on its thread), dropping what it sent.
    void AbandonStream();
    void StreamLost(const QString &message, unsigned code);
    void DropStatement();
    bool ReadBlock(int count, std::vector<TRow> &rows);
    std::vector<TField *> UpdatableFields(const QString &table) const;
    std::vector<TField *> KeyFieldList(const QString &table) const;
    void Write(const QString &sql, const std::vector<TDbBind> &binds);

    TFDConnection *fConnection = nullptr;
    TFDParams fParams;
    std::optional<TParsedSQL> fParsed;
    std::unique_ptr<TDbStatement> fStatement;
    std::unique_ptr<TBackgroundFetch> fBackground;
    std::optional<std::pair<QString, unsigned>> fFetchError;  // a read of the rest that failed
    qint64 fRowsAffected = 0;
    qint64 fInsertId = 0;
};
