#pragma once

#include "platform/db/Property.h"
#include "platform/values/Currency.h"
#include "platform/values/DateTime.h"
#include "platform/values/Variant.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TDataSet;
class TField;

// Changes the text that editors (displayText false) and grids (true) show of a field's value.
using TFieldGetTextEvent = std::function<void(const TField &sender, QString &text, bool displayText)>;

// What a field holds. Integers are kept as 64-bit numbers, DECIMAL columns as Currency (never a
// double), dates and times as TDateTime, text as QString; ftBlob keeps each byte as one character
// (Latin-1), so binary data survives unchanged.
enum TFieldDataType {
    ftUnknown,
    ftString,    // CHAR, VARCHAR, ENUM, SET
    ftMemo,      // TEXT columns
    ftBlob,      // BLOB, BINARY, VARBINARY, BIT
    ftShortint,  // TINYINT
    ftSmallint,  // SMALLINT, YEAR
    ftInteger,   // MEDIUMINT, INT
    ftLargeint,  // BIGINT, INT UNSIGNED
    ftAutoInc,
    ftBoolean,
    ftFloat,     // FLOAT, DOUBLE
    ftCurrency,
    ftBCD,       // DECIMAL with up to four places
    ftFMTBcd,    // DECIMAL with more than four places: rounded to four
    ftDate,
    ftTime,
    ftDateTime,  // DATETIME, TIMESTAMP
};

enum TFieldKind { fkData, fkCalculated };

// How a field takes part in the statements a query writes for Post and Delete.
enum TProviderFlag { pfInUpdate = 1, pfInWhere = 2, pfInKey = 4, pfHidden = 8 };
using TProviderFlags = int;

// A value the server fills: arAutoInc for AUTO_INCREMENT columns, read back after an insert.
enum TAutoRefreshFlag { arNone, arDefault, arAutoInc };

bool IsNumericType(TFieldDataType type);
bool IsTextType(TFieldDataType type);

// One column of a data set: its description, its display settings and typed access to the value
// of the current record (or of the record being edited, or being calculated).
class TField {
public:
    TField(const TField &) = delete;
    TField &operator=(const TField &) = delete;

    const QString &FieldName() const { return fFieldName; }
    TFieldDataType DataType() const { return fDataType; }
    TFieldKind FieldKind() const { return fKind; }
    // Characters for text, decimal places for DECIMAL columns.
    int Size() const { return fSize; }
    // Total digits for DECIMAL columns.
    int Precision() const { return fPrecision; }
    // Position in the data set's Fields.
    int Index() const { return fIndex; }
    // The base table and column the value comes from; empty for expressions.
    const QString &OriginTable() const { return fOriginTable; }
    const QString &OriginColumn() const { return fOriginColumn; }

    bool IsNull() const;
    // Sets the value to NULL.
    void Clear();
    // The value before the current edit (NULL for a record being inserted).
    Variant OldValue() const;
    // The value as grids show it: DisplayFormat applied when there is one, then OnGetText.
    QString DisplayText() const;
    // The value as editors show it: GetAsString, then OnGetText.
    QString Text() const;
    const TFieldGetTextEvent &OnGetText() const { return fOnGetText; }
    // The controls and grids of the data set show the value anew.
    void SetOnGetText(TFieldGetTextEvent handler);
    // DisplayText of any value of this field (for grids that read rows other than the current).
    QString TextOf(const Variant &value) const;

    QString GetAsString() const;
    void SetAsString(QString value);
    int GetAsInteger() const;
    void SetAsInteger(int value);
    qint64 GetAsInt64() const;
    void SetAsInt64(qint64 value);
    Currency GetAsCurrency() const;
    void SetAsCurrency(Currency value);
    double GetAsFloat() const;
    void SetAsFloat(double value);
    TDateTime GetAsDateTime() const;
    void SetAsDateTime(TDateTime value);
    bool GetAsBoolean() const;
    void SetAsBoolean(bool value);
    Variant GetAsVariant() const;
    void SetAsVariant(Variant value);

    QString GetDisplayLabel() const { return fDisplayLabel.isEmpty() ? fFieldName : fDisplayLabel; }
    void SetDisplayLabel(QString value) { fDisplayLabel = std::move(value); }
    int GetDisplayWidth() const;
    void SetDisplayWidth(int value) { fDisplayWidth = value; }
    bool GetVisible() const { return fVisible; }
    void SetVisible(bool value) { fVisible = value; }
    // NULL refused by Post ("must have a value"). From the column: NOT NULL without a default.
    bool GetRequired() const { return fRequired; }
    void SetRequired(bool value) { fRequired = value; }
    // For data-aware controls: the operator may not change the value.
    bool GetReadOnly() const { return fReadOnly; }
    void SetReadOnly(bool value) { fReadOnly = value; }
    // A FormatFloat pattern for numbers ("#,##0.00") or a FormatDateTime pattern for dates.
    QString GetDisplayFormat() const { return fDisplayFormat; }
    void SetDisplayFormat(QString value) { fDisplayFormat = std::move(value); }
    TProviderFlags GetProviderFlags() const { return fProviderFlags; }
    void SetProviderFlags(TProviderFlags value) { fProviderFlags = value; }
    TAutoRefreshFlag GetAutoGenerateValue() const { return fAutoGenerateValue; }
    void SetAutoGenerateValue(TAutoRefreshFlag value) { fAutoGenerateValue = value; }

    // Reading a NULL gives the empty value of the kind ("", 0, false, a zero date); a text that is
    // not a value of the field's type throws EConvertError ("'x' is not a valid date").
    TProperty<TField, QString, &TField::GetAsString, &TField::SetAsString> AsString{this};
    TProperty<TField, int, &TField::GetAsInteger, &TField::SetAsInteger> AsInteger{this};
    TProperty<TField, qint64, &TField::GetAsInt64, &TField::SetAsInt64> AsInt64{this};
    TProperty<TField, Currency, &TField::GetAsCurrency, &TField::SetAsCurrency> AsCurrency{this};
    TProperty<TField, double, &TField::GetAsFloat, &TField::SetAsFloat> AsFloat{this};
    TProperty<TField, TDateTime, &TField::GetAsDateTime, &TField::SetAsDateTime> AsDateTime{this};
    TProperty<TField, bool, &TField::GetAsBoolean, &TField::SetAsBoolean> AsBoolean{this};
    TProperty<TField, Variant, &TField::GetAsVariant, &TField::SetAsVariant> AsVariant{this};
    TProperty<TField, Variant, &TField::GetAsVariant, &TField::SetAsVariant> Value{this};

    TProperty<TField, QString, &TField::GetDisplayLabel, &TField::SetDisplayLabel> DisplayLabel{this};
    TProperty<TField, int, &TField::GetDisplayWidth, &TField::SetDisplayWidth> DisplayWidth{this};
    TProperty<TField, bool, &TField::GetVisible, &TField::SetVisible> Visible{this};
    TProperty<TField, bool, &TField::GetRequired, &TField::SetRequired> Required{this};
    TProperty<TField, bool, &TField::GetReadOnly, &TField::SetReadOnly> ReadOnly{this};
    TProperty<TField, QString, &TField::GetDisplayFormat, &TField::SetDisplayFormat> DisplayFormat{this};
    TProperty<TField, TProviderFlags, &TField::GetProviderFlags, &TField::SetProviderFlags> ProviderFlags{this};
    TProperty<TField, TAutoRefreshFlag, &TField::GetAutoGenerateValue, &TField::SetAutoGenerateValue> AutoGenerateValue{this};

    // A value converted to what this field stores (a text into a number for a numeric field...).
    Variant ToStorage(const Variant &value) const;

private:
    friend class TDataSet;
    friend class TFDQuery;
    friend class TFDMemTable;
    friend class TFields;
    TField(TDataSet &dataSet, QString name, TFieldDataType type, int size, TFieldKind kind);
    [[noreturn]] void ThrowInvalid(const QString &text) const;
    QString GetAsStringOf(const Variant &value) const;
    QString FormattedText(const Variant &value) const;

    TDataSet &fDataSet;
    QString fFieldName;
    TFieldDataType fDataType;
    int fSize;
    int fPrecision = 0;
    TFieldKind fKind;
    int fIndex = -1;
    bool fPersistent = false;  // declared by code, not taken from a result
    bool fDescribed = false;   // the result's column attributes were taken
    QString fOriginTable, fOriginColumn;
    QString fDisplayLabel;
    int fDisplayWidth = -1;  // -1: the width of the type
    bool fVisible = true;
    bool fRequired = false;
    bool fReadOnly = false;
    QString fDisplayFormat;
    TProviderFlags fProviderFlags = pfInUpdate | pfInWhere;
    TAutoRefreshFlag fAutoGenerateValue = arNone;
    TFieldGetTextEvent fOnGetText;
};

// The fields of a data set in order: data fields as the result has them, then calculated ones.
class TFields {
public:
    int Count() const { return int(fItems.size()); }
    TField &operator[](int index) const { return *fItems.at(index); }
    auto begin() const { return fView.begin(); }
    auto end() const { return fView.end(); }

private:
    friend class TDataSet;
    void Rebuild();
    std::vector<std::unique_ptr<TField>> fItems;
    std::vector<TField *> fView;
};
