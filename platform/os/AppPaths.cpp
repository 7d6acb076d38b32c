/*
 * Finds the station's folder anew on each call and puts it before relative names.
 */
#include "platform/os/AppPaths.h"

#include <QDir>
#include <QFileInfo>

QString ExecutablePath()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString AppFolder()
{
    QString folder = qEnvironmentVariable("NERP_HOME");
    if (folder.isEmpty()) folder = QFileInfo(ExecutablePath()).absolutePath();
    folder = QDir::cleanPath(QDir(folder).absolutePath());
    // cleanPath drops a trailing slash except on the root, which already ends in one.
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString AppPath(const QString &relative)
{
    return AppFolder() + relative;
}
