#pragma once

#include <QDir>
#include <QFile>
#include <QString>

// Everything the daily error logs under home/Log hold, for tests that check what was logged.
inline QString LerLogDeErros(const QString &home)
{
    const QDir dir(home + QStringLiteral("/Log"));
    QString all;
    for (const QString &file : dir.entryList(QDir::Files)) {
        QFile f(dir.filePath(file));
        if (f.open(QIODevice::ReadOnly)) all += QString::fromLatin1(f.readAll());
    }
    return all;
}
