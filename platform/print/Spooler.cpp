#include "platform/print/Spooler.h"

#include "platform/values/Exception.h"

#include <QFile>
#include <QHash>
#include <QPagedPaintDevice>
#include <QScopeGuard>
#include <QSysInfo>
#include <QUrl>

#include <cups/cups.h>

#include <utility>

namespace {
QHash<QString, QString> &filePrinters()
{
    static QHash<QString, QString> printers;
    return printers;
}

std::function<QStringList()> &installedNames()
{
    static std::function<QStringList()> source;
    return source;
}

PageJobOpener &pageJobOpener()
{
    static PageJobOpener opener;
    return opener;
}

// The spooler's destinations as Qt's printing lists them: each printer, and an instance of one
// as "printer/instance".
QStringList spoolerDestinations()
{
    cups_dest_t *dests = nullptr;
    const int count = cupsGetDests(&dests);
    QStringList names;
    names.reserve(count);
    for (int i = 0; i < count; ++i) {
        QString name = QString::fromLocal8Bit(dests[i].name);
        if (dests[i].instance) name += QLatin1Char('/') + QString::fromLocal8Bit(dests[i].instance);
        names << name;
    }
    cupsFreeDests(count, dests);
    return names;
}

QStringList installedPrinterNames() { return installedNames() ? installedNames()() : spoolerDestinations(); }

Exception unknownPrinter(const QString &name)
{
    return Exception(QStringLiteral("Impressora \"%1\" não encontrada.").arg(name));
}

bool installed(const QString &name)
{
    return !name.isEmpty() && installedPrinterNames().contains(name, Qt::CaseSensitive);
}

Exception refusedJob(const QString &name)
{
    return Exception(QStringLiteral("A impressora \"%1\" recusou o trabalho: %2").arg(name, QString::fromUtf8(cupsLastErrorString())));
}

// One Print-Job request with the bytes as its document. The queue is named by its resource on the
// connected spooler: the library's job calls look the printer up among the destinations and, on a
// connection to a spooler other than the default one, send to the printer's device instead.
void sendJob(http_t *http, const QString &name, const QString &jobTitle, const QByteArray &bytes)
{
    const QByteArray printer = name.toUtf8();
    const QByteArray resource = "/printers/" + QUrl::toPercentEncoding(name);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s", printer.constData());
    ipp_t *request = ippNewRequest(IPP_OP_PRINT_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, jobTitle.toUtf8().constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, CUPS_FORMAT_RAW);
    const auto deleting = qScopeGuard([&] { ippDelete(request); });
    // Sent chunked, as the library sends its own documents.
    http_status_t status = cupsSendRequest(http, request, resource.constData(), CUPS_LENGTH_VARIABLE);
    if (status == HTTP_STATUS_CONTINUE) status = cupsWriteRequestData(http, bytes.constData(), size_t(bytes.size()));
    if (status != HTTP_STATUS_CONTINUE) throw refusedJob(name);
    ipp_t *response = cupsGetResponse(http, resource.constData());
    ippDelete(response);
    if (!response || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) throw refusedJob(name);
}

using Connection = std::unique_ptr<http_t, decltype(&httpClose)>;

// A connection to the spooler of `server` (a host, or the local spooler's socket path).
Connection connectTo(const QString &server)
{
    const QByteArray h = server.toUtf8();
    http_t *http = httpConnect2(h.constData(), ippPort(), nullptr, AF_UNSPEC, HTTP_ENCRYPTION_IF_REQUESTED, 1, 30000, nullptr);
    if (!http)
        throw Exception(QStringLiteral("Não foi possível conectar ao servidor de impressão %1: %2")
                            .arg(server, QString::fromUtf8(cupsLastErrorString())));
    return Connection(http, &httpClose);
}
}

QStringList SpoolerPrinterNames()
{
    QStringList names = installedPrinterNames();
    QStringList files = filePrinters().keys();
    files.sort();
    for (const QString &f : files)
        if (!names.contains(f)) names << f;
    return names;
}

void SetInstalledPrinterNames(std::function<QStringList()> source) { installedNames() = std::move(source); }

bool SpoolerPrinterExists(const QString &name) { return filePrinters().contains(name) || installed(name); }

void RegisterFilePrinter(const QString &name, const QString &path) { filePrinters().insert(name, path); }

void UnregisterFilePrinter(const QString &name) { filePrinters().remove(name); }

QString SpoolerPrinterFile(const QString &name)
{
    if (const auto file = filePrinters().constFind(name); file != filePrinters().cend()) return *file;
    if (installed(name)) return QString();
    throw unknownPrinter(name);
}

PageJobOpener SetPageJobOpener(PageJobOpener opener) { return std::exchange(pageJobOpener(), std::move(opener)); }

std::unique_ptr<QPagedPaintDevice> OpenPageJob(const QString &name, const QString &jobTitle)
{
    if (!pageJobOpener())
        throw Exception(QStringLiteral("Impressora \"%1\": esta estação não imprime páginas.").arg(name));
    return pageJobOpener()(name, jobTitle);
}

void CheckSpoolerPageJob(const QString &name)
{
    if (filePrinters().contains(name)) return;
    // The spooler's answer to the document Qt has just sent is the thread's last IPP status.
    if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
        throw refusedJob(name);
}

bool IsLocalHost(const QString &host)
{
    for (const char *local : {"localhost", "127.0.0.1", "::1", "."})
        if (host.compare(QLatin1String(local), Qt::CaseInsensitive) == 0) return true;
    return host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0;
}

void SendRawJob(const QString &name, const QString &jobTitle, const QByteArray &bytes, const QString &host)
{
    if (!host.isEmpty() && !IsLocalHost(host)) return sendJob(connectTo(host).get(), name, jobTitle, bytes);
    if (const auto file = filePrinters().constFind(name); file != filePrinters().cend()) {
        QFile out(*file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Append) || out.write(bytes) != bytes.size())
            throw Exception(QStringLiteral("Erro ao enviar para a impressora \"%1\": %2").arg(name, out.errorString()));
        return;
    }
    // Connected first, so that a spooler that stopped since the printer was chosen says so rather
    // than that the printer is gone.
    const Connection http = connectTo(QString::fromUtf8(cupsServer()));
    if (!installed(name)) throw unknownPrinter(name);
    sendJob(http.get(), name, jobTitle, bytes);
}
