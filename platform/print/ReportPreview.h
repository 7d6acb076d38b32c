#pragma once

#include "platform/print/PreparedReport.h"

#include <QDialog>

#include <functional>

class QLabel;
class QScrollArea;

// The preview window of a prepared report: one page at a time with its number and the page
// count, zoom, and "Imprimir" (a spooler printer by name, with copies). It only draws the
// prepared pages; it never prepares the report again.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    ReportPreview(const PreparedReport &report, int copies, QWidget *parent = nullptr);

    int CurrentPage() const { return fPage; }
    void ShowPage(int index);
    void SetZoom(double zoom);
    // Asks for the printer and the copies, then prints; an error shows its message.
    void Print();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Render();

    const PreparedReport &fReport;
    int fCopies;
    int fPage = 0;
    double fZoom = 1;
    QLabel *fPageLabel;
    QLabel *fImage;
    QScrollArea *fScroll;
};

// The preview, from which the operator prints: a modal ReportPreview unless a handler is set.
// Tests set one and get the pages handed over.
using PreviewHandler = std::function<void(const PreparedReport &report, int copies)>;
// Installs `handler` (empty: the window again) and returns the one it replaces.
PreviewHandler SetPreviewHandler(PreviewHandler handler);
void ShowPreview(const PreparedReport &report, int copies = 1, QWidget *parent = nullptr);
