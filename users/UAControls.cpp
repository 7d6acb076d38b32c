/*
 * Locks and unlocks the components of one form according to the extra rights of the logged-in user
 * and his profile. Loaded applies the rights once and registers the object with the user
 * component. ApplyRights compares the components listed for the form with the valid rows in the
 * database, and LockControls locks them all without reading any. Both leave their result in
 * fLocked and fApplied, which Allowed answers from, and then emit RightsApplied.
 */
#include "users/UAControls.h"

#include "foundation/SqlQuote.h"
#include "platform/db/DataSet.h"
#include "users/DataConnector.h"
#include "users/SqlFormat_p.h"
#include "users/UserAccess.h"

TUAControls::TUAControls(QObject *form) : QObject(form) { setObjectName(QStringLiteral("UAControls1")); }

TUAControls::~TUAControls()
{
    // The QPointer is already null when the user component was destroyed first, and there is
    // nothing left to unregister from.
    if (fUserAccess) fUserAccess->UnregisterControls(this);
}

TUserAccess *TUAControls::UserAccess() const { return fUserAccess; }

void TUAControls::SetUserAccess(TUserAccess *userAccess) { fUserAccess = userAccess; }

QString TUAControls::ActiveForm() const
{
    if (!fFormName.isEmpty()) return fFormName;
    const QObject *form = parent();
    if (!form) return QString();
    const QString className = QString::fromLatin1(form->metaObject()->className());
    const QString name = form->objectName();
    // A form of class TfmdVendas whose object name is empty or "TfmdVendas" gives "fmdVendas"; one
    // named "fmdVendas2" keeps that name.
    if ((name.isEmpty() || name == className) && className.startsWith(QLatin1Char('T'))) return className.mid(1);
    return name;
}

QString TUAControls::AccessType() const
{
    return fUserAccess ? QString::fromLatin1(fUserAccess->metaObject()->className()) : QString();
}

void TUAControls::SetGroupName(const QString &name)
{
    if (name == fGroupName) return;
    fGroupName = name;
    // Without a user component the name is only stored; setting the component later does not pass
    // it on to the items.
    if (!fUserAccess) return;
    const TUAExtraRights &rights = fUserAccess->ExtraRights();
    const QString form = ActiveForm();
    for (int i = 0; i < rights.Count(); ++i)
        if (rights.Items(i).FormName.compare(form, Qt::CaseInsensitive) == 0) rights.Items(i).GroupName = name;
}

QStringList TUAControls::ListComponents(const QString &formName) const
{
    QStringList names;
    if (!fUserAccess) return names;
    const TUAExtraRights &rights = fUserAccess->ExtraRights();
    for (int i = 0; i < rights.Count(); ++i)
        if (rights.Items(i).FormName.compare(formName, Qt::CaseInsensitive) == 0) names << rights.Items(i).CompName;
    return names;
}

void TUAControls::ApplyRights()
{
    TUserAccess *ua = fUserAccess;
    if (!ua) return;
    // Reset first, so that an early return or a failing select leaves Allowed answering false for
    // everything.
    fApplied = false;
    const TUACurrentUser &cu = ua->CurrentUser();
    if (cu.UserID == 0 && ua->LoginMode == TUALoginMode::lmActive) return;
    const QStringList names = ListComponents(ActiveForm());
    // Fixes the name once it has matched items, so that renaming the form's object later does not
    // detach it from its rights.
    if (!names.isEmpty() && fFormName.isEmpty()) fFormName = ActiveForm();
    TUADataConnector *db = ua->DataConnector();
    if (!db || !db->UAFindDataConnection()) {
        LockControls();
        return;
    }

    const TUATableRights &r = ua->TableRights();
    // The components of this screen that the owner holds a valid right for.
    const auto granted = [&](int ownerId) {
        QSet<QString> valid;
        const auto rows = db->UAGetSQLDataset(
            FormatSql(QStringLiteral("SELECT %s AS UserID, %s AS ObjName, %s AS UAKey FROM %s WHERE %s = %d AND %s = %s AND %s = %s"),
                      {r.FieldUserID, r.FieldComponentName, r.FieldKey, r.ExtraTableName(), r.FieldUserID,
                       QString::number(ownerId), r.FieldModule, QuotedSQL(ua->ApplicationID), r.FieldFormName,
                       QuotedSQL(ActiveForm())}));
        for (rows->First(); !rows->Eof(); rows->Next()) {
            const QString name = rows->FieldByName(QStringLiteral("ObjName")).AsString;
            if (ua->RightsRowKeyHolds(rows->FieldByName(QStringLiteral("UserID")).AsInteger, name,
                                      rows->FieldByName(QStringLiteral("UAKey")).AsString))
                valid.insert(name);
        }
        return valid;
    };
    QObject *form = parent();
    const bool hide = NotAllowed == TUANotAllowed::naInvisible;
    // Both selects finish before any component is touched, so a failure does not leave the form
    // half updated.
    const QSet<QString> own = granted(cu.UserID);
    const QSet<QString> profile = granted(cu.Profile);
    fLocked.clear();
    for (const QString &name : names) {
        // With own right A, profile right B and listed components A, B and C, A stays unlocked, B
        // is locked and unlocked again, and only C ends locked and in fLocked.
        ua->UnlockComponent(form, name);
        if (!own.contains(name)) ua->LockComponent(form, name, hide);
        if (profile.contains(name)) ua->UnlockComponent(form, name);
        else if (!own.contains(name)) fLocked.insert(name);
    }
    // Set before the signal, because the slots are expected to ask Allowed.
    fApplied = true;
    emit RightsApplied();
}

void TUAControls::LockControls()
{
    if (!fUserAccess) return;
    const bool hide = NotAllowed == TUANotAllowed::naInvisible;
    for (const QString &name : ListComponents(ActiveForm())) {
        fUserAccess->LockComponent(parent(), name, hide);
        fLocked.insert(name);
    }
    fApplied = true;
    emit RightsApplied();
}

bool TUAControls::Allowed(const QString &componentName) const
{
    if (!fApplied) return false;
    // Compared one by one because the set's own lookup is case-sensitive. A name that is not among
    // the form's rights is allowed.
    for (const QString &locked : fLocked)
        if (locked.compare(componentName, Qt::CaseInsensitive) == 0) return false;
    return true;
}

void TUAControls::Loaded()
{
    if (!fUserAccess) return;
    // Applied before registering: if the select throws, the object is not registered.
    ApplyRights();
    fUserAccess->RegisterControls(this);
}
