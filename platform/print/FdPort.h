#pragma once

#include "platform/print/PrinterPort.h"

// Ports over a file descriptor: a file, a device (serial, USB, parallel) or a network socket.
// Writes wait at most the port's time-out for the device to take more bytes.
class FdPort : public PrinterPort {
public:
    enum class Kind { File, Device, Socket };
    FdPort(QString name, int fd, Kind kind, int timeoutMs);
    ~FdPort() override;

    void Write(const QByteArray &bytes) override;

private:
    int fFd;
    Kind fKind;
    int fTimeoutMs;
};

// A device by its path; a terminal device is set up as a serial line with `params`.
std::unique_ptr<PrinterPort> OpenDevicePort(const QString &name, const QString &device, const PortParams &params);
// The same for a path that must be a character device (a printer or a serial line): anything
// else is closed again untouched and refused. Nothing is ever created or truncated.
std::unique_ptr<PrinterPort> OpenCharacterDevicePort(const QString &name, const QString &device, const PortParams &params);
// A new file in `folder` for one print, created exclusively (an existing name or a link is never
// written through); its name starts with `prefix`.
std::unique_ptr<PrinterPort> OpenNewFilePort(const QString &folder, const QString &prefix, int timeoutMs);
// A file, created when missing and appended to.
std::unique_ptr<PrinterPort> OpenFilePort(const QString &path, int timeoutMs);
// A network printer; the connection waits at most `timeoutMs`.
std::unique_ptr<PrinterPort> OpenTcpPort(const QString &name, const QString &host, int port, int timeoutMs);
