/*
 * Has the C library release free heap memory and reads the kernel's estimate from /proc/meminfo.
 */
#include "platform/os/ProcessMemory.h"

#include <QByteArray>
#include <QFile>

#include <malloc.h>

void TrimProcessMemory()
{
    malloc_trim(0);
}

qint64 AvailableMemoryBytes()
{
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (!meminfo.open(QIODevice::ReadOnly)) return 0;
    // "MemAvailable:   22851234 kB"
    for (QByteArray line = meminfo.readLine(); !line.isEmpty(); line = meminfo.readLine()) {
        if (!line.startsWith("MemAvailable:")) continue;
        // simplified() collapses the run of blanks, so part 1 is the number and not an empty text.
        const QList<QByteArray> parts = line.simplified().split(' ');
        bool ok = false;
        const qint64 kb = parts.value(1).toLongLong(&ok);
        // 22851234 kB gives 23399663616 bytes.
        return ok && kb > 0 ? kb * 1024 : 0;
    }
    return 0;
}
