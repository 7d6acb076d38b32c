/*
 * Keeps each feature's menu item and action exclusive, and copies settings between objects through
 * the same setters.
 */
#include "users/MenuSettings.h"

void TUAMenuOrAction::SetMenuItem(QObject *item)
{
    fMenuItem = item;
    if (item) fAction = nullptr;
}

void TUAMenuOrAction::SetAction(QObject *action)
{
    fAction = action;
    if (action) fMenuItem = nullptr;
}

void TUAMenuOrAction::AssignReferences(const TUAMenuOrAction &source)
{
    // With an action in the source, the null item clears only the item, then SetAction stores the
    // action; with an item, the null action leaves it alone.
    SetMenuItem(source.MenuItem());
    SetAction(source.Action());
}

void TUAUser::Assign(const TUAUser &source) { AssignReferences(source); }

void TUAUserPasswordChange::Assign(const TUAUserPasswordChange &source)
{
    AssignReferences(source);
    ForcePassword = source.ForcePassword;
    MinPasswordLength = source.MinPasswordLength;
}

void TUAUserLogoff::Assign(const TUAUserLogoff &source) { AssignReferences(source); }
