#pragma once

#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TUserAccess;

// One item of the main menu as the rights editor lists it: its component name, its caption and
// its sub-items in menu order.
struct TUAMenuEntry {
    QString Name;
    QString Caption;
    std::vector<TUAMenuEntry> Items;
};

// One node of a rights tree. Selecionado: 0 denied, 1 granted to the user or profile edited,
// 2 granted through the user's profile (not changed here). Group nodes (an action category, an
// extra-rights group) only hold their children.
struct TUARightsNode {
    QString Text;
    QString MenuName;  // menu item or action name; the component name on the controls tree
    QString FormName;  // controls tree only
    bool Grupo = false;
    int Selecionado = 0;
    TUARightsNode *Parent = nullptr;
    std::vector<std::unique_ptr<TUARightsNode>> Children;

    TUARightsNode &Add(const QString &text, const QString &name);
    // Every node below this one, parents before their children.
    void ForEach(const std::function<void(TUARightsNode &)> &f);
};

enum class TUARightsPage { Menu, Actions, Controls };

// The rights of one user or one profile as the editor shows and changes them. Nothing is written
// before Save, which replaces the id's rows of this application in one unit of work.
class TUARightsEditor {
public:
    // For a user, profileId names his profile (0 or less: none); a profile's own editor passes 0.
    TUARightsEditor(TUserAccess &userAccess, int id, int profileId);

    // Reads the rows of the id and of the profile; a right counts only when its row key holds.
    void Load();
    // Builds the three trees (the menu as the caller read it, the actions of the action list, the
    // extra rights grouped) and marks them from what Load read.
    void Execute(const std::vector<TUAMenuEntry> &menu);

    TUARightsNode &TreeMenu() { return fMenu; }
    TUARightsNode &TreeAction() { return fActions; }
    TUARightsNode &TreeControls() { return fControls; }
    bool PageVisible(TUARightsPage page) const;

    // A click on a menu node: a granted node is denied with everything below it; a denied one is
    // granted with its parents up to the first one the profile grants.
    void ToggleMenu(TUARightsNode &node);
    // A click on an action or extra-rights node flips it; groups and profile rights stay.
    void ToggleFlip(TUARightsNode &node);
    // Grants (1) or denies (0) every node of the page that is neither a group nor a profile right.
    void SetAll(TUARightsPage page, int value);

    // The statements of Save: the id's rows of this application deleted from both tables, then a
    // row for every node granted here, menu, actions and controls, in tree order.
    QStringList SaveStatements();
    // All of them stored or none; false when nothing was stored (the reason is in the data
    // connector's LastError).
    bool Save();

private:
    TUserAccess &fUA;
    int fId;
    int fProfileId;
    QSet<QString> fRights, fProfileRights;
    QSet<std::pair<QString, QString>> fExtra, fProfileExtra;  // (form, component)
    TUARightsNode fMenu, fActions, fControls;

    void ReadRights(int owner, QSet<QString> &rights, QSet<std::pair<QString, QString>> &extra);
    void BuildTrees(const std::vector<TUAMenuEntry> &menu);
    void Mark();
};
