#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

// Profiles in use: the console shows its profiles page and the user dialog its profile field.
class TUAUserProfile {
public:
    bool Active = true;
    void Assign(const TUAUserProfile &source) { Active = source.Active; }
};

// The audit log: created at start, written and shown only while active.
class TUALogControl {
public:
    bool Active = true;
    QString TableLog;
    void Assign(const TUALogControl &source);
};

// How items the user may not use are shown: disabled and visible (true) or hidden (false).
class TUANotAllowedItems {
public:
    bool MenuVisible = true;
    bool ActionVisible = true;
    void Assign(const TUANotAllowedItems &source);
};

// Where the rights live: the menu whose items are rights, and the action containers.
class TUAControlRight {
public:
    QPointer<QObject> MainMenu;
    QPointer<QObject> ActionList;
    QPointer<QObject> ActionManager;
    QPointer<QObject> ActionMainMenuBar;
    void Assign(const TUAControlRight &source) { ActionList = source.ActionList; }  // ActionList only
};
