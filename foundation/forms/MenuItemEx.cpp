/*
 * Builds menu items that can open a submenu and can stand in for another action. Vincular ties the
 * two both ways: triggering the item triggers the action, and a change in the action updates the
 * item's enabled and visible state. AddItem creates the submenu with the first sub-item, and Items
 * reads the sub-items back from it.
 */
#include "foundation/forms/MenuItemEx.h"

#include <QMenu>

TMenuItemEx::TMenuItemEx(QObject *owner, const QString &cap, QAction *act) : QAction(owner)
{
    // "-" is how a menu writes a separator, no caption to show beside its line.
    const bool separador = cap == QStringLiteral("-");
    setSeparator(separador);
    if (!separador) setText(cap);
    if (act)
        Vincular(act);
}

// Defined here, where QMenu is a complete type, as the unique_ptr needs that to delete it.
TMenuItemEx::~TMenuItemEx() = default;

void TMenuItemEx::Vincular(QAction *act)
{
    fAction = act;
    // A caption given to the constructor wins over the action's.
    if (text().isEmpty())
        setText(act->text());
    setEnabled(act->isEnabled());
    setVisible(act->isVisible());
    connect(this, &QAction::triggered, act, [act] { act->trigger(); });
    connect(act, &QAction::changed, this, [this] {
        if (fAction) {
            setEnabled(fAction->isEnabled());
            setVisible(fAction->isVisible());
        }
    });
}

TMenuItemEx *TMenuItemEx::AddItem(QObject *AOwner, const QString &cap, QAction *act, bool add)
{
    if (!add)
        return nullptr;
    auto *item = new TMenuItemEx(AOwner ? AOwner : this, cap, act);
    // The menu takes its name from this item's object name as it is now, so that name should be
    // set before the first sub-item is added.
    if (!fMenu) {
        fMenu = std::make_unique<QMenu>();
        fMenu->setObjectName(objectName() + QStringLiteral("_Menu"));
        setMenu(fMenu.get());
    }
    fMenu->addAction(item);
    return item;
}

TMenuItemEx *TMenuItemEx::AddItem(QObject *AOwner, QAction *act, bool add)
{
    return AddItem(AOwner, act ? act->text() : QStringLiteral("-"), act, add);
}

TMenuItemEx *TMenuItemEx::AddItem(QObject *AOwner, const QString &cap, bool add)
{
    return AddItem(AOwner, cap, nullptr, add);
}

QList<TMenuItemEx *> TMenuItemEx::Items() const
{
    QList<TMenuItemEx *> items;
    if (fMenu) {
        for (QAction *a : fMenu->actions()) {
            if (auto *item = qobject_cast<TMenuItemEx *>(a))
                items << item;
        }
    }
    return items;
}

QStringList TMenuItemEx::ToString(qint16 tamanho) const
{
    // For "&Vendas" with the sub-item "Pedido" the line is "Vendas:>  Pedido", 16 characters; a
    // tamanho of 20 adds four blanks, and a smaller one cuts nothing.
    const QString prefixo = QString(text()).remove(QLatin1Char('&')) + QStringLiteral(":>  ");
    QStringList linhas;
    for (const TMenuItemEx *item : Items())
        linhas << (prefixo + (item->isSeparator() ? QStringLiteral("-") : item->text())).leftJustified(tamanho, QLatin1Char(' '));
    return linhas;
}
