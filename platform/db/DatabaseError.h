#pragma once

#include "platform/values/Exception.h"

// Misuse of a data set or connection (unknown field, not in edit mode, no key to update by).
class EDatabaseError : public Exception {
public:
    using Exception::Exception;
};

// An error reported by the server or the client library. The message is the server's own text
// ("Duplicate entry '5' for key 'PRIMARY'", "Can't connect to server on ..."), which callers test.
class EFDDBEngineException : public EDatabaseError {
public:
    EFDDBEngineException(QString message, unsigned errorCode, bool connectionLost = false, bool outcomeUnknown = false)
        : EDatabaseError(std::move(message)), fErrorCode(errorCode), fConnectionLost(connectionLost),
          fOutcomeUnknown(outcomeUnknown) {}
    // The server's or client library's error number (1062 duplicate key, 2013 lost connection...).
    unsigned ErrorCode() const { return fErrorCode; }
    bool ConnectionLost() const { return fConnectionLost; }
    // A COMMIT whose answer was lost: the unit may or may not have been committed.
    bool OutcomeUnknown() const { return fOutcomeUnknown; }

private:
    unsigned fErrorCode;
    bool fConnectionLost;
    bool fOutcomeUnknown;
};

// The silent exception: an event handler throws it to abandon the operation (a post, a delete)
// without a message; callers that show errors let it pass unshown.
class EAbort : public Exception {
public:
    EAbort() : Exception(QStringLiteral("Operation aborted")) {}
};

[[noreturn]] inline void Abort() { throw EAbort(); }

// The same failure with a text put before its message. A database error stays one, with its code
// and what the connection knows of it, so that it still reads as one where it is reported; the
// silent exception passes unchanged; any other becomes an Exception with the longer text.
[[noreturn]] void RethrowWithPrefix(const QString &prefix, const std::exception &e);
