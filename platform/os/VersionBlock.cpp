#include "platform/os/VersionBlock.h"

#include <QFile>

#include <algorithm>

namespace {

// Keys and values together stay far below this; a marker without an end this close is not a
// block.
constexpr qsizetype maxBlockSize = 4096;

// Reads the pairs that follow a marker; false when they do not end within the limit.
bool parseBlock(QByteArrayView bytes, QMap<QString, QString> &values)
{
    QMap<QString, QString> found;
    qsizetype pos = 0;
    const qsizetype end = std::min(bytes.size(), maxBlockSize);
    const auto nextText = [&](QByteArrayView &text) {
        const qsizetype nul = bytes.first(end).indexOf('\0', pos);
        if (nul < 0) return false;
        text = bytes.sliced(pos, nul - pos);
        pos = nul + 1;
        return true;
    };
    for (;;) {
        QByteArrayView key, value;
        if (!nextText(key)) return false;
        if (key.isEmpty()) break;
        if (!nextText(value)) return false;
        found.insert(QString::fromUtf8(key), QString::fromUtf8(value));
    }
    values = found;
    return true;
}

}  // namespace

QByteArray VersionBlockMarker()
{
    QByteArray marker("@@OASREV-OCOLB-PREN@@");
    std::reverse(marker.begin(), marker.end());
    return marker;
}

QMap<QString, QString> ReadVersionBlock(const QString &fileName)
{
    QMap<QString, QString> values;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 0) return values;
    const uchar *mapped = file.map(0, file.size());
    QByteArray read;
    QByteArrayView bytes;
    if (mapped) {
        bytes = QByteArrayView(mapped, file.size());
    } else {
        read = file.readAll();
        bytes = read;
    }
    const QByteArray marker = VersionBlockMarker();
    for (qsizetype at = bytes.indexOf(marker); at >= 0; at = bytes.indexOf(marker, at + 1)) {
        if (parseBlock(bytes.sliced(at + marker.size()), values)) break;
    }
    return values;
}
