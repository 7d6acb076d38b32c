#pragma once

#include <QList>
#include <QString>
#include <utility>

// INI profile routines with the semantics the settings file was designed for: section and key
// names match without regard to case, the first of two equal sections wins, blanks around a
// value are dropped and one pair of enclosing quotes is removed. Each call opens, reads (and
// writes) and closes the file: nothing is held open between calls, so another program may edit
// the file in between. The file is in Windows-1252, the code page of the Windows programs sharing
// it; a line another program wrote in UTF-8 is read in UTF-8 (each line is read in its own code).
// A write keeps the file's line ends (CR LF in a new file) and the bytes of every line but the one
// it writes.
namespace IniFile {

// The key's value, or `fallback` when the file, the section or the key is missing.
// Never creates the file.
QString ReadString(const QString &file, const QString &section, const QString &key, const QString &fallback);

// Whether the key's line ends with a line end (true when the key is missing). Every line the
// programs write ends with one: a last line without it is where a file cut short while being
// written stops, and its value may be cut too.
bool LineComplete(const QString &file, const QString &section, const QString &key);

// Writes key=value into the section, replacing the key's line or adding it at the end of the
// section (the section is added at the end of the file when missing); the new line is in
// Windows-1252. A new file is created readable and writable by its owner only; an existing file
// keeps its permissions. The write holds the lock of the file's lock file (its name and ".lock")
// from reading the file to replacing it in one step, so two writers never lose each other's keys
// and a failure leaves the old contents. Throws Exception, and writes nothing, when a name or the
// value holds a line break or a character the file cannot give back as it is (naming the setting),
// when another writer holds the lock for more than 5 seconds, and when the file cannot be read
// or written.
void WriteString(const QString &file, const QString &section, const QString &key, const QString &value);
// The same for several keys of one section, in one write under one lock: all of them or none.
void WriteStrings(const QString &file, const QString &section, const QList<std::pair<QString, QString>> &entries);

}  // namespace IniFile
