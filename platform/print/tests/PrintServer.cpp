/*
 * Runs a private cupsd whose queues print to sockets held by this process, so a test can submit a
 * job and read back the bytes the queue sent. The constructor makes the folders, picks a port,
 * opens one PrinterDevice per queue, writes the configuration with those ports and then waits
 * until the scheduler accepts connections. From there each job goes from the client library to the
 * scheduler, over a socket to the device's thread, and into a list that NextJob empties in order
 * of arrival. That list is shared between the device's thread and the test, under a mutex.
 */
#include "PrintServer.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cups/cups.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <grp.h>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {
using Clock = std::chrono::steady_clock;

// Returns a listening socket that the caller must close. Port 0 asks the system for a free port,
// which PortOf then reads back.
int Listening(const QString &address, int port, int backlog)
{
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(port));
    // SO_REUSEADDR lets the address be bound again while old connections on that port are still in
    // TIME_WAIT.
    const int reuse = 1;
    setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    if (inet_pton(AF_INET, address.toLatin1().constData(), &a.sin_addr) != 1 ||
        bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || listen(s, backlog) != 0) {
        close(s);
        throw std::runtime_error("cannot listen on " + address.toStdString());
    }
    return s;
}

int PortOf(int s)
{
    sockaddr_in a{};
    socklen_t len = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr *>(&a), &len);
    return ntohs(a.sin_port);
}

// Tests readiness with a real connection, closed at once without sending anything.
bool Accepts(const QString &address, int port)
{
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(port));
    inet_pton(AF_INET, address.toLatin1().constData(), &a.sin_addr);
    const bool ok = ::connect(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0;
    close(s);
    return ok;
}

void Write(const QString &path, const QString &text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text.toUtf8()) < 0)
        throw std::runtime_error("cannot write " + path.toStdString());
}
}

// The network printer behind one queue: takes connection after connection on 127.0.0.1 and keeps
// what each one sent until its peer closed, one job per connection.
class PrinterDevice {
public:
    // The thread starts in the constructor's body, when the mutex, the condition and the job list
    // it uses already exist.
    explicit PrinterDevice(QString queue) : fQueue(std::move(queue)), fSocket(Listening(QStringLiteral("127.0.0.1"), 0, 8))
    {
        fPort = PortOf(fSocket);
        fThread = std::thread([this] { Run(); });
    }
    ~PrinterDevice()
    {
        // Run looks at the flag at least after every 100 ms poll. The join comes before the close
        // so that the thread never polls a descriptor that is gone.
        fStop = true;
        fThread.join();
        close(fSocket);
    }
    const QString &Queue() const { return fQueue; }
    int Port() const { return fPort; }

    QByteArray NextJob(int timeoutMs)
    {
        std::unique_lock lock(fMutex);
        // The condition is tested before waiting, so a job that arrived before the call is
        // returned immediately. A connection that sent no bytes also counts as a job and gives an
        // empty array, the same result as a timeout.
        if (!fArrived.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return !fJobs.isEmpty(); })) return {};
        return fJobs.takeFirst();
    }

private:
    // Serves one connection at a time; others wait in the listen backlog of 8 until the current
    // job has been read to its end.
    void Run()
    {
        while (!fStop) {
            pollfd p{fSocket, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            const int c = accept(fSocket, nullptr, nullptr);
            if (c < 0) continue;
            QByteArray job;
            // A peer that stays connected is cut off after 30 seconds, and the bytes received so
            // far are stored as the job.
            const auto limit = Clock::now() + std::chrono::seconds(30);
            pollfd q{c, POLLIN, 0};
            while (!fStop && Clock::now() < limit) {
                if (poll(&q, 1, 100) <= 0) continue;
                char buffer[65536];
                const ssize_t n = read(c, buffer, sizeof buffer);
                if (n <= 0) break;
                job.append(buffer, n);
            }
            close(c);
            // The lock is taken only once the connection is finished, so NextJob sees whole
            // entries and is not held up while bytes arrive.
            std::lock_guard lock(fMutex);
            fJobs << job;
            fArrived.notify_all();
        }
    }

    QString fQueue;
    int fSocket = -1;
    int fPort = 0;
    std::atomic<bool> fStop = false;
    std::mutex fMutex;
    std::condition_variable fArrived;
    QList<QByteArray> fJobs;
    std::thread fThread;
};

namespace {
// The scheduler's program; empty when it is not installed.
QString Scheduler()
{
    // The folders are named because a normal user's PATH often leaves them out; with this argument
    // findExecutable searches only these two.
    return QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
}
}

bool PrintServer::Available() { return !Scheduler().isEmpty(); }

PrintServer::PrintServer(const QString &address, const QList<Queue> &queues) : fAddress(address)
{
    if (!fDir.isValid()) throw std::runtime_error("no temporary folder");
    // When the tests run as root the scheduler runs its backends as its own user, who must reach
    // the job files below this folder.
    QFile::setPermissions(fDir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                           QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                           QFileDevice::ExeOther);
    const QDir d(fDir.path());
    for (const char *sub : {"root", "spool", "spool/tmp", "cache", "state", "log"}) d.mkpath(QLatin1String(sub));
    const auto at = [&](const char *sub) { return d.filePath(QLatin1String(sub)); };

    {
        // A port free now; the scheduler takes it a moment later.
        const int probe = Listening(address, 0, 1);
        fPort = PortOf(probe);
        close(probe);
    }
    // The access rules and the default policy let any client that reaches the address perform
    // every operation without a password. ServerAlias * accepts requests whatever host name they
    // carry.
    Write(at("root/cupsd.conf"), QStringLiteral("Listen %1:%2\n"
                                                "LogLevel info\n"
                                                "WebInterface No\n"
                                                "Browsing No\n"
                                                "DefaultAuthType None\n"
                                                "ServerAlias *\n"
                                                "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                                "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n"
                                                "  </Limit>\n</Policy>\n")
                                     .arg(address)
                                     .arg(fPort));
    // Every path lies below fDir, which keeps this scheduler's spool, state and logs apart from
    // those of the system's own.
    QString files = QStringLiteral("ServerRoot %1\nRequestRoot %2\nCacheDir %3\nStateDir %4\nTempDir %5\n"
                                   "ErrorLog %6/error_log\nAccessLog %6/access_log\nPageLog %6/page_log\n"
                                   "Printcap %4/printcap\n")
                        .arg(at("root"), at("spool"), at("cache"), at("state"), at("spool/tmp"), at("log"));
    if (geteuid() != 0) {
        // Not root: the scheduler cannot change user, so it is told it already runs as the right one.
        const passwd *user = getpwuid(geteuid());
        const group *own = getgrgid(getegid());
        if (user) files += QStringLiteral("User %1\n").arg(QString::fromLocal8Bit(user->pw_name));
        if (own) files += QStringLiteral("SystemGroup %1\n").arg(QString::fromLocal8Bit(own->gr_name));
    }
    Write(at("root/cups-files.conf"), files);

    QString printers;
    for (const Queue &q : queues) {
        // The device has to listen before the entry is written, since its port goes into
        // DeviceURI. A queue with `accepting` false gets "Accepting No" but still has a device, so
        // a test can check that nothing reached it.
        auto device = std::make_shared<PrinterDevice>(q.name);
        printers += QStringLiteral("<Printer %1>\nInfo %1\nState Idle\nAccepting %2\nShared Yes\n"
                                   "DeviceURI socket://127.0.0.1:%3\n</Printer>\n")
                        .arg(q.name, q.accepting ? QStringLiteral("Yes") : QStringLiteral("No"))
                        .arg(device->Port());
        fDevices << device;
    }
    Write(at("root/printers.conf"), printers);

    // Merging the channels puts the scheduler's error output into the readAll of the exception
    // below.
    fScheduler.setProcessChannelMode(QProcess::MergedChannels);
    // -f keeps cupsd in the foreground. Otherwise it would detach, and QProcess would report
    // NotRunning while the real scheduler lived on out of Stop's reach.
    fScheduler.start(Scheduler(), {QStringLiteral("-f"), QStringLiteral("-c"), at("root/cupsd.conf"),
                                               QStringLiteral("-s"), at("root/cups-files.conf")});
    const auto limit = Clock::now() + std::chrono::seconds(20);
    // Returning only when a connection succeeds means a test can submit right after construction.
    // The wait ends early if the process dies, and after 20 seconds in any case.
    while (!Accepts(address, fPort)) {
        if (fScheduler.state() == QProcess::NotRunning || Clock::now() > limit) {
            // The destructor does not run when a constructor throws, so the process is stopped
            // here; the log is then read after its last line was written.
            Stop();
            QFile log(at("log/error_log"));
            log.open(QIODevice::ReadOnly);
            throw std::runtime_error("cupsd did not start: " + fScheduler.readAll().toStdString() + log.readAll().toStdString());
        }
        // Serves as a 50 ms pause that also lets QProcess notice an exit, which the state check
        // above relies on.
        fScheduler.waitForFinished(50);
    }
}

PrintServer::~PrintServer()
{
    // The scheduler stops before the members go. They are destroyed in reverse order, so the
    // devices close next and the temporary folder is removed last.
    Stop();
    if (fDefault) {
        cupsSetServer(nullptr);
        qunsetenv("CUPS_SERVER");
    }
}

QString PrintServer::Server() const { return QStringLiteral("%1:%2").arg(fAddress).arg(fPort); }

void PrintServer::UseAsDefault()
{
    // The variable reaches child processes and threads that set up the library later, while
    // cupsSetServer changes the setting for the calling thread.
    qputenv("CUPS_SERVER", Server().toLatin1());
    cupsSetServer(Server().toLatin1().constData());
    fDefault = true;
}

void PrintServer::Stop()
{
    // Makes a second call harmless: a test may stop the server itself and the destructor calls
    // this again.
    if (fScheduler.state() == QProcess::NotRunning) return;
    fScheduler.terminate();
    // Termination gets 10 seconds for an orderly exit before the process is killed.
    if (!fScheduler.waitForFinished(10000)) {
        fScheduler.kill();
        fScheduler.waitForFinished(5000);
    }
}

// Compares names exactly, including case. The pointer remains owned by fDevices, and an unknown
// name throws instead of looking like an empty queue.
PrinterDevice *PrintServer::Device(const QString &queue) const
{
    for (const auto &d : fDevices)
        if (d->Queue() == queue) return d.get();
    throw std::runtime_error("no queue " + queue.toStdString());
}

QByteArray PrintServer::NextJob(const QString &queue, int timeoutMs) { return Device(queue)->NextJob(timeoutMs); }
