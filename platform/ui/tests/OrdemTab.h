#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

// The named controls of a window in the order Tab visits them, from its first: the order a
// screen's declaration gives and its tests pin (the unnamed parts inside a control, and the other
// windows of the same main window, left out).
//
// A group of radio buttons is one stop of Tab, its checked button, only once the focus has entered
// the window (the buttons then give the others' Tab focus up), so a shown window is read once it
// holds the focus: on a busy machine it is activated some time after it is shown.
inline std::vector<std::string> OrdemDoTab(QWidget *janela)
{
    // A window that never takes the focus is read as it stands.
    if (janela->isVisible())
        static_cast<void>(QTest::qWaitFor(
            [janela] { QWidget *foco = QApplication::focusWidget(); return foco && foco->window() == janela->window(); }, 5000));
    std::vector<std::string> nomes;
    for (QWidget *w = janela->nextInFocusChain(); w && w != janela; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && janela->isAncestorOf(w) && !w->objectName().isEmpty() &&
            !w->objectName().startsWith(QLatin1String("qt_")))
            nomes.push_back(w->objectName().toStdString());
    return nomes;
}
