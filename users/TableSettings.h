#pragma once

#include <QString>

// Names of the tables and columns the user component reads and writes, so that the component
// works with any layout; the main window gives the Portuguese names of this system. Names are
// written into statements as they are: they come from code, never from input.

class TUATableUsers {
public:
    QString FieldEmail;
    QString FieldTypeRec;
    QString FieldUserID;
    QString FieldPrivileged;
    QString FieldUserName;
    QString TableName;
    QString FieldProfile;
    QString FieldLogin;
    QString FieldPassword;
    QString FieldKey;
    QString FieldDateExpired;
    QString FieldUserExpired;
    QString FieldUserDaysSun;
    QString FieldUserInative;
    // Set when the user must change the password at the next login.
    QString FieldMustChangePassword;
    // A temporary password sent by the reminder, kept apart from the password itself: its hash,
    // when it stops working ("yyyy-MM-dd hh:mm:ss") and its own row key.
    QString FieldTemporaryPassword;
    QString FieldTemporaryPasswordExpiry;
    QString FieldTemporaryPasswordKey;

    void Assign(const TUATableUsers &source) { *this = source; }
};

// The rights table; the extra-rights table is its name followed by "ex".
class TUATableRights {
public:
    QString FieldUserID;
    QString FieldFormName;
    QString FieldModule;
    QString TableName;
    QString FieldComponentName;
    QString FieldKey;

    QString ExtraTableName() const { return TableName + QStringLiteral("ex"); }
    void Assign(const TUATableRights &source);  // the column names, not TableName
};

// The session table.
class TUATableUsersLogged {
public:
    QString TableName;
    QString FieldData;
    QString FieldApplicationID;
    QString FieldUserID;
    QString FieldLogonID;
    QString FieldMachineName;

    void Assign(const TUATableUsersLogged &source) { *this = source; }
};
