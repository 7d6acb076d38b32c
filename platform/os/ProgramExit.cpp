/*
 * Ends the process through one replaceable process-wide hook.
 */
#include "platform/os/ProgramExit.h"

#include <QCoreApplication>
#include <cstdlib>

namespace {
std::function<void(int)> &exitHook()
{
    static std::function<void(int)> h;
    return h;
}
}

void ProgramExit::Terminate(int code)
{
    if (exitHook()) {
        exitHook()(code);
        // With a hook set, the caller's code after Terminate() still runs.
        return;
    }
    // This only tells the event loops to stop and returns; std::exit ends the process.
    if (QCoreApplication::instance()) QCoreApplication::exit(code);
    std::exit(code);
}

void ProgramExit::SetHook(std::function<void(int)> h) { exitHook() = std::move(h); }
