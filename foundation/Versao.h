#pragma once

#include <QString>

// The version information of a file: the version block our build embeds in each executable
// (platform/os/VersionBlock.h). Pass ExecutablePath() for the running program's own.

// The value of the key ("FileVersion", "COD"); empty when the file has no block, lacks the key
// or cannot be read. Never fails.
QString GetInfoVersao(const QString &Chave, const QString &Arquivo);
// The file's version, four dotted numbers such as "3.10.10.927".
QString GetVersaoArquivo(const QString &Arquivo);
// The system's module code ("NERP"), which names the local settings file and keys its cipher.
QString GetCodigoSistema(const QString &Arquivo);

// Compares dotted versions part by part, up to four parts (any further part is ignored): 0 when
// equal, 1 when VersaoA is newer, 2 when it is older. At the first position where the part texts
// differ, both are read as integers: a part that is not one (also a missing part against a
// present one) throws EConvertError. Parts differing only in leading zeros ("01" and "1") give 2.
int CompararVersao(const QString &VersaoA, const QString &VersaoB);
