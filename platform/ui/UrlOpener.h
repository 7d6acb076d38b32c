#pragma once

#include <QUrl>
#include <functional>

// Opening a link in the person's browser (the support chat, WhatsApp messages) goes through
// here, so that tests read the link instead of a browser opening.
namespace UrlOpener {
// Calls the hook when one is set; otherwise hands the link to the desktop. False when it could
// not be opened.
bool Open(const QUrl &url);
// An empty function restores the desktop.
void SetHook(std::function<bool(const QUrl &)> hook);
}
