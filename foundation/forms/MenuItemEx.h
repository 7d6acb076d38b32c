#pragma once

#include <QAction>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <memory>

class QMenu;

// A menu item that can hold sub-items; the caption "-" makes a separator. An item linked to an
// action triggers it and follows its enabled and visible state. Rights find items by their
// object name, so every item built for a screen gets its component name.
class TMenuItemEx : public QAction {
    Q_OBJECT
public:
    explicit TMenuItemEx(QObject *owner, const QString &cap = QString(), QAction *act = nullptr);
    ~TMenuItemEx() override;

    // Each adds nothing and returns nullptr when add is false. The item is owned by AOwner (this
    // item when it is nullptr) and appended under this item.
    TMenuItemEx *AddItem(QObject *AOwner, const QString &cap, QAction *act, bool add);
    // With the action's caption; a missing action makes a separator.
    TMenuItemEx *AddItem(QObject *AOwner, QAction *act, bool add);
    TMenuItemEx *AddItem(QObject *AOwner, const QString &cap, bool add);

    // The sub-items in order (separators included).
    QList<TMenuItemEx *> Items() const;
    QAction *Action() const { return fAction; }

    // One line per sub-item: this caption without "&", ":>  " and the sub-item's caption,
    // padded with blanks to tamanho characters.
    QStringList ToString(qint16 tamanho) const;

private:
    void Vincular(QAction *act);

    QPointer<QAction> fAction;
    std::unique_ptr<QMenu> fMenu;
};
