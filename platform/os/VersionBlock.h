#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// Linux executables carry no version resource, so the build embeds a version block in each of
// ours (see nerp_embed_version_block in this folder's CMakeLists.txt): the marker below, then
// pairs of UTF-8 key and value each ended by a NUL, then an empty key. The reader scans the
// file's bytes for it.

// The marker that opens the block. Built at run time, so that the reader's own code, which
// lives in the same executables, does not hold a second copy to be found first.
QByteArray VersionBlockMarker();

// The keys and values of the first well-formed block in the file; empty when the file cannot be
// read or holds none.
QMap<QString, QString> ReadVersionBlock(const QString &fileName);
