/*
 * Moves field values between the Variants of a data set, the types callers ask for and the text
 * shown to users. The getters read the record in hand through the data set's FieldValue by fIndex,
 * and the typed setters all go through SetAsVariant, where ToStorage converts the value to the
 * field's own type before SetFieldValue takes it. Text for display is formatted first and then
 * handed to the fOnGetText handler, which may replace it. All this relies on fIndex matching the
 * field's position, which TFields::Rebuild sets.
 */
#include "platform/db/Field.h"

#include "platform/db/DataSet.h"
#include "platform/db/DatabaseError.h"
#include "platform/values/Convert.h"
#include "platform/values/FormatBR.h"

#include <cmath>

bool IsNumericType(TFieldDataType type)
{
    switch (type) {
    case ftShortint: case ftSmallint: case ftInteger: case ftLargeint: case ftAutoInc:
    case ftFloat: case ftCurrency: case ftBCD: case ftFMTBcd:
        return true;
    default:
        return false;
    }
}

// Memos and blobs count as text, so ToStorage keeps their values as strings.
bool IsTextType(TFieldDataType type) { return type == ftString || type == ftMemo || type == ftBlob; }

namespace {

bool IsIntegerType(TFieldDataType type)
{
    return type == ftShortint || type == ftSmallint || type == ftInteger || type == ftLargeint || type == ftAutoInc;
}

bool IsCurrencyType(TFieldDataType type) { return type == ftCurrency || type == ftBCD || type == ftFMTBcd; }

bool IsDateType(TFieldDataType type) { return type == ftDate || type == ftTime || type == ftDateTime; }

QString TimeText(TDateTime value)
{
    // A QDateTime needs a valid date, so the time is paired with 30 December 1899, day zero of
    // TDateTime; the format prints only the time.
    return FormatDateTime(QStringLiteral("hh:nn:ss"), QDateTime(QDate(1899, 12, 30), value.toTime()));
}

}  // namespace

TField::TField(TDataSet &dataSet, QString name, TFieldDataType type, int size, TFieldKind kind)
    : fDataSet(dataSet), fFieldName(std::move(name)), fDataType(type), fSize(size), fKind(kind)
{
}

bool TField::IsNull() const { return fDataSet.FieldValue(fIndex).isNull(); }

void TField::Clear() { fDataSet.SetFieldValue(fIndex, Variant()); }

// The value before the edit in progress. An inserted record has no earlier value, so it gives
// null; while editing, the held row is read, because changes go to the record buffer; otherwise it
// is the current value.
Variant TField::OldValue() const
{
    fDataSet.CheckActive();
    if (fDataSet.fState == dsInsert) return Variant();
    if (fDataSet.fState == dsEdit) return fDataSet.fRows.Value(fDataSet.fEditRow, fIndex);
    return fDataSet.FieldValue(fIndex);
}

void TField::ThrowInvalid(const QString &text) const
{
    switch (fDataType) {
    case ftDate: throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(text));
    case ftTime: throw EConvertError(QStringLiteral("'%1' is not a valid time").arg(text));
    case ftDateTime: throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(text));
    case ftFloat: case ftCurrency: case ftBCD: case ftFMTBcd:
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    case ftBoolean: throw EConvertError(QStringLiteral("'%1' is not a valid boolean value").arg(text));
    default: throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    }
}

// Converts a value to the one kind this field's type stores, so later reads need not care how it
// was assigned. Null passes through, and a type without a branch keeps the value as given.
Variant TField::ToStorage(const Variant &value) const
{
    if (value.isNull()) return value;
    if (IsTextType(fDataType)) return value.kind() == Variant::Kind::String ? value : Variant(GetAsStringOf(value));
    const bool text = value.kind() == Variant::Kind::String;
    // An empty text clears a field that is not text, as typing nothing into a number or date does.
    if (text && value.toString().trimmed().isEmpty()) return Variant();
    try {
        if (IsIntegerType(fDataType)) return Variant(value.toInt64());
        if (IsCurrencyType(fDataType)) return Variant(value.toCurrency());
        if (fDataType == ftFloat) return Variant(value.toDouble());
        if (fDataType == ftBoolean) {
            if (text) {
                // Case and outer spaces do not matter: " s " becomes S and stores true. Text
                // outside these six words is refused, not read as false.
                const QString t = value.toString().trimmed().toUpper();
                if (t == QLatin1String("S") || t == QLatin1String("TRUE") || t == QLatin1String("1")) return Variant(true);
                if (t == QLatin1String("N") || t == QLatin1String("FALSE") || t == QLatin1String("0")) return Variant(false);
                ThrowInvalid(value.toString());
            }
            return Variant(value.toBool());
        }
        if (IsDateType(fDataType)) {
            const TDateTime v = value.toDateTime();
            // A date field drops the time of day and a time field drops the day: 10/05/2024 14:30
            // keeps only the day in one and only 14:30 in the other.
            return Variant(fDataType == ftDate ? v.DatePart() : fDataType == ftTime ? v.TimePart() : v);
        }
    } catch (const EConvertError &) {
        // Text that fails is reported with a message naming the kind of value expected; other
        // values keep the conversion's own error.
        if (text) ThrowInvalid(value.toString());
        throw;
    }
    return value;
}

QString TField::GetAsStringOf(const Variant &value) const
{
    if (value.isNull()) return QString();
    if (value.kind() == Variant::Kind::DateTime) {
        const TDateTime v = value.toDateTime();
        if (fDataType == ftDate) return DataBR(v.toDate());
        if (fDataType == ftTime) return TimeText(v);
    }
    return value.toString();
}

QString TField::FormattedText(const Variant &value) const
{
    if (value.isNull()) return QString();
    if (!fDisplayFormat.isEmpty()) {
        // Tested before IsNumericType, which also accepts the currency types, so that these are
        // formatted from a Currency and not from a double.
        if (IsCurrencyType(fDataType)) return FormatFloat(fDisplayFormat, value.toCurrency());
        if (IsNumericType(fDataType)) return FormatFloat(fDisplayFormat, value.toDouble());
        if (IsDateType(fDataType)) {
            const TDateTime v = value.toDateTime();
            return FormatDateTime(fDisplayFormat, QDateTime(v.IsZero() ? QDate(1899, 12, 30) : v.toDate(), v.toTime()));
        }
    }
    return GetAsStringOf(value);
}

QString TField::TextOf(const Variant &value) const
{
    QString text = FormattedText(value);
    // The handler runs for null values too, with an empty text it can fill in. True asks for
    // display text; Text passes false.
    if (fOnGetText) fOnGetText(*this, text, true);
    return text;
}

QString TField::DisplayText() const { return TextOf(fDataSet.FieldValue(fIndex)); }

// The text without fDisplayFormat: it starts from the plain conversion, so only the handler can
// alter it.
QString TField::Text() const
{
    QString text = GetAsString();
    if (fOnGetText) fOnGetText(*this, text, false);
    return text;
}

void TField::SetOnGetText(TFieldGetTextEvent handler)
{
    fOnGetText = std::move(handler);
    // A new handler can change the text of this field in every row, so the observers must read it
    // all again.
    fDataSet.FieldsChanged();
}

QString TField::GetAsString() const { return GetAsStringOf(fDataSet.FieldValue(fIndex)); }
void TField::SetAsString(QString value) { SetAsVariant(Variant(value)); }
int TField::GetAsInteger() const { return int(GetAsInt64()); }
void TField::SetAsInteger(int value) { SetAsVariant(Variant(value)); }
qint64 TField::GetAsInt64() const { return fDataSet.FieldValue(fIndex).toInt64(); }
void TField::SetAsInt64(qint64 value) { SetAsVariant(Variant(value)); }
Currency TField::GetAsCurrency() const { return fDataSet.FieldValue(fIndex).toCurrency(); }
void TField::SetAsCurrency(Currency value) { SetAsVariant(Variant(value)); }
double TField::GetAsFloat() const { return fDataSet.FieldValue(fIndex).toDouble(); }
void TField::SetAsFloat(double value) { SetAsVariant(Variant(value)); }
TDateTime TField::GetAsDateTime() const { return fDataSet.FieldValue(fIndex).toDateTime(); }
void TField::SetAsDateTime(TDateTime value) { SetAsVariant(Variant(value)); }
bool TField::GetAsBoolean() const { return fDataSet.FieldValue(fIndex).toBool(); }
void TField::SetAsBoolean(bool value) { SetAsVariant(Variant(value)); }
Variant TField::GetAsVariant() const { return fDataSet.FieldValue(fIndex); }
void TField::SetAsVariant(Variant value) { fDataSet.SetFieldValue(fIndex, ToStorage(value)); }

int TField::GetDisplayWidth() const
{
    // A negative width means none was set, while zero counts as set. Otherwise the type decides: a
    // string of size 40 gets 40, one without a size 20, and a currency field of precision 15 gets
    // 17.
    if (fDisplayWidth >= 0) return fDisplayWidth;
    switch (fDataType) {
    case ftString: return fSize > 0 ? fSize : 20;
    case ftShortint: case ftSmallint: return 6;
    case ftInteger: case ftAutoInc: return 11;
    case ftLargeint: return 15;
    case ftCurrency: case ftBCD: case ftFMTBcd: return fPrecision > 0 ? fPrecision + 2 : 10;
    case ftDate: case ftTime: return 10;
    case ftDateTime: return 18;
    case ftBoolean: return 5;
    default: return 10;
    }
}

// Renumbers the fields by position and refills fView with plain pointers to the objects fItems
// holds. It must run after fItems changes, since fIndex selects the value a field reads and
// writes: with a stale one, a field moved from position 2 to 0 would still use the value at 2.
void TFields::Rebuild()
{
    fView.clear();
    for (int i = 0; i < int(fItems.size()); ++i) {
        fItems[i]->fIndex = i;
        fView.push_back(fItems[i].get());
    }
}
