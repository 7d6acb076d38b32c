#pragma once

#include "platform/print/PreparedReport.h"

#include <functional>

class QWidget;

// The outputs of a prepared report. None of them prepares again: they draw the pages as they are.

// A PDF file through QPdfWriter, replacing any file of that name. Throws Exception when the
// file cannot be written.
void ExportPdf(const PreparedReport &report, const QString &path);

// A job on the spooler's printer of that name (Spooler.h), `copies` times (at least once).
// Throws Exception when no printer has the name or the printer refuses the job.
void PrintReport(const PreparedReport &report, const QString &printerName, int copies);

// The preview, from which the operator prints: a modal window with the pages (ReportPreview.h)
// unless a handler is set. Tests set one and get the pages handed over.
using PreviewHandler = std::function<void(const PreparedReport &report, int copies)>;
// Installs `handler` (empty: the window again) and returns the one it replaces.
PreviewHandler SetPreviewHandler(PreviewHandler handler);
void ShowPreview(const PreparedReport &report, int copies = 1, QWidget *parent = nullptr);
