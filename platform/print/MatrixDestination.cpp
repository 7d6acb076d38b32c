/*
 * Turns a typed destination into an open printer port. The trimmed text is tried against
 * whole-string patterns in turn, and the first that matches picks the opener; what matches none
 * ends in the refusal at the bottom.
 */
#include "platform/print/MatrixDestination.h"

#include "platform/os/AppPaths.h"
#include "platform/print/FdPort.h"
#include "platform/values/Exception.h"

#include <QDir>
#include <QRegularExpression>

namespace {
// A host name or IPv4 address: dot-separated labels of letters, digits and inner hyphens.
#define NERP_HOST "[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)*"

QRegularExpressionMatch match(const char *pattern, const QString &text,
                              QRegularExpression::PatternOptions options = QRegularExpression::CaseInsensitiveOption)
{
    return QRegularExpression(QLatin1String(pattern), options).match(text);
}

// Returns the exception instead of throwing it, so the throw stands at the caller and ends its
// path there.
Exception refused(const QString &destination)
{
    return Exception(QStringLiteral("Destino da impressora matricial não aceito: \"%1\". Use LPT1 a LPT3, COM1 a COM10, USB, "
                                    "/dev/lp*, /dev/usb/lp*, /dev/ttyS*, /dev/ttyUSB*, /dev/ttyACM*, RAW:fila, "
                                    "\\\\servidor\\fila, TCP:servidor:porta ou PASTA.")
                         .arg(destination));
}
}

std::unique_ptr<PrinterPort> OpenMatrixDestination(const QString &destination, const MatrixDestinationSettings &settings)
{
    const QString d = destination.trimmed();
    if (match("^(LPT[1-3]|COM([1-9]|10)|USB)$", d).hasMatch()) {
        const QString port = d.toUpper();
        // The look-up gets the upper-case name, so "com3" finds the setting of "COM3"; a blank
        // setting counts as none.
        QString device = settings.deviceFor ? settings.deviceFor(port).trimmed() : QString();
        if (device.isEmpty()) device = DefaultDevice(port);
        return OpenCharacterDevicePort(port, device, settings.params);
    }
    // Paths are case-sensitive, unlike the words above, and only digits may follow the prefix, so
    // no further path part gets in.
    if (match("^/dev/(lp|usb/lp|ttyS|ttyUSB|ttyACM)[0-9]+$", d, QRegularExpression::NoPatternOption).hasMatch())
        return OpenCharacterDevicePort(d, d, settings.params);
    if (const auto m = match("^RAW:(.*\\S.*)$", d); m.hasMatch()) return OpenRawSpoolerPort(d, m.captured(1).trimmed());
    // NERP_HOST has no capturing groups of its own, so group 1 is the host and group 2 the queue.
    if (const auto m = match("^\\\\\\\\(" NERP_HOST ")\\\\([^\\\\/]+)$", d); m.hasMatch())
        return OpenRawSpoolerPort(d, m.captured(2), m.captured(1));
    if (const auto m = match("^TCP:(" NERP_HOST "|\\[[0-9A-Fa-f:]+\\]):([0-9]{1,5})$", d); m.hasMatch()) {
        const int port = m.captured(2).toInt();
        // Five digits reach 99999, so the range is checked apart from the pattern.
        if (port < 1 || port > 65535) throw refused(destination);
        QString host = m.captured(1);
        // "[::1]" becomes "::1"; the brackets only keep the address's colons apart from the
        // port's.
        if (host.startsWith(QLatin1Char('['))) host = host.mid(1, host.size() - 2);
        return OpenTcpPort(d, host, port, settings.params.timeoutMs);
    }
    if (d.compare(QLatin1String("PASTA"), Qt::CaseInsensitive) == 0) {
        const QString folder = settings.spoolFolder.trimmed();
        if (folder.isEmpty())
            throw Exception(QStringLiteral("A pasta da impressora matricial não está configurada (ImpressaoMatricial/pastaSpool)."));
        // absoluteFilePath leaves an absolute folder as it is and puts a relative one under
        // AppFolder.
        return OpenNewFilePort(QDir(AppFolder()).absoluteFilePath(folder), QStringLiteral("matricial"), settings.params.timeoutMs);
    }
    throw refused(destination);
}
