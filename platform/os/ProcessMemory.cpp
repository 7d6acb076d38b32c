#include "platform/os/ProcessMemory.h"

#include <malloc.h>

void TrimProcessMemory()
{
    malloc_trim(0);
}
