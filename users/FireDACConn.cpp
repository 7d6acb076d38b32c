#include "users/FireDACConn.h"

#include "foundation/LogErro.h"
#include "foundation/MotivoFalha.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/values/Exception.h"

#include <QDebug>

void TUAFireDACConn::SetConnection(TFDConnection *connection, const QString &ownerName)
{
    fConnection = connection;
    fConnectionOwnerName = ownerName;
}

// A failed statement of the component is never silent: it reaches the error log with the
// server's text (never the statement, which may hold a user's data) and the caller gets false.
void TUAFireDACConn::ReportError(const QString &method, const QString &error)
{
    const QString text = QStringLiteral("TUAFireDACConn.") + method + QStringLiteral(": ") + error;
    try {
        GravarLogErro(text, false);
    } catch (const Exception &e) {
        qWarning().noquote() << text << "|" << MotivoDaFalha(e);
    }
}

bool TUAFireDACConn::UAExecSQL(const QString &sql)
{
    fLastError.clear();
    if (!fConnection) {
        fLastError = QStringLiteral("Conexão não definida");
        ReportError(QStringLiteral("UAExecSQL"), fLastError);
        return false;
    }
    try {
        fConnection->ExecSQL(sql);
    } catch (const Exception &e) {
        fLastError = MotivoDaFalha(e);
    }
    // Committed whether the statement ran or not: the component's rows stand on their own, and
    // whatever else the connection held pending is committed with them.
    try {
        fConnection->Commit();
    } catch (const Exception &e) {
        if (fLastError.isEmpty()) fLastError = MotivoDaFalha(e);
    }
    if (fLastError.isEmpty()) return true;
    ReportError(QStringLiteral("UAExecSQL"), fLastError);
    return false;
}

bool TUAFireDACConn::UAExecSQLUnit(const QStringList &statements)
{
    fLastError.clear();
    if (!fConnection) {
        fLastError = QStringLiteral("Conexão não definida");
        ReportError(QStringLiteral("UAExecSQLUnit"), fLastError);
        return false;
    }
    try {
        TFDTransactionGuard unit(*fConnection);
        for (const QString &sql : statements) fConnection->ExecSQL(sql);
        unit.Commit();
        return true;
    } catch (const Exception &e) {
        // The guard has rolled the unit back, also after a commit that failed.
        fLastError = MotivoDaFalha(e);
    }
    ReportError(QStringLiteral("UAExecSQLUnit"), fLastError);
    return false;
}

bool TUAFireDACConn::UAFindTable(const QString &tableName)
{
    if (!fConnection) return false;
    try {
        const QString wanted = tableName.toUpper();
        for (const QString &name : fConnection->GetTableNames())
            if (name.toUpper() == wanted) return true;
    } catch (const Exception &e) {
        ReportError(QStringLiteral("UAFindTable"), MotivoDaFalha(e));
    }
    return false;
}

bool TUAFireDACConn::UAFindDataConnection() { return fConnection && fConnection->Connected(); }

QString TUAFireDACConn::GetDBObjectName()
{
    if (!fConnection) return QString();
    const QString ownName = parent() ? parent()->objectName() : QString();
    if (fConnectionOwnerName.isEmpty() || fConnectionOwnerName == ownName) return fConnection->Name();
    return fConnectionOwnerName + QLatin1Char('.') + fConnection->Name();
}

std::unique_ptr<TDataSet> TUAFireDACConn::UAGetSQLDataset(const QString &sql)
{
    auto query = std::make_unique<TFDQuery>(fConnection);
    query->SQL.SetText(sql);
    query->Open();
    return query;
}
