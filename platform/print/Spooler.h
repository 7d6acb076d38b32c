#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QPrinter;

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

// A page job on the named printer, ready for a QPainter. Throws Exception when no printer has the name.
std::unique_ptr<QPrinter> OpenSpoolerPrinter(const QString &name, const QString &jobTitle);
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
