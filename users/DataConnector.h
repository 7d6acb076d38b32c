#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class TDataSet;

// The one road of the user component and its screens to the database. Statements the component
// only runs (table creation, session rows, log lines, user and rights rows) go through UAExecSQL,
// which commits the shared connection after each of them: those rows are never part of a larger
// unit of work. Reads go through UAGetSQLDataset, whose errors reach the caller.
class TUADataConnector : public QObject {
public:
    explicit TUADataConnector(QObject *owner = nullptr) : QObject(owner) {}

    // Runs the statement and commits. False when the statement (or the commit) failed; the error
    // text is then logged and kept in LastError. It never throws.
    virtual bool UAExecSQL(const QString &sql) = 0;
    // Runs the statements as one unit of work: every one of them committed, or, at the first that
    // fails, none (rolled back). False when nothing was stored; the error is then logged and kept
    // in LastError. It never throws.
    virtual bool UAExecSQLUnit(const QStringList &statements) = 0;
    // Whether the database holds the table, its name compared without regard to letter case.
    // Any error gives false.
    virtual bool UAFindTable(const QString &tableName) = 0;
    // Whether the connection is set and open; safe to ask from another thread.
    virtual bool UAFindDataConnection() = 0;
    virtual QString GetDBObjectName() = 0;
    virtual QString GetTransObjectName() = 0;
    // A new, open data set of the statement's rows, owned by the caller; throws on error.
    virtual std::unique_ptr<TDataSet> UAGetSQLDataset(const QString &sql) = 0;

    // The error text of the last statement UAExecSQL could not run; empty after a success.
    const QString &LastError() const { return fLastError; }

protected:
    QString fLastError;
};
