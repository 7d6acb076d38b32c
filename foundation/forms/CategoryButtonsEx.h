#pragma once

#include "platform/ui/Color.h"

#include <QList>
#include <QToolBar>

class TButtonCategoryEx;

// The side button bar of the main window: categories of buttons, one under the other.
class TCategoryButtonsEx : public QToolBar {
    Q_OBJECT
public:
    explicit TCategoryButtonsEx(QWidget *parent = nullptr);

    // A category with the caption; a colour above 0 becomes its colour (without gradient).
    // nullptr when add is false.
    TButtonCategoryEx *AddCategoria(const QString &cap, int cor, bool add);
    TButtonCategoryEx *AddCategoria(const QString &cap, bool add);

    QList<TButtonCategoryEx *> Categorias() const;
    // Takes every category away at once. They are freed when control returns to the event loop,
    // so a button may rebuild the bar it stands on.
    void LimparCategorias();
};
