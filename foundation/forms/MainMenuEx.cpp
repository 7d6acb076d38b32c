/*
 * Builds a menu bar from TMenuItemEx items and switches their direct sub-items on and off from a
 * flat list of flags. DisableAll and EnableAll build such a list with one flag per sub-item and
 * pass it to EnableMenus, so it fits the menu they have just read. Deeper levels are not touched.
 */
#include "foundation/forms/MainMenuEx.h"

#include "foundation/MsgBox.h"
#include "foundation/forms/MenuItemEx.h"

TMainMenuEx::TMainMenuEx(QWidget *parent) : QMenuBar(parent) {}

TMenuItemEx *TMainMenuEx::AddItem(const QString &cap, QAction *act, bool add)
{
    if (!add)
        return nullptr;
    auto *item = new TMenuItemEx(this, cap, act);
    addAction(item);
    return item;
}

// act must not be nullptr: its caption is read even when add is false.
TMenuItemEx *TMainMenuEx::AddItem(QAction *act, bool add) { return AddItem(act->text(), act, add); }

TMenuItemEx *TMainMenuEx::AddItem(const QString &cap, bool add) { return AddItem(cap, nullptr, add); }

QList<TMenuItemEx *> TMainMenuEx::Items() const
{
    QList<TMenuItemEx *> items;
    for (QAction *a : actions()) {
        if (auto *item = qobject_cast<TMenuItemEx *>(a))
            items << item;
    }
    return items;
}

void TMainMenuEx::EnableMenus(const QStringList &list)
{
    // Flattens the menu, separators included, so a flag's place depends on every item before it:
    // with 2 sub-items under the first menu, list[2] belongs to the first sub-item of the second.
    QList<TMenuItemEx *> subitens;
    for (const TMenuItemEx *top : Items())
        subitens << top->Items();
    // Only a shorter list is refused, as the loop below would read past its end; extra flags at
    // the end are ignored.
    if (list.size() < subitens.size()) {
        ShowMessage(QStringLiteral("Houve Alteração nos Menus, Ajuste na Ficha de Grupos!"));
        HabilitarTodos();
        return;
    }
    for (int i = 0; i < subitens.size(); ++i) {
        const bool enabled = list[i] == QStringLiteral("-1");
        subitens[i]->setEnabled(enabled);
        // The linked action gets the same state, otherwise its next change would copy its own
        // state back onto the item.
        if (QAction *act = subitens[i]->Action())
            act->setEnabled(enabled);
    }
}

void TMainMenuEx::HabilitarTodos()
{
    for (const TMenuItemEx *top : Items()) {
        for (TMenuItemEx *item : top->Items()) {
            item->setEnabled(true);
            if (QAction *act = item->Action())
                act->setEnabled(true);
        }
    }
}

void TMainMenuEx::DisableAll()
{
    QStringList list;
    for (const TMenuItemEx *top : Items()) {
        const QString flag = top->text() == QStringLiteral("&MENU FISCAL") ? QStringLiteral("-1") : QStringLiteral("0");
        for (int i = 0; i < top->Items().size(); ++i)
            list << flag;
    }
    EnableMenus(list);
}

void TMainMenuEx::EnableAll()
{
    QStringList list;
    for (const TMenuItemEx *top : Items()) {
        for (int i = 0; i < top->Items().size(); ++i)
            list << QStringLiteral("-1");
    }
    EnableMenus(list);
}

QStringList TMainMenuEx::ToString() const
{
    qint16 tamanho = 0;
    for (const TMenuItemEx *top : Items())
        tamanho = qMax(tamanho, qint16(top->text().size()));
    QStringList linhas;
    for (const TMenuItemEx *top : Items())
        linhas << top->ToString(tamanho);
    return linhas;
}
