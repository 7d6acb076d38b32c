#pragma once

#include "platform/values/Variant.h"

#include <QString>
#include <functional>
#include <memory>

class TDto;

// The value kind of a column; it, not the C++ type, decides how a value renders.
enum class TFieldType { Unknown, Enum, String, Integer, Int64, Currency, Boolean, Date, Time, DateTime };

// The role of a column in the SQL the business object builds: AutoInc keys come from getId,
// PrimaryKey keys from the caller, ForeignField columns are only read (from a widened select),
// Calculated and Unknown columns are neither read nor written.
enum class TKeyField { Unknown, AutoInc, PrimaryKey, Normal, ForeignField, Calculated };

// Who is writing into a list's in-memory mirror: the list itself (Lista) or nobody (Sem). The
// mirror's events ignore the list's own writes.
enum class TOrigemOperacao { Sem, Lista, DataSet };

// Told about every change of a field: row key, column name, new value (Null after SetIsNull) and,
// for an enumeration, the value's name.
using TUpdateDataSetField =
    std::function<void(qint64 aRegId, const QString &aFieldName, const Variant &aValue, const QString &enumToString)>;

// One column of a data object: current, previous, recorded (last read or written) and default
// value, a null flag, and renderings for SQL and for display.
class TBaseField {
public:
    virtual ~TBaseField() = default;
    TBaseField(const TBaseField &) = delete;
    TBaseField &operator=(const TBaseField &) = delete;

    TDto *Parent() const { return fParent; }
    TKeyField KeyField() const { return fKeyField; }
    const QString &FieldName() const { return fFieldName; }
    const QString &DisplayField() const { return fDisplayField; }
    TFieldType FieldType() const { return fFieldType; }
    qint16 QtdeDecimals() const { return fQtdeDecimals; }
    qint32 MaxSize() const { return fMaxSize; }
    bool IsNull() const { return fIsNull; }
    // Whether the column held NULL when last read or written: a value set since then is a change
    // even when it equals the default the null field showed.
    bool RecordedIsNull() const { return fRecordedIsNull; }
    qint64 RegId() const { return fRegId; }
    void SetRegId(qint64 aRegId) { fRegId = aRegId; }
    const TUpdateDataSetField &OnUpdateDataSetField() const { return fUpdateDataSetField; }
    void SetOnUpdateDataSetField(TUpdateDataSetField aListener) { fUpdateDataSetField = std::move(aListener); }

    // Values as variants; an enumeration gives its ordinal.
    virtual Variant GetValue() const = 0;
    virtual Variant GetOldValue() const = 0;
    virtual Variant GetRecordedValue() const = 0;
    virtual Variant GetDefaultValue() const = 0;
    // SQL literals of the current and the recorded value. Neither looks at IsNull: a caller that
    // builds SQL tests it itself.
    virtual QString GetValueToSQL() const = 0;
    virtual QString GetRecordedValueToSQL() const = 0;
    // Display text of the current value.
    virtual QString ToString() const = 0;
    // "[text] ", as the combo boxes show a code.
    QString ToKey() const;

    // Back to the default, not null; no listener, no state change.
    virtual void ClearValue() = 0;
    // Back to the default and null; the listener hears Null, the parent's state stays.
    virtual void SetIsNull() = 0;
    void SetNotNull() { fIsNull = false; }
    // Every value emptied (the default stays) and null.
    virtual void SetIsNew() = 0;
    // A value read from the database or a JSON text, taken as it is: no cut, no rounding, no
    // listener, no state change. Throws EConvertError for a value of the wrong kind.
    virtual void SetValueBySQL(const Variant &aValue) = 0;
    // OldValue and RecordedValue become the current value, written directly: the business
    // object's record of a successful read, insert or update.
    virtual void RecordValue() = 0;
    // Orders two fields of the same class by value (numbers as numbers, texts by code point).
    virtual int CompareValue(const TBaseField &other) const = 0;
    // Whether the current value equals aValue converted to this field's kind; a value that does
    // not convert is not equal.
    virtual bool SameValue(const Variant &aValue) const = 0;

protected:
    TBaseField(TDto *aParent, QString aFieldName, QString aDisplayName, TKeyField aKeyField, TFieldType aFieldType,
               qint32 aMaxSize, qint16 aQtdeDecimals);
    // Copies names, flags, row key and listener: the part of Clone that every kind shares.
    void CopyBaseFrom(const TBaseField &source);
    void SetNullFlag(bool aIsNull) { fIsNull = aIsNull; }
    void SetRecordedNullFlag(bool aIsNull) { fRecordedIsNull = aIsNull; }
    void Notify(const Variant &aValue, const QString &enumToString) const;

private:
    TDto *fParent;
    QString fFieldName;
    QString fDisplayField;
    bool fIsNull;
    bool fRecordedIsNull = true;
    qint16 fQtdeDecimals;
    TKeyField fKeyField;
    TFieldType fFieldType;
    qint32 fMaxSize;
    qint64 fRegId = 0;
    TUpdateDataSetField fUpdateDataSetField;
};

// The SQL literal and the display text of a value of the given kind (an enumeration's display
// text is its name, which only the field knows).
QString FieldValueToSQL(TFieldType aKind, const Variant &aValue);
QString FieldValueToText(TFieldType aKind, const Variant &aValue);
