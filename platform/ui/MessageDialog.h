#pragma once

#include "platform/dialogs/DialogService.h"

#include <QDialog>

// The standard message dialog: icon of its kind, the text with its line breaks, and the buttons of
// the request in their order. Enter presses the default button, Esc the cancel button.
class TMessageDialog : public QDialog {
    Q_OBJECT
public:
    explicit TMessageDialog(const MessageRequest &request, QWidget *parent = nullptr);

    // The object name of a button ("Yes", "No", "OK", "Cancel", ...), found by tests.
    static QString ButtonName(int modalResult);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    int fCancelButton;
    int fCloseResult;
};
