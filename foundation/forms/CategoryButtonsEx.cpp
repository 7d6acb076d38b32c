/*
 * Stacks button categories in a fixed vertical toolbar, which owns them through its widget actions
 * and finds them again among its direct children.
 */
#include "foundation/forms/CategoryButtonsEx.h"

#include "foundation/forms/ButtonCategoryEx.h"

#include <QWidgetAction>

TCategoryButtonsEx::TCategoryButtonsEx(QWidget *parent) : QToolBar(parent)
{
    setOrientation(Qt::Vertical);
    setMovable(false);
    setFloatable(false);
}

TButtonCategoryEx *TCategoryButtonsEx::AddCategoria(const QString &cap, int cor, bool add)
{
    if (!add)
        return nullptr;
    auto *categoria = new TButtonCategoryEx(cap, this);
    // Zero or a negative number keeps the default colours.
    if (cor > 0)
        categoria->SetColor(TColor(cor), clNone);
    addWidget(categoria);
    return categoria;
}

TButtonCategoryEx *TCategoryButtonsEx::AddCategoria(const QString &cap, bool add) { return AddCategoria(cap, 0, add); }

QList<TButtonCategoryEx *> TCategoryButtonsEx::Categorias() const
{
    return findChildren<TButtonCategoryEx *>(QString(), Qt::FindDirectChildrenOnly);
}

void TCategoryButtonsEx::LimparCategorias()
{
    // actions() returns a list by value, so removing entries does not disturb the loop.
    for (QAction *a : actions()) {
        removeAction(a);
        // The action is deleted later, so the category is detached now and Categorias stops
        // listing it at once.
        if (auto *w = qobject_cast<QWidgetAction *>(a))
            if (QWidget *categoria = w->defaultWidget()) categoria->setParent(nullptr);
        a->deleteLater();  // frees its category with it
    }
}
