#pragma once

#include <functional>

// Every retry pause of the system (duplicate keys, printer pauses) sleeps here, so that tests
// can make them instant and count them.
namespace Pause {
void Sleep(int milliseconds);
// Replaces the sleep; an empty function restores the real one.
void SetHook(std::function<void(int)> hook);
}
