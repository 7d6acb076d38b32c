/*
 * Turns a port name and a parameter text into an open PrinterPort. OpenPrinterPort tries the forms
 * of a name in a fixed order and the first that fits wins, so whatever no test claims becomes a
 * file. Local names are resolved to a device by the caller's function or by DefaultDevice. The
 * spooler port is implemented here: it keeps written bytes in memory until Flush, which its
 * destructor also calls.
 */
#include "platform/print/PrinterPort.h"

#include "platform/print/FdPort.h"
#include "platform/print/Spooler.h"
#include "platform/values/Exception.h"

#include <QRegularExpression>

namespace {
const QRegularExpression &portNamePattern()
{
    // Both groups stay empty for USB, which is how DefaultDevice tells it from the numbered ports.
    static const QRegularExpression re(QStringLiteral("^(COM|LPT)(\\d+)$|^USB$"), QRegularExpression::CaseInsensitiveOption);
    return re;
}

// Gathers the bytes of one print and hands them to the spooler as one raw job.
class RawSpoolerPort : public PrinterPort {
public:
    RawSpoolerPort(const QString &name, const QString &printer, const QString &host)
        : PrinterPort(name), fPrinter(printer), fHost(host)
    {
        // Only a printer on this machine is looked up at opening; for another host the name goes
        // unchecked until a job is sent.
        if ((host.isEmpty() || IsLocalHost(host)) && !SpoolerPrinterExists(printer))
            throw Exception(QStringLiteral("Impressora \"%1\" não encontrada.").arg(printer));
    }
    ~RawSpoolerPort() override
    {
        try {
            Flush();
        } catch (const Exception &) {
            // Whoever wanted to know printed through Flush; a destructor cannot report.
        }
    }
    void Write(const QByteArray &bytes) override { fJob += bytes; }
    void Flush() override
    {
        if (fJob.isEmpty()) return;
        // The buffer is emptied before sending, so when SendRawJob throws, neither a later Flush
        // nor the destructor sends the same job a second time.
        const QByteArray job = std::exchange(fJob, QByteArray());
        SendRawJob(fPrinter, QStringLiteral("NERP"), job, fHost);
    }

private:
    QString fPrinter;
    QString fHost;
    QByteArray fJob;
};
}

std::unique_ptr<PrinterPort> OpenRawSpoolerPort(const QString &name, const QString &printer, const QString &host)
{
    return std::make_unique<RawSpoolerPort>(name, printer, host);
}

// Starts from base and replaces only what the text names: "BAUD=38400 DATA=7" over the defaults
// keeps parity N and one stop bit. When a key is repeated, the last one counts.
PortParams PortParams::FromString(const QString &params, PortParams base)
{
    const auto bad = [&](const QString &item) {
        return Exception(QStringLiteral("Parâmetro de porta inválido: ") + item);
    };
    for (const QString &item : params.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const qsizetype eq = item.indexOf(QLatin1Char('='));
        // Refuses an item without "=" as well as one with nothing before it.
        if (eq <= 0) throw bad(item);
        const QString key = item.left(eq).toUpper();
        const QString value = item.mid(eq + 1).toUpper();
        bool ok = true;
        if (key == QLatin1String("BAUD")) {
            base.baud = value.toInt(&ok);
            ok = ok && base.baud > 0;
        } else if (key == QLatin1String("DATA")) {
            base.dataBits = value.toInt(&ok);
            ok = ok && base.dataBits >= 5 && base.dataBits <= 8;
        } else if (key == QLatin1String("STOP")) {
            base.stopBits = value.toInt(&ok);
            ok = ok && (base.stopBits == 1 || base.stopBits == 2);
        } else if (key == QLatin1String("PARITY")) {
            if (value.isEmpty()) ok = false;
            else if (value == QLatin1String("N") || value == QLatin1String("NONE")) base.parity = 'N';
            else if (value == QLatin1String("E") || value == QLatin1String("EVEN")) base.parity = 'E';
            else if (value == QLatin1String("O") || value == QLatin1String("ODD")) base.parity = 'O';
            else ok = false;
        } else if (key == QLatin1String("HANDSHAKE")) {
            if (value == QLatin1String("NONE")) base.handshake = Handshake::None;
            else if (value == QLatin1String("RTS/CTS")) base.handshake = Handshake::RtsCts;
            else if (value == QLatin1String("DTR/DSR")) base.handshake = Handshake::DtrDsr;
            else if (value == QLatin1String("XON/XOFF")) base.handshake = Handshake::XonXoff;
            else ok = false;
        }
        // A key that matched no branch leaves ok true, so it passes without effect.
        if (!ok) throw bad(item);
    }
    return base;
}

bool IsPortName(const QString &port) { return portNamePattern().match(port.trimmed()).hasMatch(); }

QString DefaultDevice(const QString &port)
{
    const auto m = portNamePattern().match(port.trimmed());
    if (!m.hasMatch()) return {};
    if (m.captured(1).isEmpty()) return QStringLiteral("/dev/usb/lp0");
    const int n = m.captured(2).toInt();
    // toInt gives 0 for a number too large for an int, so such a name ends here together with
    // "COM0".
    if (n < 1) return {};
    const bool serial = m.captured(1).compare(QLatin1String("COM"), Qt::CaseInsensitive) == 0;
    // Port names count from 1 and devices from 0: COM1 is /dev/ttyS0 and LPT2 is /dev/lp1.
    return (serial ? QStringLiteral("/dev/ttyS%1") : QStringLiteral("/dev/lp%1")).arg(n - 1);
}

std::unique_ptr<PrinterPort> OpenPrinterPort(const QString &port, const PortParams &params,
                                             const std::function<QString(const QString &)> &deviceFor)
{
    const QString name = port.trimmed();
    if (name.isEmpty()) throw Exception(QStringLiteral("Porta da impressora não informada."));
    // No host is passed, so the printer must exist on this machine or opening throws.
    if (name.startsWith(QLatin1String("RAW:"), Qt::CaseInsensitive)) return OpenRawSpoolerPort(name, name.mid(4));
    if (IsPortName(name)) {
        // The function receives the name in capitals whatever the caller typed; an empty answer
        // falls through to DefaultDevice.
        QString device = deviceFor ? deviceFor(name.toUpper()) : QString();
        if (device.isEmpty()) device = DefaultDevice(name);
        if (device.isEmpty()) throw Exception(QStringLiteral("Não foi possível abrir a porta %1: porta inexistente.").arg(name));
        return OpenDevicePort(name, device, params);
    }
    if (name.startsWith(QLatin1String("/dev/"))) return OpenDevicePort(name, name, params);
    // An unbracketed host may hold no colon, slash, backslash or space, so a path containing a
    // slash is not mistaken for a host. An IPv6 address therefore needs its brackets.
    static const QRegularExpression tcp(QStringLiteral("^(?:TCP:)?(\\[[^\\]]+\\]|[^:/\\\\\\s\\[\\]]+):(\\d{1,5})$"),
                                        QRegularExpression::CaseInsensitiveOption);
    if (const auto m = tcp.match(name); m.hasMatch()) {
        QString host = m.captured(1);
        // The brackets only set the address apart from the port: "[::1]:9100" connects to "::1".
        if (host.startsWith(QLatin1Char('['))) host = host.mid(1, host.size() - 2);
        return OpenTcpPort(name, host, m.captured(2).toInt(), params.timeoutMs);
    }
    return OpenFilePort(name, params.timeoutMs);
}
