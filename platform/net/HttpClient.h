#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <atomic>
#include <functional>

// HTTP(S) requests through libcurl. Only http and https addresses are taken. An https session
// always verifies the server's certificate and name, and a redirect from an https address may
// only lead to another https one, so that a protected request never continues in the clear.

struct HttpOptions {
    QList<QPair<QByteArray, QByteArray>> headers;  // extra request headers, name and value
    QByteArray userAgent;                          // empty: libcurl sends none
    int connectTimeoutMs = 30000;
    int timeoutMs = 0;  // the whole request, answer included; 0: no limit but a stalled transfer's minute
    bool followRedirects = true;
    QString caFile;  // PEM certificates trusted instead of the system's store (a private CA)
    // The most an answer's body may hold, in bytes; 0: no limit. A larger one is refused as soon
    // as it is announced or, unannounced, when the bytes received pass the limit.
    qint64 maxBodyBytes = 0;
    // Set (from any thread) while the request runs, it ends the request, failed with stopped set;
    // libcurl looks at it at least once a second, more often while bytes flow. Not owned: it
    // outlives the request.
    const std::atomic<bool> *stop = nullptr;
};

struct HttpFormField {
    QString name;
    QString value;  // sent as UTF-8
};

// A file sent as a part of a multipart form: its field name, the file name the server is told,
// the part's content type and the bytes.
struct HttpFilePart {
    QString name;
    QString fileName;
    QString contentType = QStringLiteral("application/octet-stream");
    QByteArray content;
};

struct HttpResult {
    bool ok = false;        // a 2xx answer arrived whole
    int status = 0;         // the last answer's HTTP status; 0 when none came
    QString reason;         // the last answer's reason phrase ("Too Many Requests"); HTTP/2 sends none
    bool timedOut = false;  // the request ran out of its time (timeoutMs, or the connect limit)
    bool tooLarge = false;  // the body passed maxBodyBytes: refused, nothing of it kept
    bool stopped = false;   // HttpOptions::stop ended it
    QByteArray body;        // the answer's body (empty for a download, which goes to its file)
    QString error;          // why it failed: libcurl's text or the HTTP status
};

// Whether a request to the address keeps what it carries from others: an https address, or any
// http(s) address of this machine (a loopback host).
bool SecureOrLoopback(const QString &url);

// GETs the address and returns the answer, whatever its status.
HttpResult HttpGet(const QString &url, const HttpOptions &options = {});

// POSTs the fields as multipart/form-data and returns the answer.
HttpResult HttpPostForm(const QString &url, const QList<HttpFormField> &fields, const HttpOptions &options = {});
// The same with file parts after the fields.
HttpResult HttpPostForm(const QString &url, const QList<HttpFormField> &fields, const QList<HttpFilePart> &files,
                        const HttpOptions &options = {});

// Bytes received so far and the total announced by the server (0 while unknown).
using HttpProgress = std::function<void(qint64 received, qint64 total)>;

// GETs the address into the file, created or emptied and readable by its owner only. The file
// is removed when the download fails, so that nothing half-received stays behind.
HttpResult HttpDownload(const QString &url, const QString &fileName, const HttpProgress &progress = {},
                        const HttpOptions &options = {});
