/*
 * Copies column names only, so the target keeps its own TableName and ExtraTableName.
 */
#include "users/TableSettings.h"

void TUATableRights::Assign(const TUATableRights &source)
{
    FieldUserID = source.FieldUserID;
    FieldFormName = source.FieldFormName;
    FieldModule = source.FieldModule;
    FieldComponentName = source.FieldComponentName;
    FieldKey = source.FieldKey;
}
