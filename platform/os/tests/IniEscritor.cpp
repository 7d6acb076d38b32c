// Stands in for another program writing the settings file at the same time as the tests: writes
// the keys <prefix>0 to <prefix><count - 1> of the section "Chaves", one write a key, each with
// the value "ação <key>", and says on standard output, a line a key, "ok <key>" or
// "falha <key>: <reason>".
#include "platform/os/IniFile.h"

#include "platform/values/Exception.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 4) return 2;
    const QString file = QString::fromLocal8Bit(argv[1]), prefix = QString::fromLocal8Bit(argv[2]);
    const int count = std::atoi(argv[3]);
    for (int i = 0; i < count; ++i) {
        const QString key = prefix + QString::number(i);
        try {
            IniFile::WriteString(file, QStringLiteral("Chaves"), key, QStringLiteral("ação ") + key);
            std::printf("ok %s\n", qPrintable(key));
        } catch (const Exception &e) {
            std::printf("falha %s: %s\n", qPrintable(key), e.what());
        }
    }
    return 0;
}
