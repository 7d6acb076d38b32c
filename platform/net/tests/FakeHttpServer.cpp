/*
 * Answers one HTTP request per connection and keeps it for the test to inspect. Serve runs in the
 * server's thread: readRequest collects and parses the request, the handler turns it into a
 * response, the request is stored, and the response goes out. A request that does not arrive whole
 * is neither handled nor stored. fMutex guards fRequests, which the server's thread fills and
 * Requests() copies for the caller.
 */
#include "platform/net/tests/FakeHttpServer.h"

#include <QTcpSocket>


namespace {

constexpr int WaitMs = 5000;

void send(QTcpSocket &socket, const QByteArray &bytes)
{
    // write only queues bytes, so the loop waits until they are handed on; a wait that fails ends
    // it without telling the caller.
    socket.write(bytes);
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(WaitMs)) {
    }
}

// Reads one request; false when the client sent none (or gave up, as a refused TLS client does).
bool readRequest(QTcpSocket &socket, FakeHttpRequest &request)
{
    // What the TLS handshake brought along is already read; wait only for what has not come.
    QByteArray buffer = socket.readAll();
    qsizetype end;
    while ((end = buffer.indexOf("\r\n\r\n")) < 0) {
        if (!socket.waitForReadyRead(WaitMs)) return false;
        buffer += socket.readAll();
    }
    // Splitting at LF leaves a CR on each line, which the trimmed() calls below remove.
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.target = first.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0) request.headers.append({lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
    }
    // A client that sent this header, as libcurl may for a larger body, holds the body back until
    // the interim reply comes or its own patience ends.
    if (request.Header("Expect").toLower() == "100-continue") send(socket, "HTTP/1.1 100 Continue\r\n\r\n");
    // Without a Content-Length this is 0, so the loop below does not run and the body is whatever
    // came with the headers.
    const qsizetype length = request.Header("Content-Length").toLongLong();
    request.body = buffer.mid(end + 4);
    while (request.body.size() < length) {
        request.body += socket.readAll();
        if (request.body.size() < length && !socket.waitForReadyRead(WaitMs)) return false;
    }
    return true;
}

QByteArray reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 404: return "Not Found";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    // With status 418 the status line is then "HTTP/1.1 418 ", keeping the space that HTTP
    // requires before the phrase.
    default: return {};  // a reason phrase may be empty
    }
}

}  // namespace

QByteArray FakeHttpRequest::Header(const QByteArray &name) const
{
    for (const auto &[n, v] : headers)
        if (n.compare(name, Qt::CaseInsensitive) == 0) return v;
    return {};
}

QList<FakeFormPart> FakeHttpRequest::FormParts() const
{
    QList<FakeFormPart> parts;
    const QByteArray type = Header("Content-Type");
    const qsizetype at = type.indexOf("boundary=");
    if (at < 0) return parts;
    // "multipart/form-data; boundary=abc" gives "--abc". The rest of the header is taken as it
    // stands, so the boundary must be the last parameter and unquoted.
    const QByteArray delimiter = "--" + type.mid(at + 9).trimmed();
    qsizetype from = body.indexOf(delimiter);
    while (from >= 0) {
        // After the closing "--abc--" the 2 skips the final dashes instead of a CRLF; no further
        // delimiter is found and the loop ends.
        const qsizetype start = from + delimiter.size() + 2;  // past the delimiter's CRLF
        const qsizetype next = body.indexOf("\r\n" + delimiter, start);
        if (next < 0) break;
        const QByteArray part = body.mid(start, next - start);
        const qsizetype headersEnd = part.indexOf("\r\n\r\n");
        if (headersEnd >= 0) {
            FakeFormPart p;
            for (const QByteArray &line : part.left(headersEnd).split('\n')) {
                const qsizetype colon = line.indexOf(':');
                const QByteArray header = line.left(colon).trimmed().toLower(), value = line.mid(colon + 1).trimmed();
                if (header == "content-type") p.contentType = value;
                if (header != "content-disposition") continue;
                // name="..." and filename="...", as libcurl writes them (no quote inside).
                for (const QByteArray &parameter : value.split(';')) {
                    const QByteArray t = parameter.trimmed();
                    // For name="file" the 6 skips the opening name=" and chopped(1) drops the
                    // closing quote.
                    if (t.startsWith("name=\"")) p.name = t.mid(6).chopped(1);
                    if (t.startsWith("filename=\"")) p.fileName = t.mid(10).chopped(1);
                }
            }
            p.content = part.mid(headersEnd + 4);
            parts << p;
        }
        // Skips the CRLF before the delimiter, so that from again points at its dashes.
        from = next + 2;
    }
    return parts;
}

QByteArray FakeHttpRequest::FormField(const QByteArray &name) const
{
    for (const FakeFormPart &p : FormParts())
        if (p.name == name) return p.content;
    return {};
}

// The lambda uses this object from another thread, so fThread is initialised after the members
// Serve needs and destroyed before them.
FakeHttpServer::FakeHttpServer(FakeHttpHandler handler, bool tls)
    : fHandler(std::move(handler)), fTls(tls), fThread([this](QTcpSocket &socket) { Serve(socket); }, tls, false)
{
}

FakeHttpServer::~FakeHttpServer() = default;

QString FakeHttpServer::Url(const QString &path) const
{
    // The path is inserted last, so a percent sequence in it is not taken for a placeholder; it
    // must bring its own leading slash.
    return QStringLiteral("%1://127.0.0.1:%2%3").arg(fTls ? QStringLiteral("https") : QStringLiteral("http")).arg(Port()).arg(path);
}

QList<FakeHttpRequest> FakeHttpServer::Requests() const
{
    std::lock_guard lock(fMutex);
    return fRequests;
}

void FakeHttpServer::Serve(QTcpSocket &socket)
{
    FakeHttpRequest request;
    if (!readRequest(socket, request)) return;
    // The handler runs without the lock, so it may call Requests(); the request it is answering is
    // not in that list yet.
    const FakeHttpResponse response = fHandler(request);
    {
        std::lock_guard lock(fMutex);
        // Stored before the response is sent, so a client that has its answer finds the request in
        // Requests().
        fRequests << request;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reason(response.status) + "\r\n";
    if (response.announceLength) head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    head += "Connection: close\r\n";
    for (const auto &[n, v] : response.headers) head += n + ": " + v + "\r\n";
    send(socket, head + "\r\n" + response.body);
}
