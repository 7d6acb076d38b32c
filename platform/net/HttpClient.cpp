/*
 * Runs blocking HTTP requests over libcurl, with the answer kept in memory or written to a file. A
 * Request checks the address and configures its handle; if that fails it holds a refusal text,
 * which Perform returns without touching the network. The public functions then add a form or a
 * body destination, which must happen before Perform. During the transfer, libcurl's callbacks
 * write into the Request's own members through stored pointers, so the object has to stay where it
 * was built until the transfer ends. Perform finally turns libcurl's code, the HTTP status and the
 * callbacks' flags into one HttpResult.
 */
#include "platform/net/HttpClient.h"

#include "platform/net/Curl_p.h"
#include "platform/net/NetworkState.h"

#include <QFile>
#include <QUrl>

#include <memory>

namespace {

struct MimeCleanup {
    void operator()(curl_mime *m) const { curl_mime_free(m); }
};

// The address as libcurl should see it; empty when it is not a usable http(s) address.
QByteArray checkedUrl(const QString &url, bool &https)
{
    // Strict parsing rejects malformed addresses instead of repairing them; spaces around the
    // address are tolerated.
    const QUrl u(url.trimmed(), QUrl::StrictMode);
    const QString scheme = u.scheme().toLower();
    https = scheme == QLatin1String("https");
    if (!u.isValid() || u.host().isEmpty() || (!https && scheme != QLatin1String("http"))) return {};
    return u.toEncoded();
}

// Keeps the reason phrase of each status line; a redirect or an interim answer is followed by
// the next one, so the last stays.
size_t readStatusLine(char *data, size_t size, size_t count, void *userData)
{
    // libcurl passes one header line per call, with its line end and without a terminating zero,
    // so the length must come from size and count.
    const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
    if (line.startsWith("HTTP/")) {
        // "HTTP/1.1 429 Too Many Requests" splits into five parts, and those from index 2 on
        // rejoin as "Too Many Requests". "HTTP/2 200" has two parts and leaves an empty phrase.
        const QList<QByteArray> parts = line.split(' ');
        *static_cast<QString *>(userData) = QString::fromLatin1(parts.mid(2).join(' '));
    }
    // Anything but the full count would make libcurl abort the transfer, so uninteresting lines
    // are acknowledged too.
    return size * count;
}

// Where an answer's body goes, counted against its limit: a write that would pass it stops the
// transfer (libcurl then fails it as a write error).
struct BodySink {
    qint64 limit = 0;  // 0: none
    qint64 received = 0;
    bool tooLarge = false;
    std::function<bool(const char *, qint64)> write;

    // With a limit of 100 and 80 bytes received, a block of 20 is accepted and one of 30 is
    // refused whole. The write function must be set before the first block arrives.
    bool Take(const char *data, qint64 n)
    {
        if (limit > 0 && received + n > limit) {
            tooLarge = true;
            return false;
        }
        received += n;
        return write(data, n);
    }
};

// Returning 0 for a block that holds data tells libcurl that writing failed, whether the limit or
// the destination refused it.
size_t takeBody(char *data, size_t size, size_t count, void *userData)
{
    return static_cast<BodySink *>(userData)->Take(data, qint64(size * count)) ? size * count : 0;
}

// "1 MB" for whole mebibytes, bytes otherwise.
QString sizeText(qint64 bytes)
{
    // 5242880 gives "5 MB", while 1500000 is not a whole multiple and gives "1500000 bytes".
    const qint64 mb = 1024 * 1024;
    return bytes % mb == 0 ? QStringLiteral("%1 MB").arg(bytes / mb) : QStringLiteral("%1 bytes").arg(bytes);
}

// What libcurl's transfer callback looks at: the download's progress and the caller's stop.
struct Transfer {
    HttpProgress progress;
    const std::atomic<bool> *stop = nullptr;
};

// Runs inside curl_easy_perform, on the caller's thread, so a slow progress function delays the
// transfer. A return of 1 makes libcurl end with CURLE_ABORTED_BY_CALLBACK, which Perform reports
// as stopped.
int onTransfer(void *userData, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t)
{
    const auto *t = static_cast<const Transfer *>(userData);
    if (t->progress) t->progress(qint64(received), qint64(total));
    return t->stop && t->stop->load() ? 1 : 0;
}

// One request with the settings every request shares; `prepare` adds the method's own.
struct Request {
    std::unique_ptr<CURL, CurlCleanup> curl;
    std::unique_ptr<curl_slist, ListCleanup> headers;
    // Starts empty so that Perform can tell whether libcurl left a detailed message or its general
    // text for the code is needed.
    char errorText[CURL_ERROR_SIZE] = {};
    QByteArray url, userAgent, caFile;
    QString refusal;  // set when the request cannot be made at all
    QString reason;
    BodySink sink;
    Transfer transfer;

    Request(const QString &address, const HttpOptions &options)
    {
        bool https = false;
        url = checkedUrl(address, https);
        if (url.isEmpty()) {
            refusal = QStringLiteral("Endereço inválido: \"%1\"").arg(address);
            return;
        }
        InitCurlOnce();
        curl.reset(curl_easy_init());
        if (!curl) {
            refusal = QStringLiteral("Não foi possível iniciar o cliente HTTP.");
            return;
        }
        CURL *c = curl.get();
        curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
        // Keeps libcurl from using signals for its timeouts, which would be unsafe in a program
        // with several threads.
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(c, CURLOPT_URL, url.constData());
        curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http,https");
        curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, options.followRedirects ? 1L : 0L);
        curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
        caFile = options.caFile.toLocal8Bit();
        if (!caFile.isEmpty()) curl_easy_setopt(c, CURLOPT_CAINFO, caFile.constData());
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(options.connectTimeoutMs));
        // Without this option libcurl sets no limit on the whole request, which is what 0 stands
        // for.
        if (options.timeoutMs > 0) curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(options.timeoutMs));
        curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, readStatusLine);
        curl_easy_setopt(c, CURLOPT_HEADERDATA, &reason);
        // A server that stops sending is given up after a minute instead of holding the caller.
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
        sink.limit = options.maxBodyBytes;
        // This refuses a body whose announced size is over the limit before it is read; the count
        // in BodySink covers answers that announce none.
        if (sink.limit > 0) curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(sink.limit));
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, takeBody);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
        userAgent = options.userAgent;
        if (!userAgent.isEmpty()) curl_easy_setopt(c, CURLOPT_USERAGENT, userAgent.constData());
        for (const auto &[name, value] : options.headers) {
            // On failure curl_slist_append returns null and leaves the existing list alone, so
            // headers still owns it and frees it.
            curl_slist *head = curl_slist_append(headers.get(), (name + ": " + value).constData());
            if (!head) {
                refusal = QStringLiteral("Memória insuficiente.");
                return;
            }
            (void)headers.release();  // the list's head stays the same once it exists
            // Without the release above, this reset would free the very list it is about to own,
            // since appending returns the same head.
            headers.reset(head);
        }
        if (headers) curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
        transfer.stop = options.stop;
        if (transfer.stop) WatchTransfer();
    }

    // Has libcurl call onTransfer while the request runs.
    void WatchTransfer()
    {
        CURL *c = curl.get();
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, onTransfer);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
        // libcurl's progress reporting is off by default, and the callback is not called until
        // this is cleared.
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    }

    HttpResult Perform()
    {
        HttpResult r;
        if (!refusal.isEmpty()) {
            r.error = refusal;
            return r;
        }
        const CURLcode code = curl_easy_perform(curl.get());
        long status = 0;
        curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
        r.status = int(status);
        r.reason = reason;
        r.timedOut = code == CURLE_OPERATION_TIMEDOUT;
        // An announced size over the limit has its own libcurl code, but a refusal by the sink
        // looks like an ordinary write error, so the sink's flag is needed as well.
        r.tooLarge = sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED;
        r.stopped = code == CURLE_ABORTED_BY_CALLBACK;
        // The order matters: a stop or an oversized body also gives a failing code, and testing
        // that code first would show libcurl's generic text. The status is judged last, so a
        // complete 404 answer ends with ok false and "HTTP 404".
        if (r.stopped)
            r.error = QStringLiteral("A requisição foi interrompida.");
        else if (r.tooLarge)
            r.error = QStringLiteral("A resposta passou do limite de %1 e foi recusada.").arg(sizeText(sink.limit));
        else if (code != CURLE_OK)
            r.error = errorText[0] ? QString::fromUtf8(errorText) : QString::fromUtf8(curl_easy_strerror(code));
        else if (status < 200 || status > 299)
            r.error = QStringLiteral("HTTP %1").arg(status);
        else
            r.ok = true;
        return r;
    }

    // Performs it with the answer's body kept in the result.
    HttpResult PerformKeepingBody()
    {
        QByteArray body;
        // The write function refers to the local body, which works because Perform returns only
        // after the transfer has ended.
        sink.write = [&body](const char *data, qint64 n) {
            body.append(data, qsizetype(n));
            return true;
        };
        HttpResult r = Perform();
        // Other failures keep what arrived: an error status keeps its page, and a timeout the part
        // received.
        if (!r.tooLarge) r.body = body;
        return r;
    }
};

}  // namespace

HttpResult HttpPostForm(const QString &url, const QList<HttpFormField> &fields, const HttpOptions &options)
{
    return HttpPostForm(url, fields, {}, options);
}

HttpResult HttpPostForm(const QString &url, const QList<HttpFormField> &fields, const QList<HttpFilePart> &files,
                        const HttpOptions &options)
{
    Request request(url, options);
    std::unique_ptr<curl_mime, MimeCleanup> form;
    // A refused request may have no handle to build a form on; it goes straight to the call below,
    // which returns the refusal.
    if (request.refusal.isEmpty()) {
        CURL *c = request.curl.get();
        form.reset(curl_mime_init(c));
        for (const HttpFormField &f : fields) {
            curl_mimepart *part = curl_mime_addpart(form.get());
            curl_mime_name(part, f.name.toUtf8().constData());
            const QByteArray value = f.value.toUtf8();
            // The explicit size lets a value hold zero bytes, which would otherwise end it.
            curl_mime_data(part, value.constData(), size_t(value.size()));
        }
        for (const HttpFilePart &f : files) {
            // libcurl copies every value it is given, so the temporaries may go.
            curl_mimepart *part = curl_mime_addpart(form.get());
            curl_mime_name(part, f.name.toUtf8().constData());
            curl_mime_filename(part, f.fileName.toUtf8().constData());
            curl_mime_type(part, f.contentType.toUtf8().constData());
            curl_mime_data(part, f.content.constData(), size_t(f.content.size()));
        }
        // Setting the form also turns the request into a POST. The form is declared after the
        // request, so it outlives the transfer and is freed before the handle.
        curl_easy_setopt(c, CURLOPT_MIMEPOST, form.get());
    }
    return request.PerformKeepingBody();
}

bool SecureOrLoopback(const QString &url)
{
    bool https = false;
    // Uses the same check as the requests do, so an address they would refuse gives false here,
    // whatever its host.
    if (checkedUrl(url, https).isEmpty()) return false;
    if (https) return true;
    return IsLoopbackHost(QUrl(url.trimmed()).host());
}

HttpResult HttpGet(const QString &url, const HttpOptions &options)
{
    // The temporary Request lives until the end of this full expression, so the pointers given to
    // libcurl hold for the whole transfer.
    return Request(url, options).PerformKeepingBody();
}

HttpResult HttpDownload(const QString &url, const QString &fileName, const HttpProgress &progress, const HttpOptions &options)
{
    Request request(url, options);
    // Returning before the file is touched leaves an existing one in place when the request cannot
    // be made.
    if (!request.refusal.isEmpty()) return request.Perform();

    QFile file(fileName);
    // An existing file would keep its own permissions, so it is removed and created anew. NewOnly
    // makes the open fail if the name is taken again in between.
    QFile::remove(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        HttpResult r;
        r.error = QStringLiteral("Não foi possível criar o arquivo \"%1\": %2").arg(fileName, file.errorString());
        return r;
    }
    // A short write, as on a full disk, returns false and so ends the transfer.
    request.sink.write = [&file](const char *data, qint64 n) { return file.write(data, n) == n; };
    if (progress) {
        request.transfer.progress = progress;
        // When a stop flag was given the constructor has already done this; repeating it sets the
        // same options again.
        request.WatchTransfer();
    }
    HttpResult r = request.Perform();
    // QFile buffers its writes, so a disk error can first appear here, after libcurl has reported
    // success.
    if (r.ok && !file.flush()) {
        r.ok = false;
        r.error = file.errorString();
    }
    // Closed before the removal, because Windows does not delete a file that is still open this
    // way. An error status also leads to removal, so the server's error page does not pass for the
    // download.
    file.close();
    if (!r.ok) QFile::remove(fileName);
    return r;
}
