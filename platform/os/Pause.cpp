/*
 * Sends each pause to one process-wide hook, or sleeps the calling thread.
 */
#include "platform/os/Pause.h"

#include <QThread>

namespace {
std::function<void(int)> &pauseHook()
{
    static std::function<void(int)> h;
    return h;
}
}

void Pause::Sleep(int milliseconds)
{
    // The hook gets zero and negative times too; the real sleep skips them.
    if (pauseHook()) pauseHook()(milliseconds);
    else if (milliseconds > 0) QThread::msleep(milliseconds);
}

void Pause::SetHook(std::function<void(int)> h) { pauseHook() = std::move(h); }
