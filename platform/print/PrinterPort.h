#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

// Serial line settings, from a parameter text such as "BAUD=38400 HANDSHAKE=DTR/DSR".
struct PortParams {
    enum class Handshake { None, RtsCts, DtrDsr, XonXoff };
    int baud = 9600;
    int dataBits = 8;
    char parity = 'N';  // 'N', 'E' or 'O'
    int stopBits = 1;
    Handshake handshake = Handshake::None;
    int timeoutMs = 10000;  // a write that cannot go on for this long fails: the printer is off or stuck

    // Keys BAUD, DATA, PARITY (N, E, O, NONE, EVEN, ODD), STOP, HANDSHAKE (NONE, RTS/CTS,
    // DTR/DSR, XON/XOFF), letter case ignored; other keys are left alone. Throws on a bad value.
    static PortParams FromString(const QString &params, PortParams base);
    static PortParams FromString(const QString &params) { return FromString(params, PortParams()); }
};

// Where the bytes of a receipt printer go.
class PrinterPort {
public:
    virtual ~PrinterPort() = default;
    PrinterPort(const PrinterPort &) = delete;
    PrinterPort &operator=(const PrinterPort &) = delete;

    // Writes everything or throws: nothing is taken as printed that did not reach the port.
    virtual void Write(const QByteArray &bytes) = 0;
    // End of a print: a port that gathers a whole job (a spooler printer) sends it now.
    virtual void Flush() {}
    const QString &Name() const { return fName; }

protected:
    explicit PrinterPort(QString name) : fName(std::move(name)) {}

private:
    QString fName;
};

// True for the local port names the settings offer: "COM1".., "LPT1".., "USB" (letter case ignored).
bool IsPortName(const QString &port);
// The device a local port name stands for on this machine: "COM1".. are /dev/ttyS0..,
// "LPT1".. /dev/lp0.., "USB" /dev/usb/lp0. Empty for anything else (and for "COM0").
QString DefaultDevice(const QString &port);

// A port that gathers the bytes of one print and sends them to the spooler's printer as one raw
// job at each Flush (and when it closes); `host` as for SendRawJob. A local printer must exist.
std::unique_ptr<PrinterPort> OpenRawSpoolerPort(const QString &name, const QString &printer, const QString &host = QString());

// Opens a printer port, by the form of its name:
//   "RAW:name"                   the spooler printer of that name; each Flush sends one raw job
//   "COM1".., "LPT1".., "USB"    the device `deviceFor` gives for the name, else DefaultDevice
//   "/dev/..."                   the device as it is; a terminal (serial) device gets `params`
//   "host:port", "TCP:host:port" a network printer
//   anything else                a file, appended to
// Throws Exception with the reason when the port cannot be opened.
std::unique_ptr<PrinterPort> OpenPrinterPort(const QString &port, const PortParams &params,
                                             const std::function<QString(const QString &)> &deviceFor = {});
