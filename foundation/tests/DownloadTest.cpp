/*
 * Exercises TDownload in two stages: the checks on its inputs, then transfers from a local fake
 * HTTP server. Missing input throws EParamError, while an HTTP error only makes Execute return
 * false.
 */
#include "foundation/Download.h"

#include "foundation/Exceptions.h"
#include "foundation/tests/TestHelpers.h"
#include "platform/net/tests/FakeHttpServer.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(TDownload, RefusesAMissingAddressOrFile)
{
    TDownload semUrl;
    semUrl.FileName = QStringLiteral("/tmp/x");
    EXPECT_EQ(MensagemDe<EParamError>([&] { semUrl.Execute(); }), QStringLiteral("Informe a URL"));
    TDownload semArquivo;
    semArquivo.URLDownload = QStringLiteral("http://127.0.0.1/");
    EXPECT_EQ(MensagemDe<EParamError>([&] { semArquivo.Execute(); }), QStringLiteral("Informe o arquivo de destino"));
}

TEST(TDownload, SavesTheFileReportingProgressAndSaysWhetherItFinished)
{
    const QByteArray pacote(50000, 'z');
    // The handler holds pacote by reference, so pacote is declared first and outlives the server.
    FakeHttpServer servidor([&](const FakeHttpRequest &q) {
        FakeHttpResponse r;
        if (q.target == "/pacote") r.body = pacote;
        else r.status = 404;
        return r;
    });
    QTemporaryDir pasta;
    TDownload d;
    d.URLDownload = servidor.Url(QStringLiteral("/pacote"));
    d.FileName = pasta.filePath(QStringLiteral("pacote.zlib"));
    qint64 recebidos = 0;
    d.Progresso = [&](qint64 r, qint64) { recebidos = r; };
    EXPECT_TRUE(d.Execute());
    QFile f(d.FileName);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), pacote);
    // The last progress call must report the full 50000 bytes.
    EXPECT_EQ(recebidos, pacote.size());

    d.URLDownload = servidor.Url(QStringLiteral("/outro"));
    EXPECT_FALSE(d.Execute());
    // The first download left a file at this path, so a failed one must leave neither the old
    // content nor the 404 reply.
    EXPECT_FALSE(QFile::exists(d.FileName));
}
