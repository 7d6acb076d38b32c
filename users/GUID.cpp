/*
 * Creates, formats, parses and compares GUIDs in the one text form the session rows use. Text
 * leaves through ToString, which fixes the braces and the upper case, and enters through
 * FromString, which checks the form before it converts. All methods are static and work on QUuid
 * values, so letter case matters in the text form but not in comparisons.
 */
#include "users/GUID.h"

#include "foundation/SqlQuote.h"
#include "platform/values/Exception.h"

#include <QRegularExpression>

QUuid TUAGUID::NovoGUID() { return QUuid::createUuid(); }

QString TUAGUID::NovoGUIDString() { return ToString(NovoGUID()); }

// Qt writes the hexadecimal digits in lower case; toUpper brings them to the stored form, so that
// texts compared character by character agree. The result has 38 characters: 32 digits, 4 hyphens
// and 2 braces.
QString TUAGUID::ToString(const QUuid &guid) { return guid.toString(QUuid::WithBraces).toUpper(); }

QString TUAGUID::ToQuotedString(const QUuid &guid) { return QuotedSQL(ToString(guid)); }

// Accepts digits in either case, so FromString followed by ToString also normalises a text to
// upper case.
QUuid TUAGUID::FromString(const QString &text)
{
    // Compiled once, at the first call. Braces are required, although QUuid itself would also read
    // a text without them.
    static const QRegularExpression form(QStringLiteral("^\\{[0-9A-Fa-f]{8}(-[0-9A-Fa-f]{4}){3}-[0-9A-Fa-f]{12}\\}$"));
    // The form is tested first because QUuid::fromString reports a malformed text by returning the
    // null GUID, which could not be told from a genuine empty one.
    if (!form.match(text).hasMatch())
        throw EConvertError(QStringLiteral("'%1' não é um GUID válido").arg(text));
    return QUuid::fromString(text);
}

// The all-zero text passes the form check, so this call does not throw. The value equals a
// default-constructed QUuid.
QUuid TUAGUID::EmptyGUID() { return FromString(QStringLiteral("{00000000-0000-0000-0000-000000000000}")); }

bool TUAGUID::IsEmptyGUID(const QUuid &guid) { return guid == EmptyGUID(); }

// Compares the 128-bit values, so two GUIDs read from texts that differ only in letter case are
// equal.
bool TUAGUID::EqualGUIDs(const QUuid &a, const QUuid &b) { return a == b; }
