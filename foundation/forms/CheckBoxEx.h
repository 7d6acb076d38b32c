#pragma once

#include <QCheckBox>

// The check box of the screens, drawn on its parent's background.
class TCheckBoxEx : public QCheckBox {
    Q_OBJECT
public:
    explicit TCheckBoxEx(QWidget *parent = nullptr);
};
