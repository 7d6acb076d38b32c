/*
 * Sends print data to a device, a file or a network printer through one class over a file
 * descriptor. The Open functions get the descriptor, throw with the port's name and the reason
 * when they cannot, and pass it to an FdPort, which closes it in the end. Devices and sockets are
 * non-blocking, so Write sees a full buffer as EAGAIN and waits in waitWritable. Until the FdPort
 * exists, the opening code must close the descriptor itself on failure.
 */
#include "platform/print/FdPort.h"

#include "platform/print/SerialLine.h"
#include "platform/values/Exception.h"

#include <QDateTime>
#include <QDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
QString reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

Exception notOpened(const QString &name, const QString &why)
{
    return Exception(QStringLiteral("Não foi possível abrir a porta %1: %2").arg(name, why));
}

// Waits until the descriptor takes more bytes; false on time-out.
bool waitWritable(int fd, int timeoutMs)
{
    pollfd p{fd, POLLOUT, 0};
    for (;;) {
        // poll also returns above 0 for an error or a hang-up; the caller's next call on the
        // descriptor then gives the reason. A signal restarts the wait with the full time-out.
        const int r = poll(&p, 1, timeoutMs);
        if (r >= 0) return r > 0;
        if (errno != EINTR) return false;
    }
}
}

FdPort::FdPort(QString name, int fd, Kind kind, int timeoutMs)
    : PrinterPort(std::move(name)), fFd(fd), fKind(kind), fTimeoutMs(timeoutMs)
{
}

// The port owns its descriptor, so nobody else may close it or give it to a second port.
FdPort::~FdPort() { close(fFd); }

void FdPort::Write(const QByteArray &bytes)
{
    const char *p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        // A call may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a connection
        // closed at the other end into an EPIPE error, where SIGPIPE would by default end the
        // program.
        const ssize_t n = fKind == Kind::Socket ? send(fFd, p, size_t(left), MSG_NOSIGNAL) : write(fFd, p, size_t(left));
        if (n > 0) {
            p += n;
            left -= n;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The time-out counts for each stall and not for the whole job, so a slow printer that
            // keeps taking bytes is not cut off.
            if (!waitWritable(fFd, fTimeoutMs))
                throw Exception(QStringLiteral("Tempo esgotado ao enviar para a porta %1.").arg(Name()));
            continue;
        }
        // A result of 0 sets no errno, so EIO is reported for it.
        throw Exception(QStringLiteral("Erro ao enviar para a porta %1: %2").arg(Name(), reason(n < 0 ? errno : EIO)));
    }
}

namespace {
std::unique_ptr<PrinterPort> openDevice(const QString &name, const QString &device, const PortParams &params, bool characterOnly)
{
    // Non-blocking: a serial line without carrier must not hang the open, and a stuck printer
    // must give a time-out instead of a frozen station.
    const int fd = open(device.toLocal8Bit().constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw notOpened(name, reason(errno));
    struct stat st{};
    // Opening for writing works on a plain file as well; the type is read from the open
    // descriptor, so it is that of the very thing written to.
    if (characterOnly && (fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode))) {
        close(fd);
        throw notOpened(name, QStringLiteral("%1 não é um dispositivo de impressora.").arg(device));
    }
    // Line parameters make sense only for a terminal, such as a serial line; other devices skip
    // them.
    if (isatty(fd)) {
        try {
            ConfigureSerialLine(fd, params);
        } catch (const Exception &e) {
            close(fd);
            throw notOpened(name, e.Message());
        }
    }
    return std::make_unique<FdPort>(name, fd, FdPort::Kind::Device, params.timeoutMs);
}
}

std::unique_ptr<PrinterPort> OpenDevicePort(const QString &name, const QString &device, const PortParams &params)
{
    return openDevice(name, device, params, false);
}

std::unique_ptr<PrinterPort> OpenCharacterDevicePort(const QString &name, const QString &device, const PortParams &params)
{
    return openDevice(name, device, params, true);
}

std::unique_ptr<PrinterPort> OpenNewFilePort(const QString &folder, const QString &prefix, int timeoutMs)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmsszzz"));
    // O_EXCL fails with EEXIST when the name is taken, so two jobs in the same millisecond get
    // names ending in -1.prn and -2.prn. Any other error, or the thousandth taken name, ends the
    // search.
    for (int n = 1;; ++n) {
        const QString path = QDir(folder).filePath(QStringLiteral("%1-%2-%3.prn").arg(prefix, stamp).arg(n));
        const int fd = open(path.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) return std::make_unique<FdPort>(path, fd, FdPort::Kind::File, timeoutMs);
        if (errno != EEXIST || n >= 1000) throw notOpened(folder, reason(errno));
    }
}

std::unique_ptr<PrinterPort> OpenFilePort(const QString &path, int timeoutMs)
{
    // Appends, so the output of earlier jobs in the file stays.
    const int fd = open(path.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) throw notOpened(path, reason(errno));
    return std::make_unique<FdPort>(path, fd, FdPort::Kind::File, timeoutMs);
}

std::unique_ptr<PrinterPort> OpenTcpPort(const QString &name, const QString &host, int port, int timeoutMs)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    const int gai = getaddrinfo(host.toUtf8().constData(), QByteArray::number(port).constData(), &hints, &found);
    // getaddrinfo returns codes of its own, which strerror would misread.
    if (gai != 0) throw notOpened(name, QString::fromLocal8Bit(gai_strerror(gai)));
    QString why;
    int fd = -1;
    // Tries the host's addresses in turn until one connects. Each gets the full time-out, so two
    // silent addresses at 5000 ms take 10 seconds, and why keeps only the last failure.
    for (addrinfo *a = found; a && fd < 0; a = a->ai_next) {
        fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) {
            why = reason(errno);
            continue;
        }
        int error = 0;
        if (connect(fd, a->ai_addr, a->ai_addrlen) < 0) {
            error = errno;
            if (error == EINPROGRESS) {
                // Stands if the wait runs out; otherwise SO_ERROR replaces it with the outcome of
                // the connection, 0 for success.
                error = ETIMEDOUT;
                if (waitWritable(fd, timeoutMs)) {
                    socklen_t len = sizeof error;
                    getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len);
                }
            }
        }
        if (error != 0) {
            why = reason(error);
            close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(found);
    if (fd < 0) throw notOpened(name, why);
    return std::make_unique<FdPort>(name, fd, FdPort::Kind::Socket, timeoutMs);
}
