/*
 * Sends links to a replaceable hook or to the desktop.
 */
#include "platform/ui/UrlOpener.h"

#include <QDesktopServices>

namespace {
// A function-local static, constructed at its first use; empty until SetHook.
std::function<bool(const QUrl &)> &hook()
{
    static std::function<bool(const QUrl &)> h;
    return h;
}
}  // namespace

bool UrlOpener::Open(const QUrl &url) { return hook() ? hook()(url) : QDesktopServices::openUrl(url); }

void UrlOpener::SetHook(std::function<bool(const QUrl &)> h) { hook() = std::move(h); }
