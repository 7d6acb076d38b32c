#pragma once

#include <QByteArray>
#include <QString>

// The workstation's 8-bit code page (Windows-1252, the ANSI code page of Brazilian Windows),
// which the scrambler of the user tables works in. Characters the code page cannot hold become
// its substitute character "?" on the way in.
QByteArray ToAnsi(const QString &text);
QString FromAnsi(const QByteArray &bytes);
