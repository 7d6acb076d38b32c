#pragma once

#include "platform/net/tests/LocalServer.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <mutex>

// A small HTTP/1.1 server on 127.0.0.1 for tests: one connection at a time, in a thread of its
// own, each request answered by the test's handler and then the connection closed. With tls it
// speaks HTTPS only, presenting the self-signed certificate of FakeSmtpServer::CertificateFile()
// (its TLS backend wants a QCoreApplication in the test program).

// One part of a multipart/form-data body.
struct FakeFormPart {
    QByteArray name;
    QByteArray fileName;     // empty for a plain field
    QByteArray contentType;  // the part's own Content-Type; empty when it sends none
    QByteArray content;
};

struct FakeHttpRequest {
    QByteArray method;
    QByteArray target;  // path and query, as sent
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    // The first header of that name (without regard to case); empty when absent.
    QByteArray Header(const QByteArray &name) const;
    // The parts of a multipart/form-data body, in order; empty for any other body.
    QList<FakeFormPart> FormParts() const;
    // The value of a multipart/form-data field; empty when the body holds none of that name.
    QByteArray FormField(const QByteArray &name) const;
};

struct FakeHttpResponse {
    int status = 200;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;  // besides Content-Length and Connection
    bool announceLength = true;  // false: no Content-Length, the body ends with the connection
};

// Runs in the server's thread.
using FakeHttpHandler = std::function<FakeHttpResponse(const FakeHttpRequest &)>;

class FakeHttpServer {
public:
    explicit FakeHttpServer(FakeHttpHandler handler, bool tls = false);
    ~FakeHttpServer();
    FakeHttpServer(const FakeHttpServer &) = delete;
    FakeHttpServer &operator=(const FakeHttpServer &) = delete;

    int Port() const { return fThread.Port(); }
    // "http://127.0.0.1:<port>" (https with tls) followed by the path.
    QString Url(const QString &path) const;
    // Every request answered so far, in order.
    QList<FakeHttpRequest> Requests() const;

private:
    void Serve(QTcpSocket &socket);

    FakeHttpHandler fHandler;
    bool fTls;
    mutable std::mutex fMutex;
    QList<FakeHttpRequest> fRequests;
    LocalServerThread fThread;  // last: it serves while the members above exist
};
