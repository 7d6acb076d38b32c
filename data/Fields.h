#pragma once

#include "data/BaseField.h"
#include "data/EnumMembers.h"
#include "platform/db/DatabaseError.h"
#include "platform/values/Currency.h"
#include "platform/values/DateTime.h"
#include "platform/values/Exception.h"

#include <QString>
#include <memory>
#include <type_traits>
#include <utility>

namespace FieldDetail {

// The parts of the value setter that need the parent: an Excluded parent ignores new values, and
// every change advances the parent's state (New to Insert, Ready to Update).
bool ParentAcceptsValues(const TDto *aParent);
void AdvanceParentState(TDto *aParent);
// Rounding of an amount to the field's decimals by ABNT NBR 5891.
Currency RoundAmount(Currency aValue, qint16 aQtdeDecimals);
// Variant conversions of SetValueBySQL for the kinds with a rule of their own.
bool BooleanFromSQL(const Variant &aValue);
qint64 OrdinalFromSQL(const Variant &aValue);
// aParent, after refusing the PrimaryKey role for the classes that cannot be a key: the check
// comes before anything else is built.
TDto *NotAKey(TDto *aParent, TKeyField aKeyField, const char *aRefusal);

template <class T>
int ThreeWay(const T &a, const T &b)
{
    if constexpr (std::is_same_v<T, QString>) {
        const int c = QString::compare(a, b, Qt::CaseSensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    } else {
        return a < b ? -1 : (b < a ? 1 : 0);
    }
}

}  // namespace FieldDetail

// How a value type travels in a Variant. The enumerations are handled by TEnumField.
template <class T>
struct TFieldValue;

template <>
struct TFieldValue<QString> {
    static Variant ToVariant(const QString &v) { return Variant(v); }
    static QString FromVariant(const Variant &v) { return v.toString(); }
};
template <>
struct TFieldValue<qint32> {
    static Variant ToVariant(qint32 v) { return Variant(v); }
    static qint32 FromVariant(const Variant &v) { return v.toInt(); }
};
template <>
struct TFieldValue<qint64> {
    static Variant ToVariant(qint64 v) { return Variant(v); }
    static qint64 FromVariant(const Variant &v) { return v.toInt64(); }
};
template <>
struct TFieldValue<Currency> {
    static Variant ToVariant(Currency v) { return Variant(v); }
    static Currency FromVariant(const Variant &v) { return v.toCurrency(); }
};
template <>
struct TFieldValue<bool> {
    static Variant ToVariant(bool v) { return Variant(v); }
    static bool FromVariant(const Variant &v) { return FieldDetail::BooleanFromSQL(v); }
};
template <>
struct TFieldValue<TDateTime> {
    static Variant ToVariant(TDateTime v) { return Variant(v); }
    static TDateTime FromVariant(const Variant &v) { return v.toDateTime(); }
};

// Every operation of a field, once for a value type T; the kind (FieldType) fixes how it behaves.
template <class T, class Traits = TFieldValue<T>>
class TCustomField : public TBaseField {
public:
    const T &Value() const { return fValue; }
    const T &OldValue() const { return fOldValue; }
    const T &RecordedValue() const { return fRecordedValue; }
    const T &DefaultValue() const { return fDefaultValue; }

    // A value equal to the current one changes nothing unless the field is null; an Excluded
    // parent ignores every value. The comparison uses the value as given, before any cut.
    virtual void SetValue(const T &aValue)
    {
        if (!IsNull() && aValue == fValue) return;
        if (!FieldDetail::ParentAcceptsValues(Parent())) return;
        fOldValue = fValue;
        fValue = Shaped(aValue);
        SetNullFlag(false);
        if (OnUpdateDataSetField()) Notify(GetValue(), NameOfValue());
        FieldDetail::AdvanceParentState(Parent());
    }
    // SetValue, then OldValue and RecordedValue become the new value.
    void SetRecordedValue(const T &aValue)
    {
        SetValue(aValue);
        fOldValue = fValue;
        fRecordedValue = fValue;
        SetRecordedNullFlag(false);
    }

    Variant GetValue() const override { return Traits::ToVariant(fValue); }
    Variant GetOldValue() const override { return Traits::ToVariant(fOldValue); }
    Variant GetRecordedValue() const override { return Traits::ToVariant(fRecordedValue); }
    Variant GetDefaultValue() const override { return Traits::ToVariant(fDefaultValue); }
    QString GetValueToSQL() const override { return FieldValueToSQL(FieldType(), GetValue()); }
    QString GetRecordedValueToSQL() const override { return FieldValueToSQL(FieldType(), GetRecordedValue()); }
    QString ToString() const override
    {
        return FieldType() == TFieldType::Enum ? NameOfValue() : FieldValueToText(FieldType(), GetValue());
    }

    void ClearValue() override
    {
        SetNullFlag(false);
        fOldValue = fValue;
        fValue = fDefaultValue;
    }
    void SetIsNull() override
    {
        fOldValue = fValue;
        fValue = fDefaultValue;
        if (OnUpdateDataSetField()) Notify(Variant::Null(), QString());
        SetNullFlag(true);
    }
    void SetIsNew() override
    {
        fValue = fOldValue = fRecordedValue = T{};
        SetNullFlag(true);
        SetRecordedNullFlag(true);
    }
    void SetValueBySQL(const Variant &aValue) override
    {
        fValue = Traits::FromVariant(aValue);
        SetNullFlag(false);
    }
    void RecordValue() override
    {
        fOldValue = fValue;
        fRecordedValue = fValue;
        SetRecordedNullFlag(IsNull());
    }
    int CompareValue(const TBaseField &other) const override
    {
        const auto *same = dynamic_cast<const TCustomField *>(&other);
        if (!same) throw Exception(QStringLiteral("TCustomField.CompareValue: campos de tipos diferentes"));
        return FieldDetail::ThreeWay(fValue, same->fValue);
    }
    bool SameValue(const Variant &aValue) const override
    {
        try {
            return Traits::FromVariant(aValue) == fValue;
        } catch (const Exception &) {
            return false;
        }
    }

protected:
    TCustomField(TDto *aParent, const QString &aFieldName, const QString &aDisplayName, const T &aDefaultValueField,
                 TKeyField aKeyField, TFieldType aFieldType, qint32 aMaxSize, qint16 aQtdeDecimals = 0)
        : TBaseField(aParent, aFieldName, aDisplayName, aKeyField, aFieldType, aMaxSize, aQtdeDecimals),
          fValue(aDefaultValueField), fDefaultValue(aDefaultValueField)
    {
        SetNullFlag(aKeyField != TKeyField::AutoInc);
    }

    // Clone: a field made by the class's constructor from the source's settings, then given the
    // source's flags, row key, listener and four values.
    template <class F>
    static std::unique_ptr<F> Cloned(std::unique_ptr<F> made, const F &source)
    {
        made->CopyFrom(source);
        return made;
    }
    void CopyFrom(const TCustomField &source)
    {
        CopyBaseFrom(source);
        fValue = source.fValue;
        fOldValue = source.fOldValue;
        fRecordedValue = source.fRecordedValue;
        fDefaultValue = source.fDefaultValue;
    }

    // The name of an enumeration value; empty for the other kinds.
    virtual QString NameOfValue() const { return QString(); }

private:
    T Shaped(const T &aValue) const
    {
        if constexpr (std::is_same_v<T, QString>) {
            if (FieldType() == TFieldType::String && MaxSize() > 0) return aValue.left(MaxSize());
        } else if constexpr (std::is_same_v<T, Currency>) {
            if (FieldType() == TFieldType::Currency) return FieldDetail::RoundAmount(aValue, QtdeDecimals());
        }
        return aValue;
    }

    T fValue;
    T fOldValue{};
    T fRecordedValue{};
    T fDefaultValue;
};

// Text; a MaxSize above 0 cuts longer values (-1: no limit).
class TStringField : public TCustomField<QString> {
public:
    TStringField(TDto *aParent, const QString &aFieldName, const QString &aDisplayName, qint32 aMaxSize,
                 const QString &aDefaultValueField, TKeyField aKeyField)
        : TCustomField(aParent, aFieldName, aDisplayName, aDefaultValueField, aKeyField, TFieldType::String, aMaxSize)
    {
    }
    static std::unique_ptr<TStringField> Clone(const TStringField &source)
    {
        return Cloned(std::make_unique<TStringField>(source.Parent(), source.FieldName(), source.DisplayField(),
                                    source.MaxSize(), source.DefaultValue(), source.KeyField()),
                      source);
    }
};

class TIntegerField : public TCustomField<qint32> {
public:
    TIntegerField(TDto *aParent, const QString &aFieldName, const QString &aDisplayName, qint32 aDefaultValueField,
                  TKeyField aKeyField)
        : TCustomField(aParent, aFieldName, aDisplayName, aDefaultValueField, aKeyField, TFieldType::Integer, 9)
    {
    }
    static std::unique_ptr<TIntegerField> Clone(const TIntegerField &source)
    {
        return Cloned(std::make_unique<TIntegerField>(source.Parent(), source.FieldName(), source.DisplayField(),
                                    source.DefaultValue(), source.KeyField()),
                      source);
    }
};

class TInt64Field : public TCustomField<qint64> {
public:
    TInt64Field(TDto *aParent, const QString &aFieldName, const QString &aDisplayName, qint64 aDefaultValueField,
                TKeyField aKeyField)
        : TCustomField(aParent, aFieldName, aDisplayName, aDefaultValueField, aKeyField, TFieldType::Int64, 18)
    {
    }
    static std::unique_ptr<TInt64Field> Clone(const TInt64Field &source)
    {
        return Cloned(std::make_unique<TInt64Field>(source.Parent(), source.FieldName(), source.DisplayField(),
                                    source.DefaultValue(), source.KeyField()),
                      source);
    }
};

// An amount rounded by SetValue to QtdeDecimals places; never a key.
class TCurrencyField : public TCustomField<Currency> {
public:
    TCurrencyField(TDto *aParent, const QString &aFieldName, const QString &aDisplayName, qint16 aQtdeDecimals,
                   Currency aDefaultValueField, TKeyField aKeyField)
        : TCustomField(FieldDetail::NotAKey(aParent, aKeyField, "TCurrencyField não pode ser TKeyField.PrimaryKey"),
                       aFieldName, aDisplayName, aDefaultValueField, aKeyField, TFieldType::Currency, 19, aQtdeDecimals)
    {
    }
    static std::unique_ptr<TCurrencyField> Clone(const TCurrencyField &source)
    {
        return Cloned(std::make_unique<TCurrencyField>(source.Parent(), source.FieldName(), source.DisplayField(),
                                    source.QtdeDecimals(), source.DefaultValue(), source.KeyField()),
                      source);
    }
};

// 'S' or 'N' in the database; never a key.
class TBooleanField : public TCustomField<bool> {
public:
    TBooleanField(TDto *aParent, const QString &aFieldName, const QString &aDisplayName, bool aDefaultValueField,
                  TKeyField aKeyField)
        : TCustomField(FieldDetail::NotAKey(aParent, aKeyField, "TBooleanField não pode ser TKeyField.PrimaryKey"),
                       aFieldName, aDisplayName, aDefaultValueField, aKeyField, TFieldType::Boolean, 5)
    {
    }
    static std::unique_ptr<TBooleanField> Clone(const TBooleanField &source)
    {
        return Cloned(std::make_unique<TBooleanField>(source.Parent(), source.FieldName(), source.DisplayField(),
                                    source.DefaultValue(), source.KeyField()),
                      source);
    }
    // A Boolean, or the value's text exactly: "True" or "False".
    bool SameValue(const Variant &aValue) const override
    {
        if (aValue.kind() == Variant::Kind::Boolean) return aValue.toBool() == Value();
        return aValue.toString() == GetValue().toString();
    }
};

// A date (day number; 0 is no date).
class TDateField : public TCustomField<TDateTime> {
public:
    TDateField(TDto *aParent, const QString &aFieldName, const QString &aDisplayName, TDateTime aDefaultValueField,
               TKeyField aKeyField)
        : TCustomField(aParent, aFieldName, aDisplayName, aDefaultValueField, aKeyField, TFieldType::Date, 10)
    {
    }
    static std::unique_ptr<TDateField> Clone(const TDateField &source)
    {
        return Cloned(std::make_unique<TDateField>(source.Parent(), source.FieldName(), source.DisplayField(),
                                    source.DefaultValue(), source.KeyField()),
                      source);
    }
};

class TDateTimeField : public TCustomField<TDateTime> {
public:
    TDateTimeField(TDto *aParent, const QString &aFieldName, const QString &aDisplayName, TDateTime aDefaultValueField,
                   TKeyField aKeyField)
        : TCustomField(aParent, aFieldName, aDisplayName, aDefaultValueField, aKeyField, TFieldType::DateTime, 19)
    {
    }
    static std::unique_ptr<TDateTimeField> Clone(const TDateTimeField &source)
    {
        return Cloned(std::make_unique<TDateTimeField>(source.Parent(), source.FieldName(), source.DisplayField(),
                                    source.DefaultValue(), source.KeyField()),
                      source);
    }
};

// An enumeration stored as its ordinal.
template <class E>
struct TEnumValue {
    static Variant ToVariant(E v) { return Variant(qint64(v)); }
    static E FromVariant(const Variant &v)
    {
        const qint64 ordinal = FieldDetail::OrdinalFromSQL(v);
        if (!std::in_range<std::underlying_type_t<E>>(ordinal))
            throw EConvertError(QStringLiteral("ENUMERATOR: %1 está fora da enumeração").arg(ordinal));
        return E(ordinal);
    }
};

// An enumeration column, stored and rendered in SQL as its ordinal and shown by its name (the
// names come from EnumMembers(E), see EnumMembers.h); never a key.
template <class E>
class TEnumField : public TCustomField<E, TEnumValue<E>> {
    using Base = TCustomField<E, TEnumValue<E>>;

public:
    TEnumField(TDto *aParent, const QString &aFieldName, const QString &aDisplayName, E aDefaultValueField,
               TKeyField aKeyField, qint32 aMaxSize)
        : Base(FieldDetail::NotAKey(aParent, aKeyField, "TEnumField<T> não pode ser TKeyField.PrimaryKey"),
               aFieldName, aDisplayName, aDefaultValueField, aKeyField, TFieldType::Enum, aMaxSize)
    {
    }
    static std::unique_ptr<TEnumField> Clone(const TEnumField &source)
    {
        return Cloned(std::make_unique<TEnumField>(source.Parent(), source.FieldName(), source.DisplayField(),
                                    source.DefaultValue(), source.KeyField(), source.MaxSize()),
                      source);
    }

    QString AsString() const { return NameOf(this->Value()); }
    int AsInteger() const { return int(this->Value()); }
    // The value of that name (case ignored) through SetValue; an unknown name throws the silent EAbort and
    // leaves the field as it was.
    void StrToEnum(const QString &aValue)
    {
        for (const auto &m : EnumMembers(E{})) {
            if (aValue.compare(QLatin1String(m.Name), Qt::CaseInsensitive) == 0) {
                this->SetValue(m.Value);
                return;
            }
        }
        Abort();
    }

    // The name of a value; an ordinal without a name gives its number.
    static QString NameOf(E aValue)
    {
        for (const auto &m : EnumMembers(E{}))
            if (m.Value == aValue) return QLatin1String(m.Name);
        return QString::number(qint64(aValue));
    }

protected:
    QString NameOfValue() const override { return NameOf(this->Value()); }
};
