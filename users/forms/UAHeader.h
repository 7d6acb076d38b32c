#pragma once

class QFrame;
class QLabel;
class QWidget;

// The white header band of the component's windows: a bold description on the left and the
// window's icon on the right.
struct TUAHeader {
    QFrame *Panel;
    QLabel *Label;
    QLabel *Image;
};
TUAHeader MakeHeader(QWidget *parent, const char *panelName, const char *labelName);
