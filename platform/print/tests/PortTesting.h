#pragma once

#include <QByteArray>
#include <QString>

#include <thread>

// Stand-ins for printers in tests: what a port wrote is read back here.

// A pseudo-terminal: the printer writes to the terminal side (Path()), the test reads the other.
class PseudoTerminal {
public:
    PseudoTerminal();
    ~PseudoTerminal();
    QString Path() const { return fPath; }
    // Everything that arrived until nothing more came for `quietMs`.
    QByteArray Read(int quietMs = 100);

private:
    int fMaster = -1;
    QString fPath;
};

// A listener on 127.0.0.1 that takes one connection and keeps what arrives until the peer closes.
class TcpListener {
public:
    TcpListener();
    ~TcpListener();
    int Port() const { return fPort; }
    // Waits for the peer to close (at most five seconds from the start) and returns what it sent.
    QByteArray Received();

private:
    int fSocket = -1;
    int fPort = 0;
    QByteArray fData;
    std::thread fThread;
};
