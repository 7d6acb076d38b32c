#pragma once

// Gives the memory the process no longer uses back to the system (the Linux counterpart of
// trimming the working set). Never fails.
void TrimProcessMemory();
