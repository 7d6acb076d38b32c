#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

// Types the text into the widget one character at a time, accents included (QTest::keyClicks
// knows only ASCII).
inline void Digitar(QWidget *widget, const QString &text)
{
    for (QChar c : text) {
        const int key = c.unicode() < 128 ? QChar(c).toUpper().unicode() : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// Presses a key where the operator's key would go: the focused control of the window, or the
// window itself when nothing in it has the focus.
inline void Teclar(QWidget *window, Qt::Key key)
{
    QWidget *target = QApplication::focusWidget();
    if (!target || (target != window && !window->isAncestorOf(target)))
        target = window;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

// Types the text one character at a time into whatever has the focus at that moment (the widget
// when nothing has): the first key may open an editor, as it does in an editable grid.
inline void DigitarNoFoco(QWidget *widget, const QString &text)
{
    for (QChar c : text) Digitar(QApplication::focusWidget() ? QApplication::focusWidget() : widget, QString(c));
}
