/*
 * Shows a prepared report page by page in a modal window and prints it from there. Buttons and
 * keys change the current page or the zoom through two methods that clamp the value and then draw
 * the page afresh into an image, so the label, the picture and the state stay in step. Printing
 * asks for a printer and the copies and sends the report's own pages, not the image on the screen.
 * An installed handler takes the place of the window.
 */
#include "platform/print/ReportPreview.h"

#include "platform/dialogs/DialogService.h"
#include "platform/print/Spooler.h"
#include "platform/print/SpoolerPrinter.h"
#include "platform/values/Exception.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <utility>

namespace {
// Pixels per inch at zoom 1; the zoom limits make it 24 to 384.
constexpr double ScreenDpi = 96;

PreviewHandler &previewHandler()
{
    // Created on first use, so a handler can be installed even while other static objects are
    // being set up.
    static PreviewHandler handler;
    return handler;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // Buttons in a QDialog are auto-default, so without this the Enter key could press one, such
    // as the print button.
    b->setAutoDefault(false);
    return b;
}
}

// The report is kept by reference and must outlive the window. A copy count below 1 becomes 1.
ReportPreview::ReportPreview(const PreparedReport &report, int copies, QWidget *parent)
    : QDialog(parent), fReport(report), fCopies(std::max(1, copies))
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(report.title);
    resize(900, 700);
    auto *bar = new QHBoxLayout;
    auto *print = button(this, "BtnPrint", QStringLiteral("Imprimir"));
    auto *first = button(this, "BtnFirst", QStringLiteral("<<"));
    auto *previous = button(this, "BtnPrior", QStringLiteral("<"));
    auto *next = button(this, "BtnNext", QStringLiteral(">"));
    auto *last = button(this, "BtnLast", QStringLiteral(">>"));
    auto *zoomOut = button(this, "BtnZoomOut", QStringLiteral("-"));
    auto *zoomIn = button(this, "BtnZoomIn", QStringLiteral("+"));
    auto *close = button(this, "BtnClose", QStringLiteral("Fechar"));
    fPageLabel = new QLabel(this);
    fPageLabel->setObjectName(QStringLiteral("lblPagina"));
    for (QWidget *w : std::initializer_list<QWidget *>{print, first, previous, fPageLabel, next, last, zoomOut, zoomIn})
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(close);
    fImage = new QLabel;
    fImage->setObjectName(QStringLiteral("imgPagina"));
    fScroll = new QScrollArea(this);
    // The scroll area takes ownership of the label, which is why it was made without a parent. It
    // does not resize the label either; that is left to the drawing.
    fScroll->setWidget(fImage);
    fScroll->setAlignment(Qt::AlignHCenter);
    fScroll->setBackgroundRole(QPalette::Dark);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(fScroll, 1);
    connect(print, &QPushButton::clicked, this, &ReportPreview::Print);
    connect(first, &QPushButton::clicked, this, [this] { ShowPage(0); });
    // May ask for page -1, and the next button for one past the end; the clamp in ShowPage turns
    // both into a valid page.
    connect(previous, &QPushButton::clicked, this, [this] { ShowPage(fPage - 1); });
    connect(next, &QPushButton::clicked, this, [this] { ShowPage(fPage + 1); });
    connect(last, &QPushButton::clicked, this, [this] { ShowPage(fReport.PageCount() - 1); });
    connect(zoomOut, &QPushButton::clicked, this, [this] { SetZoom(fZoom / 1.25); });
    connect(zoomIn, &QPushButton::clicked, this, [this] { SetZoom(fZoom * 1.25); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last because it writes to both labels.
    Render();
}

void ReportPreview::ShowPage(int index)
{
    // With no pages the upper limit below would be -1, under the lower one, which std::clamp does
    // not allow.
    if (fReport.PageCount() == 0) return;
    fPage = std::clamp(index, 0, fReport.PageCount() - 1);
    Render();
}

void ReportPreview::SetZoom(double zoom)
{
    // A step cut short at a limit is not undone exactly: zooming in from 3.81 stops at 4, and
    // zooming out then gives 3.2.
    fZoom = std::clamp(zoom, 0.25, 4.0);
    Render();
}

void ReportPreview::Render()
{
    // The index counts from 0 and the label from 1; an empty report shows 0 of 0.
    fPageLabel->setText(QStringLiteral("Página %1 de %2").arg(fReport.PageCount() ? fPage + 1 : 0).arg(fReport.PageCount()));
    if (fReport.PageCount() == 0) {
        fImage->clear();
        return;
    }
    const double dpi = ScreenDpi * fZoom;
    // Taken from the page itself, so the image follows pages of different sizes.
    const QSizeF mm = fReport.pages[size_t(fPage)].size;
    // Millimetres to inches to pixels: A4 at zoom 1 is 210 / 25.4 * 96, rounded to 794, by 1123.
    QImage image(qRound(mm.width() / 25.4 * dpi), qRound(mm.height() / 25.4 * dpi), QImage::Format_RGB32);
    // The painter takes the image's resolution from these, so they are set before it begins. At
    // zoom 1 the value is 96 / 0.0254, rounded to 3780.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    // A new QImage holds uninitialised memory, so the paper has to be painted white first.
    image.fill(Qt::white);
    QPainter painter(&image);
    fReport.PaintPage(fPage, painter);
    // Finishes the drawing before the image is turned into a pixmap.
    painter.end();
    fImage->setPixmap(QPixmap::fromImage(image));
    // The scroll area leaves the label's size alone, so it must follow the image for the scroll
    // bars to fit.
    fImage->resize(image.size());
}

void ReportPreview::Print()
{
    // Asked again on every click, so a printer added while the window is open turns up. File
    // printers are among the names.
    const QStringList installed = SpoolerPrinterNames();
    if (installed.isEmpty()) {
        // An empty choice would be refused as a printer without a name; say what is missing.
        MessageRequest m;
        m.text = QStringLiteral("Nenhuma impressora instalada.\rInstale uma impressora no servidor de impressão deste "
                                "computador (CUPS) e tente novamente.");
        m.kind = DialogKind::Warning;
        m.buttons = {mrOk};
        Dialogs().ShowMessage(m);
        return;
    }
    QDialog ask(this);
    ask.setObjectName(QStringLiteral("ReportPrintDialog"));
    ask.setWindowTitle(QStringLiteral("Imprimir"));
    auto *printers = new QComboBox(&ask);
    printers->setObjectName(QStringLiteral("cbImpressora"));
    printers->addItems(installed);
    auto *copies = new QSpinBox(&ask);
    copies->setObjectName(QStringLiteral("edtCopias"));
    // Set before the value: a spin box starts with a range up to 99 and would cut 150 copies down
    // to that. A count above 999 shows as 999.
    copies->setRange(1, 999);
    copies->setValue(fCopies);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &ask);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Imprimir"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    auto *form = new QFormLayout(&ask);
    form->addRow(QStringLiteral("Impressora:"), printers);
    form->addRow(QStringLiteral("Cópias:"), copies);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &ask, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &ask, &QDialog::reject);
    if (ask.exec() != QDialog::Accepted) return;
    // This runs as a slot, and an exception must not pass through Qt's event loop. The preview
    // stays open after an error, so the operator can choose another printer.
    try {
        PrintReport(fReport, printers->currentText(), copies->value());
    } catch (const Exception &e) {
        MessageRequest m;
        m.text = e.Message();
        m.kind = DialogKind::Error;
        m.buttons = {mrOk};
        Dialogs().ShowMessage(m);
    }
}

void ReportPreview::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_PageDown: ShowPage(fPage + 1); return;
    case Qt::Key_PageUp: ShowPage(fPage - 1); return;
    case Qt::Key_Home: ShowPage(0); return;
    case Qt::Key_End: ShowPage(fReport.PageCount() - 1); return;
    // Other keys keep their dialog meaning, such as Escape to close.
    default: QDialog::keyPressEvent(event);
    }
}

// Hands back the old handler so that a caller can put it in place again afterwards.
PreviewHandler SetPreviewHandler(PreviewHandler handler) { return std::exchange(previewHandler(), std::move(handler)); }

void ShowPreview(const PreparedReport &report, int copies, QWidget *parent)
{
    if (previewHandler()) {
        previewHandler()(report, copies);
        return;
    }
    // The window lives only while exec runs, so the caller's report is sure to outlast the
    // reference kept to it.
    ReportPreview preview(report, copies, parent);
    preview.exec();
}
