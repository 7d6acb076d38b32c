/*
 * Trims memory, then runs pending event handlers before the caller resumes.
 */
#include "foundation/Memoria.h"

#include "platform/os/ProcessMemory.h"

#include <QCoreApplication>

void LiberarMemoria()
{
    TrimProcessMemory();
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}
