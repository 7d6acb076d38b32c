#pragma once

#include <QtGlobal>

// Gives the memory the process no longer uses back to the system (the Linux counterpart of
// trimming the working set). Never fails.
void TrimProcessMemory();

// The memory the system can still give the processes without swapping (the kernel's
// MemAvailable), in bytes; 0 when it cannot be told.
qint64 AvailableMemoryBytes();
