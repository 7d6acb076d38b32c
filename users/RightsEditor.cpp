/*
 * Turns the rights rows of a user or profile into three trees of marked nodes and turns the marks
 * back into rows. Load fills four sets from the database, two for the id and two for its profile;
 * Execute builds the trees and marks each node from those sets. The toggle methods and SetAll then
 * change only the marks in memory. Save reads only the trees, so Load and Execute must both have
 * run first: with empty trees it would delete the id's rows and insert none.
 */
#include "users/RightsEditor.h"

#include "foundation/SqlQuote.h"
#include "platform/db/DataSet.h"
#include "users/DataConnector.h"
#include "users/ExtraRights.h"
#include "users/SqlFormat_p.h"
#include "users/UserAccess.h"

#include <QAction>
#include <algorithm>

namespace {

// Takes the shortcut marks out of a caption, so "&Vendas" is shown as "Vendas".
QString NoAmp(QString text) { return text.remove(QLatin1Char('&')); }

bool CaseInsensitiveLess(const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; }

const QString kGrupo = QStringLiteral("Grupo");

// Lines "group" + char 1 + the rest, sorted as a case-insensitive string list sorts them: each new
// group starts a top-level group node, every line adds a leaf below it.
void AddGrouped(TUARightsNode &tree, QStringList lines, const std::function<TUARightsNode *(TUARightsNode &, const QString &)> &addGroup,
                const std::function<void(TUARightsNode &, const QString &)> &addLeaf)
{
    // The loop below compares a line only with the one before it, so lines of one group must stand
    // together.
    std::sort(lines.begin(), lines.end(), CaseInsensitiveLess);
    TUARightsNode *group = nullptr;
    QString current;
    for (const QString &line : lines) {
        const QString name = line.section(QChar(1), 0, 0);
        // The test for a null group matters when the first group name is empty: it equals the
        // initial value of current, yet still needs a node to hold its leaves.
        if (!group || name != current) {
            current = name;
            group = addGroup(tree, name);
            group->Grupo = true;
        }
        addLeaf(*group, line.section(QChar(1), 1));
    }
}

}  // namespace

TUARightsNode &TUARightsNode::Add(const QString &text, const QString &name)
{
    // Nodes live on the heap, so the returned reference and the children's Parent pointers stay
    // valid when the vector grows. The tree's root is the only node with a null Parent, and
    // ToggleMenu relies on that to recognise it.
    auto node = std::make_unique<TUARightsNode>();
    node->Text = text;
    node->MenuName = name;
    node->Parent = this;
    Children.push_back(std::move(node));
    return *Children.back();
}

void TUARightsNode::ForEach(const std::function<void(TUARightsNode &)> &f)
{
    // The node it is called on is not passed to f. As the loop runs over Children itself, f must
    // not add or remove nodes in the list being walked.
    for (const auto &child : Children) {
        f(*child);
        child->ForEach(f);
    }
}

TUARightsEditor::TUARightsEditor(TUserAccess &userAccess, int id, int profileId)
    : fUA(userAccess), fId(id), fProfileId(profileId)
{
}

// A row typed or copied in outside the component grants nothing at login, so it is not shown as
// granted either: saving would otherwise give it a valid key.
void TUARightsEditor::ReadRights(int owner, QSet<QString> &rights, QSet<std::pair<QString, QString>> &extra)
{
    // Dereferenced without a test: Load has already returned when there is no connector.
    TUADataConnector &db = *fUA.DataConnector();
    const TUATableRights &r = fUA.TableRights();
    // The aliases give the columns fixed names, so the reading code below does not depend on the
    // configured ones.
    const QString select = FormatSql(QStringLiteral(" %s as IdUser, %s as Modulo, %s as ObjName, %s as UAKey "),
                                     {r.FieldUserID, r.FieldModule, r.FieldComponentName, r.FieldKey});
    // Column, value, column, value: the order in which the last four placeholders of both patterns
    // take them.
    const QStringList where = {r.FieldUserID, QString::number(owner), r.FieldModule, QuotedSQL(fUA.ApplicationID)};
    const auto holds = [this](TDataSet &ds) {
        return fUA.RightsRowKeyHolds(ds.FieldByName(QStringLiteral("IdUser")).AsInteger,
                                     ds.FieldByName(QStringLiteral("ObjName")).AsString,
                                     ds.FieldByName(QStringLiteral("UAKey")).AsString);
    };
    {
        const auto ds = db.UAGetSQLDataset(
            FormatSql(QStringLiteral("SELECT %s FROM %s TAB WHERE TAB.%s = %s AND TAB.%s = %s"), QStringList{select, r.TableName} + where));
        for (ds->First(); !ds->Eof(); ds->Next())
            if (holds(*ds)) rights.insert(ds->FieldByName(QStringLiteral("ObjName")).AsString);
    }
    const auto ds = db.UAGetSQLDataset(FormatSql(QStringLiteral("SELECT %s, %s as FormName FROM %s TAB1 WHERE TAB1.%s = %s AND TAB1.%s = %s"),
                                                 QStringList{select, r.FieldFormName, r.ExtraTableName()} + where));
    for (ds->First(); !ds->Eof(); ds->Next())
        if (holds(*ds))
            extra.insert({ds->FieldByName(QStringLiteral("FormName")).AsString, ds->FieldByName(QStringLiteral("ObjName")).AsString});
}

void TUARightsEditor::Load()
{
    // Cleared before the connector is tested, so that a Load without one leaves nothing granted
    // instead of the rights of an earlier Load.
    fRights.clear();
    fExtra.clear();
    fProfileRights.clear();
    fProfileExtra.clear();
    if (!fUA.DataConnector()) return;
    ReadRights(fId, fRights, fExtra);
    if (fProfileId > 0) ReadRights(fProfileId, fProfileRights, fProfileExtra);
}

void TUARightsEditor::Execute(const std::vector<TUAMenuEntry> &menu)
{
    // Mark walks existing nodes, so the trees come first. Building destroys the nodes of an
    // earlier Execute, and references a caller kept to them become invalid.
    BuildTrees(menu);
    Mark();
}

void TUARightsEditor::BuildTrees(const std::vector<TUAMenuEntry> &menu)
{
    fMenu.Children.clear();
    fActions.Children.clear();
    fControls.Children.clear();

    // Separators are no rights; a top-level item without sub-items is one unless it is a separator.
    const std::function<void(TUARightsNode &, const TUAMenuEntry &)> addItems = [&](TUARightsNode &node, const TUAMenuEntry &item) {
        for (const TUAMenuEntry &sub : item.Items) {
            if (sub.Caption == QStringLiteral("-")) continue;
            addItems(node.Add(NoAmp(sub.Caption), sub.Name), sub);
        }
    };
    for (const TUAMenuEntry &top : menu) {
        if (top.Items.empty() && top.Caption == QStringLiteral("-")) continue;
        addItems(fMenu.Add(NoAmp(top.Caption), top.Name), top);
    }

    // Actions by category.
    const TUAControlRight &c = fUA.ControlRight();
    // The action manager is used only when no action list is set; the two are never merged.
    if (const QObject *list = c.ActionList ? c.ActionList.data() : c.ActionManager.data()) {
        QStringList lines;
        // Control characters separate the parts. Category "Vendas", name "actNovo" and text
        // "&Novo" become a leaf under "Vendas" with Text "Novo" and MenuName "actNovo".
        for (const QAction *a : list->findChildren<QAction *>())
            lines << a->property("category").toString() + QChar(1) + a->objectName() + QChar(2) + a->text();
        AddGrouped(fActions, lines, [](TUARightsNode &group, const QString &name) { return &group.Add(NoAmp(name), kGrupo); },
                   [](TUARightsNode &group, const QString &rest) {
                       group.Add(NoAmp(rest.section(QChar(2), 1)), rest.section(QChar(2), 0, 0));
                   });
    }

    const TUAExtraRights &extra = fUA.ExtraRights();
    QStringList lines;
    for (int i = 0; i < extra.Count(); ++i) {
        const TUAExtraRightsItem &item = extra.Items(i);
        // The caption follows the group, so leaves are sorted by caption within it; form and
        // component come last and only identify the right.
        lines << item.GroupName + QChar(1) + item.Caption + QChar(2) + item.FormName + QChar(3) + item.CompName;
    }
    AddGrouped(fControls, lines,
               [](TUARightsNode &tree, const QString &name) {
                   TUARightsNode *group = &tree.Add(name, kGrupo);
                   group->FormName = kGrupo;
                   return group;
               },
               [](TUARightsNode &group, const QString &rest) {
                   // For "Gravar", "fmdVendas" and "btnOk" the target is the form, character 3 and
                   // the component; FormName gets "fmdVendas" and MenuName "btnOk".
                   const QString target = rest.section(QChar(2), 1);
                   group.Add(rest.section(QChar(2), 0, 0), target.section(QChar(3), 1)).FormName = target.section(QChar(3), 0, 0);
               });
}

void TUARightsEditor::Mark()
{
    const bool user = fProfileId > 0;
    // Menu items and actions share one set of names, so an item and an action with the same name
    // start with the same mark.
    for (TUARightsNode *tree : {&fMenu, &fActions}) {
        tree->ForEach([&](TUARightsNode &n) {
            n.Selecionado = fRights.contains(n.MenuName) ? 1 : 0;
            // The profile wins over the id's own right. SaveStatements writes only nodes marked 1,
            // so a right held both ways loses its own row at the next Save and remains through the
            // profile.
            if (user && fProfileRights.contains(n.MenuName)) n.Selecionado = 2;
        });
    }
    fControls.ForEach([&](TUARightsNode &n) {
        const std::pair<QString, QString> key{n.FormName, n.MenuName};
        n.Selecionado = fExtra.contains(key) ? 1 : 0;
        if (user && fProfileExtra.contains(key)) n.Selecionado = 2;
    });
}

bool TUARightsEditor::PageVisible(TUARightsPage page) const
{
    const TUAControlRight &c = fUA.ControlRight();
    switch (page) {
    case TUARightsPage::Menu: return !c.MainMenu.isNull();
    case TUARightsPage::Actions: return c.ActionList || c.ActionManager;
    case TUARightsPage::Controls: return fUA.ExtraRights().Count() > 0;
    }
    return false;
}

void TUARightsEditor::ToggleMenu(TUARightsNode &node)
{
    // A right that comes from the profile can only be changed in the profile's own editor.
    if (node.Selecionado >= 2) return;
    if (node.Selecionado == 1) {
        node.Selecionado = 0;
        node.ForEach([](TUARightsNode &n) { n.Selecionado = 0; });
        return;
    }
    node.Selecionado = 1;
    // Testing p->Parent ends the walk before the root, which is no menu item. Granting a
    // third-level item thus also marks its second-level and top-level items, unless a profile
    // right stops the walk earlier.
    for (TUARightsNode *p = node.Parent; p && p->Parent && p->Selecionado != 2; p = p->Parent) p->Selecionado = 1;
}

void TUARightsEditor::ToggleFlip(TUARightsNode &node)
{
    if (node.Grupo || node.Selecionado >= 2) return;
    node.Selecionado = node.Selecionado == 1 ? 0 : 1;
}

void TUARightsEditor::SetAll(TUARightsPage page, int value)
{
    TUARightsNode &tree = page == TUARightsPage::Menu ? fMenu : page == TUARightsPage::Actions ? fActions : fControls;
    tree.ForEach([value](TUARightsNode &n) {
        // No walk to the parents is needed as in ToggleMenu, since they are nodes of the same page
        // and get the same value.
        if (!n.Grupo && n.Selecionado < 2) n.Selecionado = value;
    });
}

QStringList TUARightsEditor::SaveStatements()
{
    const TUATableRights &r = fUA.TableRights();
    QStringList sql;
    // Deleting first makes a denied right disappear simply by not being inserted again. The module
    // condition keeps the rows of other applications that share the tables.
    for (const QString &table : {r.TableName, r.ExtraTableName()})
        sql << QStringLiteral("Delete from ") + table + QStringLiteral(" Where ") + r.FieldUserID + QStringLiteral(" = ") +
                   QString::number(fId) + QStringLiteral(" and ") + r.FieldModule + QStringLiteral(" = ") +
                   QuotedSQL(fUA.ApplicationID);
    for (TUARightsNode *tree : {&fMenu, &fActions})
        tree->ForEach([&](TUARightsNode &n) {
            // A menu item or action without a component name cannot be identified in a row, so its
            // mark is not stored.
            if (!n.Grupo && n.Selecionado == 1 && !n.MenuName.isEmpty()) sql << fUA.AddRightSQL(fId, n.MenuName);
        });
    fControls.ForEach([&](TUARightsNode &n) {
        if (!n.Grupo && n.Selecionado == 1) sql << fUA.AddRightEXSQL(fId, fUA.ApplicationID, n.MenuName, n.FormName);
    });
    return sql;
}

bool TUARightsEditor::Save()
{
    TUADataConnector *db = fUA.DataConnector();
    // Without a connector the result is false and no statement is built. The sets read by Load are
    // not updated here, so Load must run again before another Execute shows what was saved.
    return db && db->UAExecSQLUnit(SaveStatements());
}
