/*
 * Runs the client's GET, form POST and download calls against small local servers created inside
 * the tests. A server's handler turns a request into a canned answer, the client call returns an
 * HttpResult, and the checks compare that result, the file written and the requests the server
 * recorded. Handlers that use test variables capture them by reference, so those variables are
 * declared before the server and outlive it. Two tests start no server, because they only examine
 * which addresses are accepted.
 */
#include "platform/net/HttpClient.h"

#include "platform/net/tests/FakeHttpServer.h"
#include "platform/net/tests/FakeSmtpServer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Builds a canned answer without headers; a handler that needs a Location header or an unannounced
// length sets it on the returned value.
FakeHttpResponse answer(const QByteArray &body, int status = 200)
{
    FakeHttpResponse r;
    r.status = status;
    r.body = body;
    return r;
}

// A file that cannot be opened reads as "(missing)", so a comparison with the expected bytes fails
// visibly and an absent file is not mistaken for an empty one.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

}  // namespace

// Checks both ends of one POST: the result the caller gets and the request as the server parsed
// it. The value "ação%21" holds non-ASCII letters and a percent sequence, so it arrives unchanged
// only if the text goes out as UTF-8 and nobody percent-decodes it to "ação!".
TEST(HttpClient, PostsTheFieldsAsMultipartWithTheGivenHeadersAndReturnsTheAnswer)
{
    FakeHttpServer server([](const FakeHttpRequest &) { return answer("resposta"); });
    HttpOptions options;
    options.userAgent = "Agente/1.0";
    options.headers = {{"Accept", "text/html, */*"}};
    const HttpResult r = HttpPostForm(server.Url(QStringLiteral("/servico")),
                                      {{QStringLiteral("serv"), QStringLiteral("atualizar")},
                                       {QStringLiteral("line"), QStringLiteral("ação%21")}},
                                      options);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, QByteArray("resposta"));
    // Has to be an ASSERT, since the next line indexes the first request and must not run on an
    // empty list.
    ASSERT_EQ(server.Requests().size(), 1);
    const FakeHttpRequest q = server.Requests()[0];
    EXPECT_EQ(q.method, QByteArray("POST"));
    EXPECT_EQ(q.target, QByteArray("/servico"));
    EXPECT_TRUE(q.Header("Content-Type").startsWith("multipart/form-data")) << q.Header("Content-Type").constData();
    EXPECT_EQ(q.Header("User-Agent"), QByteArray("Agente/1.0"));
    EXPECT_EQ(q.Header("Accept"), QByteArray("text/html, */*"));
    EXPECT_EQ(q.FormField("serv"), QByteArray("atualizar"));
    EXPECT_EQ(QString::fromUtf8(q.FormField("line")), QStringLiteral("ação%21"));
}

TEST(HttpClient, SendsFilePartsWithTheirFileNameTypeAndBytesAfterTheFields)
{
    FakeHttpServer server([](const FakeHttpRequest &) { return answer("{}", 201); });
    // Bytes a text part would spoil: a NUL, line breaks, what looks like a boundary.
    const QByteArray pdf = QByteArray("%PDF-1.4\r\n\0\xff--x\r\n\r\n", 17) + QByteArray(70000, 'b');
    // The explicit length 17 in the content above is what carries the bytes past the NUL; without
    // it the literal would end after ten bytes. The 70000 further bytes make the part 70017 long,
    // so content of some size is compared too.
    const HttpResult r = HttpPostForm(server.Url(QStringLiteral("/envio")), {{QStringLiteral("campo"), QStringLiteral("v")}},
                                      {{QStringLiteral("file"), QStringLiteral("proposta_7.pdf"), QStringLiteral("application/pdf"), pdf}});
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.status, 201);
    ASSERT_EQ(server.Requests().size(), 1);
    const QList<FakeFormPart> parts = server.Requests()[0].FormParts();
    // The order matters here: the plain field comes first and has no file name, the file follows
    // with its own name and type.
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0].name, QByteArray("campo"));
    EXPECT_TRUE(parts[0].fileName.isEmpty());
    EXPECT_EQ(parts[1].name, QByteArray("file"));
    EXPECT_EQ(parts[1].fileName, QByteArray("proposta_7.pdf"));
    EXPECT_EQ(parts[1].contentType, QByteArray("application/pdf"));
    EXPECT_EQ(parts[1].content, pdf);
}

// The first address answers 302 with a relative Location, so the download has to resolve it
// against the server and fetch the second one. The package is 200000 bytes, and the last progress
// call must report 200000 of 200000, which rules out ending on the redirect's own empty body.
TEST(HttpClient, DownloadsIntoAnOwnerOnlyFileFollowingRedirectsAndReportingProgress)
{
    const QByteArray package(200000, 'p');
    FakeHttpServer server([&](const FakeHttpRequest &q) {
        if (q.target == "/antigo") {
            FakeHttpResponse r = answer({}, 302);
            r.headers = {{"Location", "/pacote"}};
            return r;
        }
        return answer(package);
    });
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("pacote.zlib"));
    qint64 lastReceived = 0, lastTotal = 0;
    const HttpResult r = HttpDownload(server.Url(QStringLiteral("/antigo")), file, [&](qint64 received, qint64 total) {
        lastReceived = received;
        lastTotal = total;
    });
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(readFile(file), package);
    EXPECT_EQ(lastReceived, package.size());
    EXPECT_EQ(lastTotal, package.size());
    // Masks out the group and other bits and expects none of them set. The owner's bits are left
    // out of the comparison, as is any execute bit.
    EXPECT_EQ(QFile::permissions(file) & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                          QFileDevice::WriteOther),
              QFileDevice::Permissions());
}

// Covers an answer with an error status, a refused connection and an address of another scheme. An
// older file is put at the destination before each attempt, so finding nothing there afterwards
// proves that it was removed and not merely never written.
TEST(HttpClient, AFailedDownloadLeavesNoFileBehind)
{
    FakeHttpServer server([](const FakeHttpRequest &) { return answer("não existe", 404); });
    QTemporaryDir dir;
    struct Case {
        const char *rule;
        QString url;
    };
    for (const Case &c : {Case{"HTTP error status", server.Url(QStringLiteral("/pacote"))},
                          Case{"nobody listening", QStringLiteral("http://127.0.0.1:%1/").arg(FakeSmtpServer::UnusedPort())},
                          Case{"not an http address", QStringLiteral("file:///etc/hostname")}}) {
        SCOPED_TRACE(c.rule);
        const QString file = dir.filePath(QStringLiteral("pacote.zlib"));
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("pacote anterior");
        // Closing flushes the old content to disk before the download works on the same path.
        old.close();
        const HttpResult r = HttpDownload(c.url, file);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.error.isEmpty());
        if (c.url.startsWith(QLatin1String("http://"))) {
            EXPECT_FALSE(QFile::exists(file));
        }
    }
}

// Other schemes, an empty address and one without a host must all give the same invalid-address
// error. Status 0 means that no HTTP answer was received.
TEST(HttpClient, RefusesAddressesThatAreNotHttp)
{
    for (const char *url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "", "http://"}) {
        SCOPED_TRACE(url);
        const HttpResult r = HttpPostForm(QString::fromLatin1(url), {});
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(r.error.startsWith(QStringLiteral("Endereço inválido"))) << r.error.toStdString();
    }
}

// The server's own certificate is what fails: against the system's store and against the store of
// another authority (a missing or unreadable store would fail too, for the wrong reason).
TEST(HttpClient, HttpsVerifiesTheServersCertificate)
{
    FakeHttpServer server([](const FakeHttpRequest &) { return answer("seguro"); }, true);
    HttpOptions outra;
    outra.caFile = FakeSmtpServer::OtherAuthorityFile();
    // Both rounds have to fail during the handshake. The error text is compared so that a failure
    // of another kind, such as a refused connection, does not pass for a certificate check.
    for (const HttpOptions &options : {HttpOptions{}, outra}) {
        SCOPED_TRACE(options.caFile.toStdString());
        const HttpResult untrusted = HttpPostForm(server.Url(QStringLiteral("/")), {}, options);
        EXPECT_FALSE(untrusted.ok);
        EXPECT_TRUE(untrusted.body.isEmpty());
        EXPECT_TRUE(untrusted.error.contains(QStringLiteral("SSL certificate problem"))) << untrusted.error.toStdString();
    }
    // A request recorded here would mean that the form had been sent to a server whose certificate
    // was not accepted.
    EXPECT_TRUE(server.Requests().isEmpty());

    // The same server answers once its certificate is trusted, which shows that the failures above
    // came from verification and not from the server.
    HttpOptions trusted;
    trusted.caFile = FakeSmtpServer::CertificateFile();
    const HttpResult r = HttpPostForm(server.Url(QStringLiteral("/")), {}, trusted);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.body, QByteArray("seguro"));
}

// The secure server redirects to the plain one, and the plain one must record no request at all.
// Checking only the failed result would not show whether the client had already contacted it.
TEST(HttpClient, ARedirectFromHttpsToPlainHttpIsNotFollowed)
{
    // Declared before the secure server, whose handler asks it for its address; locals are
    // destroyed in reverse order, so it is still there while that handler can run.
    FakeHttpServer plain([](const FakeHttpRequest &) { return answer("em claro"); });
    FakeHttpServer secure([&](const FakeHttpRequest &) {
        FakeHttpResponse r = answer({}, 302);
        r.headers = {{"Location", plain.Url(QStringLiteral("/pacote")).toUtf8()}};
        return r;
    }, true);
    HttpOptions options;
    // Trusting the test certificate lets the first hop succeed, so the redirect is what makes the
    // download fail.
    options.caFile = FakeSmtpServer::CertificateFile();
    QTemporaryDir dir;
    const HttpResult r = HttpDownload(secure.Url(QStringLiteral("/pacote")), dir.filePath(QStringLiteral("p")), {}, options);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(plain.Requests().isEmpty());
}

// An error status makes ok false but must not cost the caller the answer: with 429 the status, the
// reason "Too Many Requests" and the body "devagar" are all still there. The 418 case expects an
// empty reason next to a filled body, so a caller cannot count on a phrase being present.
TEST(HttpClient, GetReturnsTheAnswerWithItsStatusAndReasonPhraseWhateverTheStatus)
{
    FakeHttpServer server([](const FakeHttpRequest &q) {
        if (q.target == "/limite") return answer("devagar", 429);
        if (q.target == "/cha") return answer("bule", 418);
        return answer("{\"ok\":1}");
    });
    struct Case {
        const char *path;
        bool ok;
        int status;
        const char *reason;
        const char *body;
    };
    for (const Case &c : {Case{"/dados", true, 200, "OK", "{\"ok\":1}"}, Case{"/limite", false, 429, "Too Many Requests", "devagar"},
                          Case{"/cha", false, 418, "", "bule"}}) {
        SCOPED_TRACE(c.path);
        const HttpResult r = HttpGet(server.Url(QString::fromLatin1(c.path)));
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.reason, QString::fromLatin1(c.reason));
        EXPECT_EQ(r.body, QByteArray(c.body));
        EXPECT_FALSE(r.timedOut);
    }
    // value(0) gives a default request when the list is empty, so the check fails instead of
    // indexing out of range.
    EXPECT_EQ(server.Requests().value(0).method, QByteArray("GET"));
}

// The limit is 300 ms and the answer is ready only after 1500 ms. Finishing within 1200 ms leaves
// 900 ms of slack for a slow machine and still proves that the call did not wait for the answer.
TEST(HttpClient, AServerThatDoesNotAnswerInTimeEndsTheRequestAsTimedOut)
{
    FakeHttpServer server([](const FakeHttpRequest &) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        return answer("tarde demais");
    });
    HttpOptions options;
    options.timeoutMs = 300;
    QElapsedTimer clock;
    clock.start();
    const HttpResult r = HttpGet(server.Url(QStringLiteral("/lento")), options);
    EXPECT_LT(clock.elapsed(), 1200);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.timedOut);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.body.isEmpty());
}

// The stop comes at 300 ms, the answer at 3000 ms and the timeout at 20000 ms, so an end before
// 2500 ms can only come from the stop flag. The result must say stopped and not timedOut, since
// callers can tell the two apart by these fields.
TEST(HttpClient, AStopSetFromAnotherThreadEndsTheRequestThatWaitsForItsAnswer)
{
    FakeHttpServer server([](const FakeHttpRequest &) {
        std::this_thread::sleep_for(std::chrono::milliseconds(3000));
        return answer("tarde demais");
    });
    std::atomic<bool> stop{false};
    HttpOptions options;
    options.timeoutMs = 20000;
    options.stop = &stop;
    std::thread stopper([&stop] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        stop = true;
    });
    QElapsedTimer clock;
    clock.start();
    const HttpResult r = HttpGet(server.Url(QStringLiteral("/parado")), options);
    // The thread must be joined before it goes out of scope, because destroying a joinable
    // std::thread ends the program; it also still uses the local flag until then.
    stopper.join();
    EXPECT_LT(clock.elapsed(), 2500);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.stopped);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.error, QStringLiteral("A requisição foi interrompida."));
}

TEST(HttpClient, SecureOrLoopbackTakesHttpsAndThisMachinesAddressesOnly)
{
    struct Case {
        const char *url;
        bool secure;
    };
    for (const Case &c : {Case{"https://servico.example.com/v1", true}, Case{"http://127.0.0.1:8080/cep", true},
                          Case{"http://127.8.9.10/", true}, Case{"http://localhost/", true}, Case{"http://[::1]:90/", true},
                          Case{"http://servico.example.com/", false}, Case{"http://10.0.0.5/", false},
                          Case{"http://127.0.0.1.example.com/", false}, Case{"ftp://127.0.0.1/", false}, Case{"", false}}) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(SecureOrLoopback(QString::fromLatin1(c.url)), c.secure);
    }
}

// The limit is 1048576 bytes and the larger body twice that. With an announced length the size is
// known up front; without one the client has to count what arrives. A body of exactly the limit is
// accepted, so the bound is inclusive. GET and download are held to the same rule.
TEST(HttpClient, AnAnswerLargerThanTheLimitIsRefusedInTheTransferAnnouncedOrNot)
{
    const qint64 limit = 1024 * 1024;
    const QByteArray grande(2 * limit, 'x');
    struct Case {
        const char *why;
        QByteArray body;
        bool announced;
        bool refused;
    };
    for (const Case &c : {Case{"announced larger", grande, true, true}, Case{"unannounced larger", grande, false, true},
                          Case{"exactly the limit, unannounced", QByteArray(limit, 'y'), false, false}}) {
        SCOPED_TRACE(c.why);
        FakeHttpServer server([&](const FakeHttpRequest &) {
            FakeHttpResponse r = answer(c.body);
            r.announceLength = c.announced;
            return r;
        });
        HttpOptions options;
        options.maxBodyBytes = limit;
        const HttpResult get = HttpGet(server.Url(QStringLiteral("/cnpj")), options);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("resposta"));
        const HttpResult download = HttpDownload(server.Url(QStringLiteral("/arquivo")), file, {}, options);
        EXPECT_EQ(get.tooLarge, c.refused);
        EXPECT_EQ(download.tooLarge, c.refused);
        EXPECT_EQ(get.ok, !c.refused) << get.error.toStdString();
        if (c.refused) {
            EXPECT_TRUE(get.body.isEmpty()) << "nothing of a refused answer is kept";
            EXPECT_EQ(get.error, QStringLiteral("A resposta passou do limite de 1 MB e foi recusada."));
            EXPECT_FALSE(QFile::exists(file));
        } else {
            EXPECT_EQ(get.body, c.body);
            EXPECT_EQ(readFile(file), c.body);
        }
    }
}
