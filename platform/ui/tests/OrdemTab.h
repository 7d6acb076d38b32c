#pragma once

#include <QWidget>
#include <string>
#include <vector>

// The named controls of a window in the order Tab visits them, from its first: the order a
// screen's declaration gives and its tests pin (the unnamed parts inside a control, and the other
// windows of the same main window, left out).
inline std::vector<std::string> OrdemDoTab(QWidget *janela)
{
    std::vector<std::string> nomes;
    for (QWidget *w = janela->nextInFocusChain(); w && w != janela; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && janela->isAncestorOf(w) && !w->objectName().isEmpty() &&
            !w->objectName().startsWith(QLatin1String("qt_")))
            nomes.push_back(w->objectName().toStdString());
    return nomes;
}
