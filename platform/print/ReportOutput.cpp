#include "platform/print/ReportOutput.h"

#include "platform/values/Exception.h"

#include <QPainter>
#include <QPdfWriter>

void PaintReportPages(const PreparedReport &report, QPagedPaintDevice &device, int copies, const QString &name)
{
    QPainter painter;
    if (!painter.begin(&device)) throw Exception(QStringLiteral("Não foi possível gravar o relatório em %1.").arg(name));
    for (int c = 0; c < copies; ++c)
        for (int p = 0; p < report.PageCount(); ++p) {
            if (c > 0 || p > 0) device.newPage();
            report.PaintPage(p, painter);
        }
    if (!painter.end()) throw Exception(QStringLiteral("Não foi possível gravar o relatório em %1.").arg(name));
}

void ExportPdf(const PreparedReport &report, const QString &path)
{
    QPdfWriter writer(path);
    writer.setTitle(report.title);
    writer.setCreator(QStringLiteral("NERP"));
    writer.setPageLayout(report.pageLayout);
    PaintReportPages(report, writer, 1, path);
}
