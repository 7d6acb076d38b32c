#pragma once

#include <QDateTime>
#include <QString>
#include <ostream>

// Readable failure messages for texts (GoogleTest finds this through the argument's namespace).
inline void PrintTo(const QString &texto, std::ostream *os) { *os << '"' << texto.toStdString() << '"'; }
inline void PrintTo(const QDateTime &momento, std::ostream *os) { *os << momento.toString(Qt::ISODate).toStdString(); }
