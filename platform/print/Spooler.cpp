#include "platform/print/Spooler.h"

#include "platform/values/Exception.h"

#include <QFile>
#include <QHash>
#include <QPagedPaintDevice>
#include <QScopeGuard>
#include <QSysInfo>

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

void sendJob(http_t *http, const QString &name, const QString &jobTitle, const QByteArray &bytes)
{
    const QByteArray printer = name.toUtf8();
    const QByteArray title = jobTitle.toUtf8();
    const auto refused = [&] {
        return Exception(QStringLiteral("A impressora \"%1\" recusou o trabalho: %2")
                             .arg(name, QString::fromUtf8(cupsLastErrorString())));
    };
    const int job = cupsCreateJob(http, printer.constData(), title.constData(), 0, nullptr);
    if (job == 0) throw refused();
    if (cupsStartDocument(http, printer.constData(), job, title.constData(), CUPS_FORMAT_RAW, 1) != HTTP_STATUS_CONTINUE ||
        cupsWriteRequestData(http, bytes.constData(), size_t(bytes.size())) != HTTP_STATUS_CONTINUE ||
        cupsFinishDocument(http, printer.constData()) != IPP_STATUS_OK) {
        const Exception e = refused();
        cupsCancelJob2(http, printer.constData(), job, 0);
        throw e;
    }
}

void sendRemoteRawJob(const QString &host, const QString &name, const QString &jobTitle, const QByteArray &bytes)
{
    const QByteArray h = host.toUtf8();
    http_t *http = httpConnect2(h.constData(), ippPort(), nullptr, AF_UNSPEC, HTTP_ENCRYPTION_IF_REQUESTED, 1, 30000, nullptr);
    if (!http)
        throw Exception(QStringLiteral("Não foi possível conectar ao servidor de impressão %1: %2")
                            .arg(host, QString::fromUtf8(cupsLastErrorString())));
    const auto closing = qScopeGuard([&] { httpClose(http); });
    sendJob(http, name, jobTitle, bytes);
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

bool IsLocalHost(const QString &host)
{
    for (const char *local : {"localhost", "127.0.0.1", "::1", "."})
        if (host.compare(QLatin1String(local), Qt::CaseInsensitive) == 0) return true;
    return host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0;
}

void SendRawJob(const QString &name, const QString &jobTitle, const QByteArray &bytes, const QString &host)
{
    if (!host.isEmpty() && !IsLocalHost(host)) return sendRemoteRawJob(host, name, jobTitle, bytes);
    if (const auto file = filePrinters().constFind(name); file != filePrinters().cend()) {
        QFile out(*file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Append) || out.write(bytes) != bytes.size())
            throw Exception(QStringLiteral("Erro ao enviar para a impressora \"%1\": %2").arg(name, out.errorString()));
        return;
    }
    if (!installed(name)) throw unknownPrinter(name);
    sendJob(CUPS_HTTP_DEFAULT, name, jobTitle, bytes);
}
