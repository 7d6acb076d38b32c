#pragma once

#include "platform/print/PreparedReport.h"

#include <QString>

#include <memory>

class QPrinter;

// Page jobs on the spooler's printers (Spooler.h) through Qt's printing. This part links Qt's
// print support and widgets, so the business libraries reach it only through the page-job opener
// the program installs at start-up.

// A page job on the named printer, ready for a QPainter: a PDF document for a file printer (the
// file is replaced), else a job on the installed printer. Throws Exception when no printer has the name.
std::unique_ptr<QPrinter> OpenSpoolerPrinter(const QString &name, const QString &jobTitle);

// Makes OpenSpoolerPrinter the page-job opener of Spooler.h (OpenPageJob).
void InstallSpoolerPrinter();

// A job of the prepared report's pages on the named printer, `copies` times (at least once).
// Throws Exception when no printer has the name or the printer refuses the job.
void PrintReport(const PreparedReport &report, const QString &printerName, int copies);
