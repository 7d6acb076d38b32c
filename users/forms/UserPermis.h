#pragma once

#include "platform/ui/Form.h"
#include "users/RightsEditor.h"

#include <QHash>
#include <memory>

class QLabel;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TUserAccess;

// The rights of one user or one profile: the main menu, the actions and the protected screen
// controls as trees whose nodes the administrator grants and denies; Gravar stores them all or
// none, Cancelar and Esc discard the changes.
class TUserPermis : public TForm {
    Q_OBJECT
public:
    // For a user, profileId names his profile (0: none); for a profile, forProfile is set and
    // profileId is 0. title is the user's login or the profile's name. Reading the rights may
    // throw (the window is then not shown).
    TUserPermis(TUserAccess &userAccess, int id, int profileId, bool forProfile, const QString &title,
                QWidget *parent = nullptr);
    ~TUserPermis() override;

    // The node an item of one of the trees shows.
    TUARightsNode *Node(QTreeWidgetItem *item) const { return fNodes.value(item); }
    // The item of the node of that name (and form, on the controls tree); nullptr when absent.
    QTreeWidgetItem *Item(QTreeWidget *tree, const QString &name, const QString &form = QString()) const;

protected:
    bool FormKeyDown(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Execute();
    void Fill(QTreeWidget *tree, TUARightsNode &root);
    void Repaint();
    void TreeClick(QTreeWidget *tree, QTreeWidgetItem *item);
    void SetAll(int value);
    void BtGravaClick();

    QLabel *LbDescricao, *lbUser;
    QTabWidget *PC;
    QWidget *PageMenu, *PageAction, *PageControls;
    QTreeWidget *TreeMenu = nullptr, *TreeAction = nullptr, *TreeControls = nullptr;
    QPushButton *BtLibera, *BtBloqueia, *BtGrava, *BtCancel;
    TUserAccess &fUA;
    std::unique_ptr<TUARightsEditor> fEditor;
    QHash<QTreeWidgetItem *, TUARightsNode *> fNodes;
    bool FChangingTree = false;
};

// The main menu's items as the rights editor lists them (a menu bar, or a menu, and their
// sub-menus).
std::vector<TUAMenuEntry> MenuEntries(const QObject *menu);
