#pragma once

#include <QString>

// The MD5 digest (RFC 1321) of the file's bytes as 32 hexadecimal digits in capitals. A file
// that cannot be read throws Exception.
QString MD5Arquivo(const QString &Arquivo);
