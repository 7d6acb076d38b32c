#pragma once

#include <QString>
#include <QUuid>

// GUIDs as the session rows keep them: "{" 8-4-4-4-12 upper-case hexadecimal digits "}".
class TUAGUID {
public:
    static QUuid NovoGUID();
    static QString NovoGUIDString();
    static QString ToString(const QUuid &guid);
    // The text as a quoted SQL value.
    static QString ToQuotedString(const QUuid &guid);
    // Throws EConvertError for a text that is not such a GUID.
    static QUuid FromString(const QString &text);
    static QUuid EmptyGUID();
    static bool IsEmptyGUID(const QUuid &guid);
    static bool EqualGUIDs(const QUuid &a, const QUuid &b);
};
