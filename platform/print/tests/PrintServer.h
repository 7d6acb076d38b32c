#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class PrinterDevice;

// A private CUPS scheduler (cupsd) for tests: its own server root, port, spool, cache and log
// folders under a temporary folder, run as the user who runs the tests and stopped when the
// object goes. Each queue is a raw queue whose device is a network printer (the AppSocket
// backend) that the object itself stands for: every job the scheduler hands to the device is
// kept, byte for byte, to be read back with NextJob.
//
// The scheduler writes a raw job to a file device only through a filter, and a raw queue has
// none, so a file device would stay empty; the printer stand-in sees the bytes the queue sends.
class PrintServer {
public:
    struct Queue {
        QString name;
        bool accepting = true;  // a queue that rejects jobs refuses them at once
    };

    // True when this machine has the scheduler; tests skip without it.
    static bool Available();

    // Starts the scheduler on `address` (a loopback address) at a free port; throws
    // std::runtime_error with the scheduler's log when it does not come up.
    PrintServer(const QString &address, const QList<Queue> &queues);
    ~PrintServer();
    PrintServer(const PrintServer &) = delete;
    PrintServer &operator=(const PrintServer &) = delete;

    int Port() const { return fPort; }
    // "address:port", the form CUPS_SERVER takes.
    QString Server() const;
    // Makes this scheduler the client library's server for this process (CUPS_SERVER and the
    // library's own setting) until the object goes or another one takes over.
    void UseAsDefault();
    // Stops the scheduler now; the object stays to be asked what arrived.
    void Stop();

    // The next job the queue's device received, waited for up to `timeoutMs`; empty when none came.
    QByteArray NextJob(const QString &queue, int timeoutMs = 20000);

private:
    PrinterDevice *Device(const QString &queue) const;

    QString fAddress;
    int fPort = 0;
    QTemporaryDir fDir;
    QProcess fScheduler;
    QList<std::shared_ptr<PrinterDevice>> fDevices;
    bool fDefault = false;
};
