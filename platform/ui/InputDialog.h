#pragma once

#include "platform/dialogs/DialogService.h"

#include <QDialog>

class QLabel;
class QPushButton;
class TFilteredLineEdit;

// The input box: a prompt, one editor and the buttons "Ok" and "Cancelar", laid out in dialog
// units of the font so that it looks the same at any font size.
class TInputDialog : public QDialog {
    Q_OBJECT
public:
    explicit TInputDialog(const InputRequest &request, QWidget *parent = nullptr);

    QString Value() const;

private:
    QLabel *fPrompt;
    TFilteredLineEdit *fEdit;
    QPushButton *fOk;
    QPushButton *fCancel;
};

// MulDiv of the platform: number * numerator / denominator, rounded to the nearest whole number.
int MulDiv(int number, int numerator, int denominator);
