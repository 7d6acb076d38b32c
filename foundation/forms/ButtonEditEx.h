#pragma once

#include "foundation/forms/CustomEditEx.h"

class QAction;

// A text editor with a button inside it on the right (a lookup, usually); selects all on entry and
// on click; errors while leaving are swallowed.
class TButtonEditEx : public TCustomEditEx {
    Q_OBJECT
public:
    explicit TButtonEditEx(QWidget *parent = nullptr);

    QAction *Button() const { return fButton; }

signals:
    void OnButtonClick();

private:
    QAction *fButton;
};
