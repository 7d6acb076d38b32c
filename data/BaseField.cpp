/*
 * Holds what the fields of all kinds share: their description, null flags, row key and change
 * listener, plus the conversion of a value to an SQL literal or to display text. The values
 * themselves live in the derived classes, which call Notify when a change must be heard. The two
 * conversion functions stand apart from the class and choose the form by the field kind, not by
 * the variant's own kind, so code without a field can use them too.
 */
#include "data/BaseField.h"

#include "foundation/SqlQuote.h"
#include "platform/values/FormatBR.h"

#include <QDateTime>

namespace {

// The day number 0 is 30/12/1899 at midnight, as the system's date type shows it.
QDateTime moment(const TDateTime &value)
{
    // Zero is given its calendar day by hand; a zero date thus renders as 1899-12-30 and a zero
    // time as 00:00:00.
    return value.IsZero() ? QDateTime(QDate(1899, 12, 30), QTime(0, 0)) : value.toQDateTime();
}

// In these patterns mm is the month and nn the minutes.
QString formatted(const char *pattern, const Variant &value)
{
    return FormatDateTime(QLatin1String(pattern), moment(value.toDateTime()));
}

}  // namespace

// A new field is null both now and in its recorded state until a value is set or read.
TBaseField::TBaseField(TDto *aParent, QString aFieldName, QString aDisplayName, TKeyField aKeyField,
                       TFieldType aFieldType, qint32 aMaxSize, qint16 aQtdeDecimals)
    : fParent(aParent), fFieldName(std::move(aFieldName)), fDisplayField(std::move(aDisplayName)), fIsNull(true),
      fQtdeDecimals(aQtdeDecimals), fKeyField(aKeyField), fFieldType(aFieldType), fMaxSize(aMaxSize)
{
}

QString TBaseField::ToKey() const { return QLatin1Char('[') + ToString() + QLatin1String("] "); }

// The parent is not copied, so the target stays with its own data object. Values are left to the
// derived class.
void TBaseField::CopyBaseFrom(const TBaseField &source)
{
    fFieldName = source.fFieldName;
    fDisplayField = source.fDisplayField;
    fIsNull = source.fIsNull;
    fRecordedIsNull = source.fRecordedIsNull;
    fQtdeDecimals = source.fQtdeDecimals;
    fKeyField = source.fKeyField;
    fFieldType = source.fFieldType;
    fMaxSize = source.fMaxSize;
    fRegId = source.fRegId;
    fUpdateDataSetField = source.fUpdateDataSetField;
}

void TBaseField::Notify(const Variant &aValue, const QString &enumToString) const
{
    // Without a listener a change passes silently.
    if (fUpdateDataSetField) fUpdateDataSetField(fRegId, fFieldName, aValue, enumToString);
}

QString FieldValueToSQL(TFieldType aKind, const Variant &aValue)
{
    switch (aKind) {
    case TFieldType::String: return QuotedSQL(aValue.toString());
    case TFieldType::Currency: return aValue.toCurrency().toSql();
    case TFieldType::Boolean: return aValue.toBool() ? QStringLiteral("'S'") : QStringLiteral("'N'");
    case TFieldType::Date: return QLatin1Char('\'') + formatted("yyyy-mm-dd", aValue) + QLatin1Char('\'');
    case TFieldType::Time: return QLatin1Char('\'') + formatted("hh:nn:ss", aValue) + QLatin1Char('\'');
    case TFieldType::DateTime: return QLatin1Char('\'') + formatted("yyyy-mm-dd hh:nn:ss", aValue) + QLatin1Char('\'');
    // Enumerations go out as their ordinal, and the kind Unknown is also treated as a whole
    // number.
    case TFieldType::Enum:
    case TFieldType::Integer:
    case TFieldType::Int64:
    case TFieldType::Unknown: break;
    }
    return QString::number(aValue.toInt64());
}

// Differs from the SQL form in having no quotes, the day first and a decimal comma.
QString FieldValueToText(TFieldType aKind, const Variant &aValue)
{
    switch (aKind) {
    case TFieldType::String: return aValue.toString();
    case TFieldType::Currency: return aValue.toCurrency().toString(QLatin1Char(','));
    case TFieldType::Boolean: return aValue.toBool() ? QStringLiteral("S") : QStringLiteral("N");
    case TFieldType::Date: return formatted("dd/mm/yyyy", aValue);
    case TFieldType::Time: return formatted("hh:nn:ss", aValue);
    case TFieldType::DateTime: return formatted("dd/mm/yyyy hh:nn:ss", aValue);
    case TFieldType::Enum:
    case TFieldType::Integer:
    case TFieldType::Int64:
    case TFieldType::Unknown: break;
    }
    return QString::number(aValue.toInt64());
}
