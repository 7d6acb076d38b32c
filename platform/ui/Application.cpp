/*
 * Keeps the application's main window in one shared slot and centres other windows on it.
 */
#include "platform/ui/Application.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace {
QPointer<QWidget> &mainForm()
{
    // The QPointer turns null by itself when the widget is destroyed, so no dangling pointer is
    // handed out.
    static QPointer<QWidget> form;
    return form;
}
}

QWidget *MainForm() { return mainForm(); }

void SetMainForm(QWidget *form) { mainForm() = form; }

void CenterOnMainForm(QWidget *window)
{
    QRect area;
    if (QWidget *main = MainForm(); main && main != window && main->isVisible())
        area = main->frameGeometry();
    else if (QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    else
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(area.center());
    window->move(frame.topLeft());
}

void ProcessMessages() { QCoreApplication::processEvents(); }
