#pragma once

#include <QList>
#include <QMenuBar>
#include <QStringList>

class QAction;
class TMenuItemEx;

// The main window's menu bar, built conditionally: each add takes a flag and adds nothing when it
// is false. Second-level items are enabled in bulk from a list of flags.
class TMainMenuEx : public QMenuBar {
    Q_OBJECT
public:
    explicit TMainMenuEx(QWidget *parent = nullptr);

    // A top-level item owned by the menu with the caption and the action (may be nullptr);
    // nullptr when add is false.
    TMenuItemEx *AddItem(const QString &cap, QAction *act, bool add);
    // With the action's caption.
    TMenuItemEx *AddItem(QAction *act, bool add);
    TMenuItemEx *AddItem(const QString &cap, bool add);

    QList<TMenuItemEx *> Items() const;

    // One entry per second-level item in menu order: "-1" enables it (and its action), anything
    // else disables it. A list that does not fit the menu is reported and every item is enabled.
    void EnableMenus(const QStringList &list);
    // Disables every second-level item except those under "&MENU FISCAL".
    void DisableAll();
    void EnableAll();

    // The lines of every top-level item's ToString, padded to its longest caption.
    QStringList ToString() const;

private:
    void HabilitarTodos();
};
