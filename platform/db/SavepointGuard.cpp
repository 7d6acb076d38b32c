/*
 * Ties a savepoint to a scope: the constructor sets it, and the destructor rolls back to it unless
 * Release or Rollback was called first.
 */
#include "platform/db/SavepointGuard.h"

#include "platform/db/Connection.h"
#include "platform/values/Exception.h"

#include <atomic>

namespace {

QString NextName()
{
    // Shared by all guards of the process and atomic, so guards on different threads also get
    // different names.
    static std::atomic<quint64> counter{0};
    return QStringLiteral("nerp_sp_%1").arg(++counter);
}

}  // namespace

TFDSavepointGuard::TFDSavepointGuard(TFDConnection &connection) : fConnection(connection), fName(NextName())
{
    fConnection.ExecSQL(QStringLiteral("SAVEPOINT ") + fName);
}

TFDSavepointGuard::~TFDSavepointGuard()
{
    if (fDone) return;
    try {
        fConnection.ExecSQL(QStringLiteral("ROLLBACK TO SAVEPOINT ") + fName);
    } catch (const Exception &) {
        // Already leaving through another error; a unit the server ended has no savepoint left.
    }
}

void TFDSavepointGuard::Release()
{
    // Set before the statement, so that if it throws, the destructor does not send a rollback of
    // its own.
    fDone = true;
    fConnection.ExecSQL(QStringLiteral("RELEASE SAVEPOINT ") + fName);
}

void TFDSavepointGuard::Rollback()
{
    fDone = true;
    fConnection.ExecSQL(QStringLiteral("ROLLBACK TO SAVEPOINT ") + fName);
}
