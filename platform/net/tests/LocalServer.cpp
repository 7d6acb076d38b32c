/*
 * Runs a test server's sessions on a thread of their own with blocking socket calls, so no event
 * loop is needed. The constructor starts the thread and waits for its port, Run then serves
 * connections one at a time, and the destructor raises a flag and joins. StartServerTls serves
 * both sessions that begin in TLS and those that switch later.
 */
#include "platform/net/tests/LocalServer.h"

#include "platform/net/tests/FakeSmtpServer.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

namespace {

constexpr int ServerWaitMs = 5000;

// Hands out QSslSocket connections when sessions may turn to TLS, plain ones otherwise.
class SessionServer : public QTcpServer {
public:
    explicit SessionServer(bool tls) : fTls(tls) {}

protected:
    // Overridden because the stock server creates plain sockets, which cannot turn to TLS later.
    void incomingConnection(qintptr descriptor) override
    {
        QTcpSocket *socket = fTls ? new QSslSocket(this) : new QTcpSocket(this);
        if (socket->setSocketDescriptor(descriptor)) addPendingConnection(socket);
        else delete socket;
    }

private:
    bool fTls;
};

}  // namespace

LocalServerThread::LocalServerThread(Session session, bool implicitTls, bool tlsCapable)
    : fSession(std::move(session)), fImplicitTls(implicitTls), fTlsCapable(tlsCapable || implicitTls)
{
    std::promise<int> started;
    std::future<int> port = started.get_future();
    fThread = std::thread([this, &started] { Run(started); });
    // Blocks until Run has reported; port 0 means it could not listen.
    fPort = port.get();
}

LocalServerThread::~LocalServerThread()
{
    // An idle thread notices within about 50 ms; a running session is finished first.
    fStop = true;
    fThread.join();
}

void LocalServerThread::Run(std::promise<int> &started)
{
    SessionServer server(fTlsCapable);
    if (!server.listen(QHostAddress::LocalHost, 0)) {
        started.set_value(0);
        return;
    }
    started.set_value(server.serverPort());
    while (!fStop) {
        // A connection may already be queued (two arrived at once): serve it before waiting.
        if (!server.hasPendingConnections() && !server.waitForNewConnection(50)) continue;
        std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
        if (fImplicitTls && !StartServerTls(*socket, ServerWaitMs)) continue;
        fSession(*socket);
        socket->disconnectFromHost();
        // Without an event loop, this wait is what sends the remaining bytes.
        if (socket->state() != QAbstractSocket::UnconnectedState) socket->waitForDisconnected(ServerWaitMs);
    }
}

bool StartServerTls(QTcpSocket &plain, int waitMs)
{
    // A plain socket gives null here, hence false.
    auto *ssl = qobject_cast<QSslSocket *>(&plain);
    if (!ssl) return false;
    QSslSocket &socket = *ssl;
    QFile cert(FakeSmtpServer::CertificateFile());
    QFile key(QStringLiteral(NERP_NET_TEST_DATA "/smtp-test.key"));
    if (!cert.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly)) return false;
    socket.setLocalCertificate(QSslCertificate(&cert));
    socket.setPrivateKey(QSslKey(&key, QSsl::Rsa));
    socket.setPeerVerifyMode(QSslSocket::VerifyNone);
    socket.startServerEncryption();
    return socket.waitForEncrypted(waitMs);
}
