#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

class TUserAccess;

// How a component without a right is locked: hidden and disabled, or only disabled.
enum class TUANotAllowed { naInvisible, naDisabled };

// The screen rights of one protected screen: the form that owns it holds the components that the
// component's ExtraRights items name for the form. Created in the form's constructor; Loaded()
// at its end applies the rights and registers the screen, so that every later login re-applies
// them and every logoff locks them.
class TUAControls : public QObject {
    Q_OBJECT
public:
    explicit TUAControls(QObject *form);
    ~TUAControls() override;

    QString GroupName() const { return fGroupName; }
    // Gives every ExtraRights item of this form the group name.
    void SetGroupName(const QString &name);
    QString Components;  // kept with the screen, not used
    TUANotAllowed NotAllowed = TUANotAllowed::naDisabled;

    TUserAccess *UserAccess() const;
    void SetUserAccess(TUserAccess *userAccess);

    // The stored form name; until one is stored, the owning form's name: its object name, or
    // its class name without the "T" while it has no name of its own or is named after its class
    // (the MDI manager names its children so), as the rights rows name the form ("fmdVendas").
    QString ActiveForm() const;
    // The class name of the user component; empty without one.
    QString AccessType() const;

    // The CompName of every ExtraRights item of the form, in collection order.
    QStringList ListComponents(const QString &formName) const;
    // Unlocks what the logged-in user or his profile holds a valid right for and locks the rest;
    // locks everything while the connection is not open. Nothing while nobody is logged in in
    // lmActive. A failing select throws.
    void ApplyRights();
    void LockControls();
    // Applies the rights and registers with the user component.
    void Loaded();
    // Whether the component may be used by the logged-in user: false for a component of this
    // screen's rights that the last application of the rights (or the last lock) locked, and for
    // every component while no application has ended (nobody logged in, a select that failed). A screen
    // that enables and disables such a component by its own state asks this first, so that its
    // state never unlocks what the rights lock.
    bool Allowed(const QString &componentName) const;

signals:
    // The rights were applied or the controls locked: a screen with components of its own state
    // enables them again by that state and Allowed.
    void RightsApplied();

private:
    QString fGroupName;
    QPointer<TUserAccess> fUserAccess;
    QString fFormName;
    QSet<QString> fLocked;
    bool fApplied = false;
};
