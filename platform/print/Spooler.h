#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QPagedPaintDevice;

// The printers of the system's spooler (CUPS), chosen by name for each job: nothing here selects
// a printer for the whole program, and a name no printer has is an error, never the default printer.

// The installed printers in the spooler's order, then the file printers.
QStringList SpoolerPrinterNames();
// Where the installed printers' names come from: the spooler, unless a test puts a list of its
// own in its place (an empty function goes back to the spooler). A machine without printers, as
// in CI, has none to list.
void SetInstalledPrinterNames(std::function<QStringList()> source);
// Exact name; letter case counts.
bool SpoolerPrinterExists(const QString &name);

// A printer whose jobs go to a file: page jobs as a PDF document (the file is replaced), raw
// jobs appended as they are. It stands beside the installed printers under its own name.
void RegisterFilePrinter(const QString &name, const QString &path);
void UnregisterFilePrinter(const QString &name);

// The file a page job on the named printer goes to: a file printer's, empty for an installed
// printer. Throws Exception when no printer has the name.
QString SpoolerPrinterFile(const QString &name);

// A page job on the named printer, ready for a QPainter. Page jobs draw through Qt's printing,
// which this library leaves to the screens' side (SpoolerPrinter.h): the program installs the
// opener at start-up, so that the receipt printers draw pages without linking widgets. With no
// opener installed a page job is refused; so is a name no printer has.
using PageJobOpener = std::function<std::unique_ptr<QPagedPaintDevice>(const QString &name, const QString &jobTitle)>;
// Installs `opener` (empty: none) and returns the one it replaces.
PageJobOpener SetPageJobOpener(PageJobOpener opener);
std::unique_ptr<QPagedPaintDevice> OpenPageJob(const QString &name, const QString &jobTitle);
// After a page job on the named printer has ended (QPainter::end), on the same thread: throws
// Exception when the spooler refused it. Qt hands the document to the spooler without looking at
// the answer, so without this a refused page would pass for printed.
void CheckSpoolerPageJob(const QString &name);
// One raw job: the bytes go to the printer as they are, in its own command language. With a
// `host`, the job goes to the printer of that name on that machine's spooler (IPP), unless the
// host is this machine. Throws Exception when no printer has the name, the host cannot be
// reached or the spooler refuses the job.
void SendRawJob(const QString &name, const QString &jobTitle, const QByteArray &bytes, const QString &host = QString());
// True for the names of this machine ("localhost", "127.0.0.1", "::1", ".", its host name).
bool IsLocalHost(const QString &host);
