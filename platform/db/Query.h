#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Param.h"
#include "platform/db/SqlStrings.h"

#include <memory>
#include <optional>

class TFDConnection;
class TDbStatement;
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
    // The table Post and Delete write to (see above); empty when there is none.
    QString UpdateTable() const;

    TFetchOptions FetchOptions;
    TUpdateOptions UpdateOptions;

protected:
    void DoOpen() override;
    void DoClose() override;
    bool FetchRows(int count) override;
    bool MoreRows() const override { return fStatement != nullptr; }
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
    std::optional<std::pair<QString, unsigned>> fFetchError;  // a read of the rest that failed
    qint64 fRowsAffected = 0;
    qint64 fInsertId = 0;
};
