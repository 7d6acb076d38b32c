#pragma once

#include <functional>

// Ending the program (after the last failed login, a refused update lock, a failed connection)
// goes through here, so that tests observe it instead of the process ending.
namespace ProgramExit {
// Calls the hook when one is set; otherwise ends the process with the code.
void Terminate(int code);
void SetHook(std::function<void(int)> hook);
}
