#pragma once

#include "platform/print/PreparedReport.h"

class QPagedPaintDevice;

// The outputs of a prepared report that need no printing system. None of them prepares again:
// they draw the pages as they are. The printer and the preview are on the screens' side
// (SpoolerPrinter.h, ReportPreview.h).

// A PDF file through QPdfWriter, replacing any file of that name. Throws Exception when the
// file cannot be written.
void ExportPdf(const PreparedReport &report, const QString &path);

// Draws the pages `copies` times on a device already set to the report's page layout; `name`
// says in the error which output refused. Throws Exception when the device cannot be drawn on.
void PaintReportPages(const PreparedReport &report, QPagedPaintDevice &device, int copies, const QString &name);
