/*
 * Edits the rights of one user or profile as trees of coloured icons. The rights editor holds the
 * state; a tree item is a view of one of its nodes, tied to it through fNodes, so a change goes to
 * the editor first and Repaint then shows it. The constructor builds the widgets, loads the rights
 * and calls Execute, which fills the trees and adds tabs for the pages that apply. Closing without
 * BtGravaClick drops what was changed.
 */
#include "users/forms/UserPermis.h"

#include "foundation/MsgBox.h"
#include "users/DataConnector.h"
#include "users/UserAccess.h"
#include "users/forms/Named_p.h"
#include "users/forms/UAHeader.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Denied, granted, granted through the profile (also the mark of the group nodes).
QIcon StateIcon(int value)
{
    static const QColor colors[3] = {QColor(0xC0, 0x30, 0x30), QColor(0x20, 0x90, 0x30), QColor(0x40, 0x60, 0xC0)};
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    // A value out of range takes the nearest colour: 3 is drawn as 2, and -1 as 0.
    p.setBrush(colors[std::clamp(value, 0, 2)]);
    p.setPen(Qt::NoPen);
    p.drawEllipse(1, 1, 10, 10);
    return QIcon(pixmap);
}

QTreeWidget *Tree(QWidget *page, const char *name)
{
    auto *tree = Named(new QTreeWidget(page), name);
    tree->setHeaderHidden(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    (new QVBoxLayout(page))->addWidget(tree);
    return tree;
}

void AddEntries(std::vector<TUAMenuEntry> &entries, const QList<QAction *> &actions)
{
    for (const QAction *action : actions) {
        TUAMenuEntry entry{action->objectName(), action->isSeparator() ? QStringLiteral("-") : action->text(), {}};
        // Recurses before the entry is moved into the list, so it goes in with its sub-menu
        // already filled.
        if (const QMenu *menu = action->menu()) AddEntries(entry.Items, menu->actions());
        entries.push_back(std::move(entry));
    }
}

}  // namespace

std::vector<TUAMenuEntry> MenuEntries(const QObject *menu)
{
    std::vector<TUAMenuEntry> entries;
    // The cast gives null for a null pointer or an object that is no widget, and the list then
    // stays empty.
    if (const auto *widget = qobject_cast<const QWidget *>(menu)) AddEntries(entries, widget->actions());
    return entries;
}

// For a profile the editor is given 0, the value for no profile, whatever profileId holds.
TUserPermis::TUserPermis(TUserAccess &userAccess, int id, int profileId, bool forProfile, const QString &title, QWidget *parent)
    : TForm(parent), fUA(userAccess), fEditor(std::make_unique<TUARightsEditor>(userAccess, id, forProfile ? 0 : profileId))
{
    setObjectName(QStringLiteral("UserPermis"));
    SetKeyPreview(true);
    const TUAPermissFormMSG &t = userAccess.UserSettings().Rights();
    setWindowTitle(t.WindowCaption);

    const TUAHeader header = MakeHeader(this, "Panel1", "LbDescricao");
    LbDescricao = header.Label;
    LbDescricao->setText(forProfile ? t.LabelProfile : t.LabelUser);
    lbUser = Named(new QLabel(title, header.Panel), "lbUser");
    QFont bold = lbUser->font();
    bold.setBold(true);
    lbUser->setFont(bold);
    lbUser->setStyleSheet(QStringLiteral("color: blue;"));
    auto *headerRow = static_cast<QHBoxLayout *>(header.Panel->layout());
    // MakeHeader let the description take the free width. That stretch moves to the name, so the
    // row becomes description (0), a gap of 5 pixels (1), name (2) and icon (3).
    headerRow->setStretch(0, 0);
    headerRow->insertSpacing(1, 5);
    headerRow->insertWidget(2, lbUser, 1);

    PC = Named(new QTabWidget(this), "PC");
    PC->setDocumentMode(true);
    PageMenu = Named(new QWidget(PC), "PageMenu");
    PageAction = Named(new QWidget(PC), "PageAction");
    PageControls = Named(new QWidget(PC), "PageControls");
    TreeMenu = Tree(PageMenu, "TreeMenu");
    TreeAction = Tree(PageAction, "TreeAction");
    TreeControls = Tree(PageControls, "TreeControls");

    auto *Panel2 = Named(new QWidget(this), "Panel2");
    BtLibera = Named(new QPushButton(t.BtUnlock, Panel2), "BtLibera");
    BtBloqueia = Named(new QPushButton(t.BtLock, Panel2), "BtBloqueia");
    BtGrava = Named(new QPushButton(t.BtSave, Panel2), "BtGrava");
    BtCancel = Named(new QPushButton(t.BtCancel, Panel2), "BtCancel");
    auto *buttons = new QHBoxLayout(Panel2);
    buttons->addWidget(BtLibera);
    buttons->addWidget(BtBloqueia);
    buttons->addStretch();
    buttons->addWidget(BtGrava);
    buttons->addWidget(BtCancel);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(header.Panel);
    page->addWidget(PC, 1);
    page->addWidget(Panel2);
    resize(520, 480);

    for (QTreeWidget *tree : {TreeMenu, TreeAction, TreeControls}) {
        connect(tree, &QTreeWidget::itemClicked, this, [this, tree](QTreeWidgetItem *item) { TreeClick(tree, item); });
        // The click that opened or closed a node toggles nothing.
        const auto changing = [this, tree] {
            // Nodes expanded by code before the window shows leave the flag alone; otherwise it
            // could swallow the operator's first click.
            if (isVisible() && tree->hasFocus()) FChangingTree = true;
        };
        connect(tree, &QTreeWidget::itemExpanded, this, changing);
        connect(tree, &QTreeWidget::itemCollapsed, this, changing);
        // Key presses reach the tree and mouse events its viewport, so both are watched.
        tree->installEventFilter(this);
        tree->viewport()->installEventFilter(this);
    }
    connect(BtLibera, &QPushButton::clicked, this, [this] { SetAll(1); });
    connect(BtBloqueia, &QPushButton::clicked, this, [this] { SetAll(0); });
    connect(BtGrava, &QPushButton::clicked, this, &TUserPermis::BtGravaClick);
    connect(BtCancel, &QPushButton::clicked, this, [this] { Close(); });
    SetDialogButtons(BtGrava, BtCancel);

    fEditor->Load();
    Execute();
}

TUserPermis::~TUserPermis() = default;

void TUserPermis::Execute()
{
    const TUAPermissFormMSG &t = fUA.UserSettings().Rights();
    fEditor->Execute(MenuEntries(fUA.ControlRight().MainMenu));
    // Must come before the refill: Fill deletes the old items, and their keys would be left
    // dangling here.
    fNodes.clear();
    Fill(TreeMenu, fEditor->TreeMenu());
    Fill(TreeAction, fEditor->TreeAction());
    Fill(TreeControls, fEditor->TreeControls());
    while (PC->count() > 0) PC->removeTab(0);
    if (fEditor->PageVisible(TUARightsPage::Menu)) PC->addTab(PageMenu, t.PageMenu);
    if (fEditor->PageVisible(TUARightsPage::Actions)) PC->addTab(PageAction, t.PageActions);
    if (fEditor->PageVisible(TUARightsPage::Controls)) PC->addTab(PageControls, t.PageControls);
    // A page without a tab is still a child of PC, so it is hidden rather than left showing over
    // the others.
    for (QWidget *p : {PageMenu, PageAction, PageControls}) p->setVisible(PC->indexOf(p) >= 0);
    PC->setCurrentIndex(0);
    Repaint();
    FChangingTree = false;
}

void TUserPermis::Fill(QTreeWidget *tree, TUARightsNode &root)
{
    tree->clear();
    // Depth first, one item for each node below the root. The root itself gets none; its children,
    // added with a null parent, become top-level items.
    const std::function<void(QTreeWidgetItem *, TUARightsNode &)> add = [&](QTreeWidgetItem *parent, TUARightsNode &node) {
        for (const auto &child : node.Children) {
            auto *item = parent ? new QTreeWidgetItem(parent, {child->Text}) : new QTreeWidgetItem(tree, {child->Text});
            fNodes.insert(item, child.get());
            add(item, *child);
        }
    };
    add(nullptr, root);
    tree->expandAll();
    tree->scrollToTop();
}

void TUserPermis::Repaint()
{
    for (auto it = fNodes.cbegin(); it != fNodes.cend(); ++it) {
        const TUARightsNode &n = *it.value();
        // A group is drawn in the third colour whatever its own state, while UserRole keeps the
        // state itself: a group with Selecionado 0 shows icon 2 and holds 0.
        it.key()->setIcon(0, StateIcon(n.Grupo ? 2 : n.Selecionado));
        it.key()->setData(0, Qt::UserRole, n.Selecionado);
    }
}

QTreeWidgetItem *TUserPermis::Item(QTreeWidget *tree, const QString &name, const QString &form) const
{
    // An empty form matches any. The hash has no fixed order, so where two forms have a control of
    // the same name the form must be given to be sure which item comes back.
    for (auto it = fNodes.cbegin(); it != fNodes.cend(); ++it)
        if (it.key()->treeWidget() == tree && it.value()->MenuName == name && (form.isEmpty() || it.value()->FormName == form))
            return it.key();
    return nullptr;
}

void TUserPermis::TreeClick(QTreeWidget *tree, QTreeWidgetItem *item)
{
    // Opening a node raises the flag, so the itemClicked that follows from the same click is
    // dropped here. The space key comes this way too, and the current item may then be null.
    if (FChangingTree || !item) return;
    TUARightsNode *node = Node(item);
    if (!node) return;
    if (tree == TreeMenu)
        fEditor->ToggleMenu(*node);
    else
        fEditor->ToggleFlip(*node);
    // Repaints every node, as one toggle can change others: granting an item may also grant its
    // parent.
    Repaint();
}

void TUserPermis::SetAll(int value)
{
    QWidget *page = PC->currentWidget();
    // Changes just the page in front; one that is neither actions nor controls counts as the menu.
    fEditor->SetAll(page == PageAction ? TUARightsPage::Actions : page == PageControls ? TUARightsPage::Controls
                                                                                       : TUARightsPage::Menu,
                    value);
    Repaint();
}

// Saved all or nothing; a failure keeps the window and what was changed in it.
void TUserPermis::BtGravaClick()
{
    if (!fEditor->Save()) {
        const TUADataConnector *db = fUA.DataConnector();
        MsgBoxBotoes(QStringLiteral("As permissões não foram gravadas.\r") + (db ? db->LastError() : QString()), DialogKind::Error,
                     mbOK, {});
        return;
    }
    Close();
}

bool TUserPermis::FormKeyDown(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape) return false;
    Close();
    return true;
}

bool TUserPermis::eventFilter(QObject *watched, QEvent *event)
{
    // Key preview brings every event of the program here, also while the trees are being made.
    for (QTreeWidget *tree : {TreeMenu, TreeAction, TreeControls}) {
        if (!tree) continue;
        // This filter runs before the viewport handles the release. Clearing the flag at once
        // would let the itemClicked of that same release toggle the node.
        if (watched == tree->viewport() && event->type() == QEvent::MouseButtonRelease) {
            // After the click this release ends has been handled.
            QTimer::singleShot(0, this, [this] { FChangingTree = false; });
        } else if (watched == tree && event->type() == QEvent::KeyPress &&
                   static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
            TreeClick(tree, tree->currentItem());
            // Handled here, so the tree does not also act on the space.
            return true;
        }
    }
    return TForm::eventFilter(watched, event);
}
