/*
 * Builds a foldable group: a checkable caption above a container of tool buttons. Toggling the
 * caption shows or hides the container, and buttons given an action mirror its state and trigger
 * it when clicked.
 */
#include "foundation/forms/ButtonCategoryEx.h"

#include <QAction>
#include <QToolButton>
#include <QVBoxLayout>

TButtonCategoryEx::TButtonCategoryEx(const QString &caption, QWidget *parent)
    : QWidget(parent), fCaption(new QToolButton(this)), fButtons(new QWidget(this)),
      fButtonsLayout(new QVBoxLayout(fButtons))
{
    fCaption->setObjectName(QStringLiteral("Caption"));
    fCaption->setText(caption);
    fCaption->setCheckable(true);
    fCaption->setChecked(true);
    fCaption->setToolButtonStyle(Qt::ToolButtonTextOnly);
    fCaption->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont bold = fCaption->font();
    bold.setBold(true);
    fCaption->setFont(bold);
    fButtonsLayout->setContentsMargins(2, 2, 2, 2);
    fButtonsLayout->setSpacing(2);
    // The caption is already checked at this point, so the group starts unfolded and only later
    // toggles reach the container.
    connect(fCaption, &QToolButton::toggled, fButtons, &QWidget::setVisible);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(fCaption);
    layout->addWidget(fButtons);
}

QString TButtonCategoryEx::Caption() const { return fCaption->text(); }

void TButtonCategoryEx::SetColor(TColor color, TColor gradientColor)
{
    fColor = color;
    fGradientColor = gradientColor;
    const QColor fundo = ToQColor(color);
    // A colour with no valid QColor leaves the inherited palette alone.
    if (fundo.isValid()) {
        QPalette p = palette();
        p.setColor(QPalette::Window, fundo);
        setPalette(p);
        // A child widget does not paint its Window colour unless this is on.
        setAutoFillBackground(true);
    }
}

QToolButton *TButtonCategoryEx::AddItem(const QString &Cap, QAction *act, bool add)
{
    if (!add)
        return nullptr;
    // The container as parent is what lets Buttons() find it, and it also owns the button.
    auto *button = new QToolButton(fButtons);
    button->setToolTip(Cap);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (act) {
        // The button follows the action but keeps its own hint.
        auto seguir = [button, act] {
            button->setText(act->text());
            button->setIcon(act->icon());
            button->setEnabled(act->isEnabled());
            button->setVisible(act->isVisible());
        };
        // The signal reports only later changes, so the first state is copied by hand.
        seguir();
        // With the button as context, the connection ends when the button is destroyed, and the
        // lambda cannot run on a dead pointer.
        connect(act, &QAction::changed, button, seguir);
        connect(button, &QToolButton::clicked, act, &QAction::trigger);
    }
    fButtonsLayout->addWidget(button);
    return button;
}

// act is read before add is tested, so it must not be null even when add is false.
QToolButton *TButtonCategoryEx::AddItem(QAction *act, bool add) { return AddItem(act->text(), act, add); }

QList<QToolButton *> TButtonCategoryEx::Buttons() const
{
    return fButtons->findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly);
}
