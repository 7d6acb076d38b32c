#pragma once

// Inside platform/db only: one statement executed on a client-library handle, text or prepared,
// with its result read row by row straight off the connection (nothing buffered).

#include "platform/db/DataSet.h"

#include <memory>
#include <vector>

struct st_mysql;

struct TDbColumn {
    QString name, originColumn, originTable;
    TFieldDataType type = ftUnknown;
    int size = 0;
    int precision = 0;
    bool primaryKey = false;
    bool autoIncrement = false;
    bool required = false;  // NOT NULL, no default, not AUTO_INCREMENT
    bool bits = false;      // BIT: bytes of a big-endian number
};

struct TDbBind {
    TDbBind() = default;
    TDbBind(TFieldDataType t, Variant v) : type(t), value(std::move(v)) {}
    TFieldDataType type = ftUnknown;
    Variant value;
    // Array DML: one value per execution, the same count in every bind of a statement; empty for
    // a single execution with value.
    std::vector<Variant> values;
};

class TDbStatement {
public:
    // With binds the statement is prepared and the values bound; without, it is sent as text.
    // Binds with arrays of values run the statement once per row of values in one round trip
    // (the server runs them as one statement: a row that fails leaves none of them).
    // Throws EFDDBEngineException with the server's text.
    static std::unique_ptr<TDbStatement> Execute(st_mysql *handle, const QString &sql, const std::vector<TDbBind> *binds);
    virtual ~TDbStatement() = default;

    bool HasResult() const { return !fColumns.empty(); }
    const std::vector<TDbColumn> &Columns() const { return fColumns; }
    // The next row into row (values by column); false at the end, when the handle is free again.
    virtual bool Fetch(TDataSet::TRow &row) = 0;
    // Drops what is left of the result (the client library reads it off the connection).
    virtual void Discard() = 0;
    bool Finished() const { return fFinished; }
    qint64 AffectedRows() const { return fAffectedRows; }
    qint64 InsertId() const { return fInsertId; }

protected:
    std::vector<TDbColumn> fColumns;
    bool fFinished = false;
    qint64 fAffectedRows = 0;
    qint64 fInsertId = 0;
};

// Connection-level failures: the statement did not reach the server or its answer was lost.
bool IsConnectionLostError(unsigned code);
