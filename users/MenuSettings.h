#pragma once

#include <QObject>
#include <QPointer>

// A feature of the component reached from either a menu item or an action of the main window,
// never both: setting one clears the other; setting either to none clears only that one. The
// references clear themselves when the item or action is destroyed.
class TUAMenuOrAction {
public:
    QObject *MenuItem() const { return fMenuItem; }
    QObject *Action() const { return fAction; }
    void SetMenuItem(QObject *item);
    void SetAction(QObject *action);

protected:
    // MenuItem, then Action, through the setters: the copy holds whichever the source holds.
    void AssignReferences(const TUAMenuOrAction &source);

private:
    QPointer<QObject> fMenuItem;
    QPointer<QObject> fAction;
};

// The users console.
class TUAUser : public TUAMenuOrAction {
public:
    bool UsePrivilegedField = false;   // the user dialog offers the privileged check box
    bool ProtectAdministrator = true;  // the console protects the initial login's user

    void Assign(const TUAUser &source);  // MenuItem and Action
};

// The window in which the logged-in user changes his own password.
class TUAUserPasswordChange : public TUAMenuOrAction {
public:
    bool ForcePassword = false;  // an empty new password is refused
    int MinPasswordLength = 0;

    void Assign(const TUAUserPasswordChange &source);  // MenuItem, Action, ForcePassword, MinPasswordLength
};

// Logging the current user off.
class TUAUserLogoff : public TUAMenuOrAction {
public:
    void Assign(const TUAUserLogoff &source);  // MenuItem and Action
};
