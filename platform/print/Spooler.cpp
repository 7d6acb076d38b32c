#include "platform/print/Spooler.h"

#include "platform/values/Exception.h"

#include <QFile>
#include <QHash>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

namespace {
QHash<QString, QString> &filePrinters()
{
    static QHash<QString, QString> printers;
    return printers;
}

Exception unknownPrinter(const QString &name)
{
    return Exception(QStringLiteral("Impressora \"%1\" não encontrada.").arg(name));
}

bool installed(const QString &name)
{
    return !name.isEmpty() && QPrinterInfo::availablePrinterNames().contains(name, Qt::CaseSensitive);
}
}

QStringList SpoolerPrinterNames()
{
    QStringList names = QPrinterInfo::availablePrinterNames();
    QStringList files = filePrinters().keys();
    files.sort();
    for (const QString &f : files)
        if (!names.contains(f)) names << f;
    return names;
}

bool SpoolerPrinterExists(const QString &name) { return filePrinters().contains(name) || installed(name); }

void RegisterFilePrinter(const QString &name, const QString &path) { filePrinters().insert(name, path); }

void UnregisterFilePrinter(const QString &name) { filePrinters().remove(name); }

std::unique_ptr<QPrinter> OpenSpoolerPrinter(const QString &name, const QString &jobTitle)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (const auto file = filePrinters().constFind(name); file != filePrinters().cend()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(*file);
    } else if (installed(name)) {
        printer->setPrinterName(name);
    } else {
        throw unknownPrinter(name);
    }
    printer->setDocName(jobTitle);
    return printer;
}

void SendRawJob(const QString &name, const QString &jobTitle, const QByteArray &bytes)
{
    if (const auto file = filePrinters().constFind(name); file != filePrinters().cend()) {
        QFile out(*file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Append) || out.write(bytes) != bytes.size())
            throw Exception(QStringLiteral("Erro ao enviar para a impressora \"%1\": %2").arg(name, out.errorString()));
        return;
    }
    if (!installed(name)) throw unknownPrinter(name);
    const QByteArray printer = name.toUtf8();
    const QByteArray title = jobTitle.toUtf8();
    const auto refused = [&] {
        return Exception(QStringLiteral("A impressora \"%1\" recusou o trabalho: %2")
                             .arg(name, QString::fromUtf8(cupsLastErrorString())));
    };
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, printer.constData(), title.constData(), 0, nullptr);
    if (job == 0) throw refused();
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, printer.constData(), job, title.constData(), CUPS_FORMAT_RAW, 1) !=
            HTTP_STATUS_CONTINUE ||
        cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), size_t(bytes.size())) != HTTP_STATUS_CONTINUE ||
        cupsFinishDocument(CUPS_HTTP_DEFAULT, printer.constData()) != IPP_STATUS_OK) {
        const Exception e = refused();
        cupsCancelJob(printer.constData(), job);
        throw e;
    }
}
