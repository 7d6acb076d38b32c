#include "users/UserAccess.h"

#include "foundation/SqlQuote.h"
#include "users/SqlFormat_p.h"

// Rights rows: owner id, module, object name and the key that ties the object to the owner.

void TUserAccess::AddRight(int ownerId, const QString &objectName)
{
    if (objectName.isEmpty()) return;
    const TUATableRights &r = TableRights();
    Exec(FormatSql(QStringLiteral("Insert into %s( %s, %s, %s, %s) Values( %d, %s, %s, %s)"),
                   {r.TableName, r.FieldUserID, r.FieldModule, r.FieldComponentName, r.FieldKey, QString::number(ownerId),
                    QuotedSQL(ApplicationID), QuotedSQL(objectName), QuotedSQL(RightsRowKey(ownerId, objectName))}));
}

// A menu item's parent items are its parents of the same class; the menu's top item has no name
// and ends the path. Any other object (an action) adds only its own name.
void TUserAccess::AddRight(int ownerId, const QObject *object, bool fullPath)
{
    if (!object) return;
    AddRight(ownerId, object->objectName());
    if (!fullPath) return;
    for (const QObject *item = object->parent();
         item && item->metaObject() == object->metaObject() && !item->objectName().isEmpty(); item = item->parent())
        AddRight(ownerId, item->objectName());
}

void TUserAccess::AddRightEX(int ownerId, const QString &module, const QString &objectName, const QString &formName)
{
    const TUATableRights &r = TableRights();
    Exec(FormatSql(QStringLiteral("INSERT INTO %sex( %s, %s, %s, %s, %s) VALUES (%d, %s, %s, %s, %s)"),
                   {r.TableName, r.FieldUserID, r.FieldModule, r.FieldFormName, r.FieldComponentName, r.FieldKey,
                    QString::number(ownerId), QuotedSQL(module), QuotedSQL(formName), QuotedSQL(objectName),
                    QuotedSQL(RightsRowKey(ownerId, objectName))}));
}
