#include "platform/net/HttpClient.h"

#include "platform/net/tests/FakeHttpServer.h"
#include "platform/net/tests/FakeSmtpServer.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

FakeHttpResponse answer(const QByteArray &body, int status = 200)
{
    FakeHttpResponse r;
    r.status = status;
    r.body = body;
    return r;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

}  // namespace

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
    EXPECT_EQ(QFile::permissions(file) & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                          QFileDevice::WriteOther),
              QFileDevice::Permissions());
}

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
        old.close();
        const HttpResult r = HttpDownload(c.url, file);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.error.isEmpty());
        if (c.url.startsWith(QLatin1String("http://"))) {
            EXPECT_FALSE(QFile::exists(file));
        }
    }
}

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
    for (const HttpOptions &options : {HttpOptions{}, outra}) {
        SCOPED_TRACE(options.caFile.toStdString());
        const HttpResult untrusted = HttpPostForm(server.Url(QStringLiteral("/")), {}, options);
        EXPECT_FALSE(untrusted.ok);
        EXPECT_TRUE(untrusted.body.isEmpty());
        EXPECT_TRUE(untrusted.error.contains(QStringLiteral("SSL certificate problem"))) << untrusted.error.toStdString();
    }
    EXPECT_TRUE(server.Requests().isEmpty());

    HttpOptions trusted;
    trusted.caFile = FakeSmtpServer::CertificateFile();
    const HttpResult r = HttpPostForm(server.Url(QStringLiteral("/")), {}, trusted);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.body, QByteArray("seguro"));
}

TEST(HttpClient, ARedirectFromHttpsToPlainHttpIsNotFollowed)
{
    FakeHttpServer plain([](const FakeHttpRequest &) { return answer("em claro"); });
    FakeHttpServer secure([&](const FakeHttpRequest &) {
        FakeHttpResponse r = answer({}, 302);
        r.headers = {{"Location", plain.Url(QStringLiteral("/pacote")).toUtf8()}};
        return r;
    }, true);
    HttpOptions options;
    options.caFile = FakeSmtpServer::CertificateFile();
    QTemporaryDir dir;
    const HttpResult r = HttpDownload(secure.Url(QStringLiteral("/pacote")), dir.filePath(QStringLiteral("p")), {}, options);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(plain.Requests().isEmpty());
}
