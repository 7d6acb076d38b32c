#pragma once

#include "users/DataConnector.h"

class TFDConnection;

// The data connector over the data module's connection (auto-commit off).
class TUAFireDACConn : public TUADataConnector {
public:
    explicit TUAFireDACConn(QObject *owner = nullptr) : TUADataConnector(owner) {}

    TFDConnection *Connection() const { return fConnection; }
    // Not owned: whoever destroys the connection sets none here first. ownerName names the
    // component that owns the connection ("DM1", the data module).
    void SetConnection(TFDConnection *connection, const QString &ownerName = QString());

    bool UAExecSQL(const QString &sql) override;
    bool UAExecSQLUnit(const QStringList &statements) override;
    bool UAFindTable(const QString &tableName) override;
    bool UAFindDataConnection() override;
    // The connection's name, prefixed with its owner's name and "." when the connector has
    // another owner ("DM1.FDConnection"); empty without a connection.
    QString GetDBObjectName() override;
    QString GetTransObjectName() override { return QString(); }
    std::unique_ptr<TDataSet> UAGetSQLDataset(const QString &sql) override;

private:
    TFDConnection *fConnection = nullptr;
    QString fConnectionOwnerName;

    void ReportError(const QString &method, const QString &error);
};
