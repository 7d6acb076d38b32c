#pragma once

#include <QStringList>
#include <QWidget>

// The named controls of a window in the order Tab visits them, from its first: the order a
// screen's declaration gives and its tests pin (the unnamed parts inside a control left out).
inline QStringList OrdemDoTab(QWidget *janela)
{
    QStringList nomes;
    for (QWidget *w = janela->nextInFocusChain(); w && w != janela; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            nomes << w->objectName();
    return nomes;
}
