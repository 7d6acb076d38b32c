/*
 * Copies settings field by field, so a new field must be added to its Assign too.
 */
#include "users/ComponentSettings.h"

void TUALogControl::Assign(const TUALogControl &source)
{
    Active = source.Active;
    TableLog = source.TableLog;
}

void TUANotAllowedItems::Assign(const TUANotAllowedItems &source)
{
    MenuVisible = source.MenuVisible;
    ActionVisible = source.ActionVisible;
}
