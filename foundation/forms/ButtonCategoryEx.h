#pragma once

#include "platform/ui/Color.h"

#include <QWidget>

class QAction;
class QToolButton;
class QVBoxLayout;

// One category of the side button bar: a caption that folds the category and its buttons.
class TButtonCategoryEx : public QWidget {
    Q_OBJECT
public:
    explicit TButtonCategoryEx(const QString &caption, QWidget *parent = nullptr);

    QString Caption() const;
    TColor Color() const { return fColor; }
    TColor GradientColor() const { return fGradientColor; }
    void SetColor(TColor color, TColor gradientColor);

    // A button with the hint Cap that triggers the action (when there is one); nullptr when add
    // is false.
    QToolButton *AddItem(const QString &Cap, QAction *act, bool add);
    // With the action's caption as the hint.
    QToolButton *AddItem(QAction *act, bool add);

    QList<QToolButton *> Buttons() const;

private:
    QToolButton *fCaption;
    QWidget *fButtons;
    QVBoxLayout *fButtonsLayout;
    TColor fColor = clDefault;
    TColor fGradientColor = clDefault;
};
