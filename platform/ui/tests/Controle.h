#pragma once

#include <QObject>
#include <QWidget>
#include <gtest/gtest.h>

// A control of a screen by its object name, as the operator's rights and the tests know it; a
// failure of the test when the screen has none of that name and type.
template <class T = QWidget>
T *Controle(const QObject *tela, const char *nome)
{
    T *w = tela->findChild<T *>(QLatin1String(nome));
    if (!w) ADD_FAILURE() << "no control " << nome;
    return w;
}
