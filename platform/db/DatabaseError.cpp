/*
 * Raises a caught exception again under a longer message, testing the most derived classes first
 * because the cast to Exception would match them too.
 */
#include "platform/db/DatabaseError.h"

void RethrowWithPrefix(const QString &prefix, const std::exception &e)
{
    if (dynamic_cast<const EAbort *>(&e)) throw EAbort();
    if (const auto *banco = dynamic_cast<const EFDDBEngineException *>(&e))
        throw EFDDBEngineException(prefix + banco->Message(), banco->ErrorCode(), banco->ConnectionLost(), banco->OutcomeUnknown());
    const auto *nossa = dynamic_cast<const Exception *>(&e);
    throw Exception(prefix + (nossa ? nossa->Message() : QString::fromUtf8(e.what())));
}
