#pragma once

#include "platform/ui/Form.h"

class QFrame;
class QLabel;

// The small status window for long operations: a title line and a status line, shown without
// blocking. There is at most one, created on first use; it stays for the rest of the run.
class TfrmStatus : public TForm {
    Q_OBJECT
public:
    explicit TfrmStatus(QWidget *parent = nullptr);

    // The title line (after the caption rule) and the status line; an empty text leaves its
    // line as it was.
    void Atualizar(const QString &titulo, const QString &status);

private:
    QFrame *Panel1;
    QLabel *lbl1;
    QLabel *lblStatus;
};

// Shows the status window with the title (after the caption rule) and the status text; an empty
// one leaves its line as it was. Paints the new texts before returning, so that the caller's long
// operation shows them.
void MostrarStatus(const QString &titulo, const QString &status);
