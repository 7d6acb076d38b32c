#pragma once

#include <atomic>
#include <functional>
#include <future>
#include <thread>

class QTcpSocket;

// The thread of a local test server: it listens on 127.0.0.1 on a free port and hands each
// connection, one after another, to the server's session function, closing the connection when
// that returns. Every socket object lives and dies in that thread. With implicitTls a session
// starts in TLS (a client that refuses the handshake gets none); with tlsCapable a session may
// turn to TLS later (StartServerTls). TLS sockets want a QCoreApplication in the test program.
class LocalServerThread {
public:
    using Session = std::function<void(QTcpSocket &)>;

    LocalServerThread(Session session, bool implicitTls, bool tlsCapable);
    ~LocalServerThread();
    LocalServerThread(const LocalServerThread &) = delete;
    LocalServerThread &operator=(const LocalServerThread &) = delete;

    int Port() const { return fPort; }

private:
    void Run(std::promise<int> &started);

    Session fSession;
    bool fImplicitTls, fTlsCapable;
    int fPort = 0;
    std::atomic<bool> fStop{false};
    std::thread fThread;
};

// The server's side of the TLS handshake on a TLS-capable session, presenting the test
// certificate (FakeSmtpServer::CertificateFile()). False when the session is not TLS-capable or
// the handshake fails (a client refusing the certificate, for example).
bool StartServerTls(QTcpSocket &socket, int waitMs);
