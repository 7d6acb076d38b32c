#pragma once

#include <QString>
#include <memory>
#include <vector>

class QObject;

// One protected control of one screen.
class TUAExtraRightsItem {
public:
    QString FormName;   // form that holds the control
    QString CompName;   // control's name on that form
    QString Caption;    // text of the right in the rights editor
    QString GroupName;  // group under which the rights editor lists it

    QString GetDisplayName() const { return FormName + QLatin1Char('.') + CompName; }
};

// The protected screen controls, owned by the user component.
class TUAExtraRights {
public:
    explicit TUAExtraRights(QObject *owner) : fOwner(owner) {}

    QObject *GetOwner() const { return fOwner; }
    TUAExtraRightsItem &Add();
    int Count() const { return static_cast<int>(fItems.size()); }
    // Throws when the index is outside 0 .. Count() - 1.
    TUAExtraRightsItem &Items(int index) const;
    void Clear() { fItems.clear(); }

private:
    QObject *fOwner;
    std::vector<std::unique_ptr<TUAExtraRightsItem>> fItems;
};

// The thirteen protected controls of the sale screens and the customer form.
void AddSystemExtraRights(TUAExtraRights &rights);
