#pragma once

#include <QString>
#include <functional>

// Runs a handler of one of the component's windows: an error it throws (a listing the database
// refused, say) is shown to the operator as "where: " and its text; nothing of it reaches the
// event loop. True when the handler ran to its end.
bool Guard(const QString &where, const std::function<void()> &handler);
