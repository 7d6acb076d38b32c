#pragma once

#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

// A shown and active window to put controls in, so that focus really moves between them.
class Janela : public QWidget {
public:
    Janela() { new QVBoxLayout(this); }
    template <class T>
    T *Add(T *control)
    {
        layout()->addWidget(control);
        return control;
    }
    void Mostrar()
    {
        show();
        activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(this));
    }
};
