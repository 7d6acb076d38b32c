/*
 * Writes the rights rows of users and profiles and turns them into enabled and visible states on
 * menu items, actions, form components and data fields. RightsGranted reads the rows and checks
 * their keys, and ApplyRightsRows applies the result, first for the user and then for the profile.
 * Screens register a TUAControls object, through which their rights are applied or locked
 * together. LockComponent and UnlockComponent do the work on a single component and undo each
 * other.
 */
#include "users/UserAccess.h"

#include "foundation/SqlQuote.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldComponent.h"
#include "users/SqlFormat_p.h"
#include "users/UAControls.h"

#include <QAction>

// Rights rows: owner id, module, object name and the key that ties the object to the owner.

QString TUserAccess::AddRightSQL(int ownerId, const QString &objectName) const
{
    // Only builds the statement, so that a caller can also run it by other means than AddRight.
    // The key is made from the owner and the object name, so a row copied to another owner does
    // not hold.
    const TUATableRights &r = TableRights();
    return FormatSql(QStringLiteral("Insert into %s( %s, %s, %s, %s) Values( %d, %s, %s, %s)"),
                     {r.TableName, r.FieldUserID, r.FieldModule, r.FieldComponentName, r.FieldKey, QString::number(ownerId),
                      QuotedSQL(ApplicationID), QuotedSQL(objectName), QuotedSQL(RightsRowKey(ownerId, objectName))});
}

void TUserAccess::AddRight(int ownerId, const QString &objectName)
{
    // An object without a name could not be found again by name when the rights are applied, so no
    // row is written for it.
    if (objectName.isEmpty()) return;
    Exec(AddRightSQL(ownerId, objectName));
}

// A menu item's parent items are its parents of the same class; the menu's top item has no name
// and ends the path. Any other object (an action) adds only its own name.
void TUserAccess::AddRight(int ownerId, const QObject *object, bool fullPath)
{
    if (!object) return;
    AddRight(ownerId, object->objectName());
    if (!fullPath) return;
    // ApplyRightsRows refuses each item that has no row, so a granted item under a refused parent
    // could not be reached. For "Novo" inside "Arquivo", rows for both are written. Siblings write
    // their shared parent repeatedly, which RightsGranted tolerates.
    for (const QObject *item = object->parent();
         item && item->metaObject() == object->metaObject() && !item->objectName().isEmpty(); item = item->parent())
        AddRight(ownerId, item->objectName());
}

QString TUserAccess::AddRightEXSQL(int ownerId, const QString &module, const QString &objectName,
                                   const QString &formName) const
{
    const TUATableRights &r = TableRights();
    // The suffix "ex" is joined straight to the table name: a table "RIGHTS" gives "RIGHTSex".
    // These rows also name the form, as the object belongs to a screen and not to the main menu.
    return FormatSql(QStringLiteral("INSERT INTO %sex( %s, %s, %s, %s, %s) VALUES (%d, %s, %s, %s, %s)"),
                     {r.TableName, r.FieldUserID, r.FieldModule, r.FieldFormName, r.FieldComponentName, r.FieldKey,
                      QString::number(ownerId), QuotedSQL(module), QuotedSQL(formName), QuotedSQL(objectName),
                      QuotedSQL(RightsRowKey(ownerId, objectName))});
}

void TUserAccess::AddRightEX(int ownerId, const QString &module, const QString &objectName, const QString &formName)
{
    Exec(AddRightEXSQL(ownerId, module, objectName, formName));
}

QList<QObject *> TUserAccess::MenuItems() const
{
    QList<QObject *> items;
    // findChildren searches all levels, so items of submenus are included. Without a main menu the
    // list is empty and nothing is applied.
    if (const QObject *menu = fControlRight->MainMenu)
        for (QAction *item : menu->findChildren<QAction *>()) items << item;
    return items;
}

namespace {

QList<QObject *> Actions(const TUAControlRight &c)
{
    QList<QObject *> actions;
    // The action list takes precedence; the action manager is used only when no list is set.
    if (const QObject *list = c.ActionList ? c.ActionList.data() : c.ActionManager.data())
        for (QAction *action : list->findChildren<QAction *>()) actions << action;
    return actions;
}

// Works through property names so that actions and widgets can be handled alike without knowing
// their class.
void SetState(QObject *object, bool enabled, bool visible)
{
    object->setProperty("enabled", enabled);
    object->setProperty("visible", visible);
}

}  // namespace

// Object name -> whether a row of that name with a valid key exists (a name with only rows
// whose keys do not hold maps to false).
QHash<QString, bool> TUserAccess::RightsGranted(TDataSet &rows)
{
    QHash<QString, bool> granted;
    // The rows may come in already open and read, hence First() before the loop.
    if (!rows.Active()) rows.Open();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString name = rows.FieldByName(QStringLiteral("ObjName")).AsString;
        const bool holds = RightsRowKeyHolds(rows.FieldByName(QStringLiteral("UserID")).AsInteger, name,
                                             rows.FieldByName(QStringLiteral("UAKey")).AsString);
        // One valid row is enough, whatever the order: an invalid row followed by a valid one
        // gives true, and so does the reverse. The assignment also records names whose rows all
        // fail, which the profile pass needs to tell from names without a row.
        granted[name] = granted.value(name) || holds;
    }
    return granted;
}

// Must run for the user first and for the profile after it. An item without a user row is refused
// in the first pass, then enabled if the profile has a valid row for it. A name that the profile
// lacks keeps the user's result.
void TUserAccess::ApplyRightsRows(TDataSet &rows, bool profilePass)
{
    const QHash<QString, bool> granted = RightsGranted(rows);
    const auto apply = [&](const QList<QObject *> &objects, bool visibleWhenRefused,
                           const std::function<void(QObject *)> &event) {
        for (QObject *object : objects) {
            const auto row = granted.constFind(object->objectName());
            const bool found = row != granted.constEnd();
            // The user's pass decides every item; a profile row, valid or not, decides again.
            if (!profilePass) {
                const bool allowed = found && *row;
                // A refused item is always disabled; the NotAllowedItems setting decides only
                // whether it can still be seen.
                SetState(object, allowed, allowed || visibleWhenRefused);
            } else if (found) {
                SetState(object, *row, *row);
            }
            // The handler runs after the state is set, in both passes and also for items the
            // profile pass left alone, so the application has the last word.
            if (event) event(object);
        }
    };
    apply(MenuItems(), NotAllowedItems().MenuVisible, OnApplyRightsMenuIt);
    apply(Actions(ControlRight()), NotAllowedItems().ActionVisible, OnApplyRightsActionIt);
}

void TUserAccess::DisableAll()
{
    // Menu items keep their visibility and are only disabled, while actions are hidden as well.
    for (QObject *item : MenuItems()) item->setProperty("enabled", false);
    for (QObject *action : Actions(ControlRight())) SetState(action, false, false);
}

void TUserAccess::RegisterControls(TUAControls *controls)
{
    if (controls) fControls.emplace_back(controls);
}

void TUserAccess::UnregisterControls(TUAControls *controls)
{
    // The QPointer entries become null when their object is destroyed, so each removal also clears
    // out those left behind.
    std::erase_if(fControls, [controls](const QPointer<TUAControls> &c) { return !c || c == controls; });
}

void TUserAccess::ApplyControlsRights()
{
    // A screen may close (and unregister) while the rights of another are applied.
    const auto open = fControls;
    for (const QPointer<TUAControls> &c : open)
        if (c) c->ApplyRights();
}

void TUserAccess::LockControls()
{
    // Iterates over a copy because a screen that unregisters during the loop erases from
    // fControls, which would invalidate the iterators.
    const auto open = fControls;
    for (const QPointer<TUAControls> &c : open)
        if (c) c->LockControls();
}

// Replaces only the text shown; the value in the field is unchanged.
void TUserAccess::HideField(const TField &, QString &text, bool) { text = QStringLiteral("(Campo Bloqueado)"); }

void TUserAccess::UnlockComponent(QObject *form, const QString &name)
{
    QObject *component = form ? form->findChild<QObject *>(name) : nullptr;
    if (!component) return;
    if (auto *declared = dynamic_cast<TFieldComponent *>(component)) {
        // A component that declares a field is handled through that field alone; if it has none at
        // the moment, nothing happens.
        if (TField *field = declared->Field()) {
            field->SetReadOnly(false);
            field->SetVisible(true);
            // An empty handler removes HideField, so the field shows its value again.
            field->SetOnGetText({});
        }
        return;
    }
    SetState(component, true, true);
    if (qobject_cast<QAction *>(component) && OnApplyRightsMenuIt) OnApplyRightsMenuIt(component);
}

void TUserAccess::LockComponent(QObject *form, const QString &name, bool hide)
{
    QObject *component = form ? form->findChild<QObject *>(name) : nullptr;
    if (!component) return;
    // A protected data field is read-only and shows "(Campo Bloqueado)" instead of its value.
    if (auto *declared = dynamic_cast<TFieldComponent *>(component)) {
        if (TField *field = declared->Field()) {
            field->SetReadOnly(true);
            // With hide false the field stays in place with its value masked; with hide true it
            // disappears as well.
            field->SetVisible(!hide);
            field->SetOnGetText(&TUserAccess::HideField);
        }
        return;
    }
    SetState(component, false, !hide);
    // For menu actions the application's handler is called after the state is set, as in
    // ApplyRightsRows, so it may still adjust the result.
    if (qobject_cast<QAction *>(component) && OnApplyRightsMenuIt) OnApplyRightsMenuIt(component);
}
