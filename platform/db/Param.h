#pragma once

#include "platform/db/Field.h"
#include "platform/db/Property.h"
#include "platform/values/Variant.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <unordered_map>
#include <vector>

// A named parameter (":idVenda") of a statement. Its value goes to the server as a bound value of
// its type, never as SQL text. A parameter with a type and no value is a typed NULL; one never
// given a value or a type is refused at execution.
class TFDParam {
public:
    explicit TFDParam(QString name) : fName(std::move(name)) {}
    TFDParam(const TFDParam &) = delete;
    TFDParam &operator=(const TFDParam &) = delete;

    const QString &Name() const { return fName; }
    TFieldDataType DataType() const { return fDataType; }
    // Keeps the value, converted to the new type.
    void SetDataType(TFieldDataType type);
    bool IsNull() const { return fValue.isNull(); }
    // NULL, keeping the type.
    void Clear() { fValue = Variant(); }
    // A value or a type was given.
    bool Assigned() const { return fDataType != ftUnknown; }

    QString GetAsString() const { return fValue.toString(); }
    void SetAsString(QString v) { Set(ftString, Variant(v)); }
    int GetAsInteger() const { return fValue.toInt(); }
    void SetAsInteger(int v) { Set(ftInteger, Variant(v)); }
    qint64 GetAsInt64() const { return fValue.toInt64(); }
    void SetAsInt64(qint64 v) { Set(ftLargeint, Variant(v)); }
    Currency GetAsCurrency() const { return fValue.toCurrency(); }
    void SetAsCurrency(Currency v) { Set(ftCurrency, Variant(v)); }
    TDateTime GetAsDateTime() const { return fValue.toDateTime(); }
    void SetAsDate(TDateTime v) { Set(ftDate, Variant(v.DatePart())); }
    void SetAsTime(TDateTime v) { Set(ftTime, Variant(v.TimePart())); }
    void SetAsDateTime(TDateTime v) { Set(ftDateTime, Variant(v)); }
    Variant GetValue() const { return fValue; }
    // The type follows the value's kind unless one was set; NULL keeps the type.
    void SetValue(Variant v);
    // Array DML: the value for the statement's execution number index (from 0), typed as
    // SetValue types it; TFDQuery::Execute(ATimes) runs the statement once for each of the first
    // ATimes values. A value never given is NULL.
    void SetValueAt(int index, Variant v);
    Variant ValueAt(int index) const;

    TProperty<TFDParam, QString, &TFDParam::GetAsString, &TFDParam::SetAsString> AsString{this};
    TProperty<TFDParam, int, &TFDParam::GetAsInteger, &TFDParam::SetAsInteger> AsInteger{this};
    TProperty<TFDParam, qint64, &TFDParam::GetAsInt64, &TFDParam::SetAsInt64> AsInt64{this};
    TProperty<TFDParam, Currency, &TFDParam::GetAsCurrency, &TFDParam::SetAsCurrency> AsCurrency{this};
    TProperty<TFDParam, TDateTime, &TFDParam::GetAsDateTime, &TFDParam::SetAsDate> AsDate{this};
    TProperty<TFDParam, TDateTime, &TFDParam::GetAsDateTime, &TFDParam::SetAsTime> AsTime{this};
    TProperty<TFDParam, TDateTime, &TFDParam::GetAsDateTime, &TFDParam::SetAsDateTime> AsDateTime{this};
    TProperty<TFDParam, Variant, &TFDParam::GetValue, &TFDParam::SetValue> Value{this};
    TProperty<TFDParam, Variant, &TFDParam::GetValue, &TFDParam::SetValue> AsVariant{this};

private:
    void Set(TFieldDataType type, Variant value);
    Variant Typed(Variant v);
    QString fName;
    TFieldDataType fDataType = ftUnknown;
    Variant fValue;
    std::vector<Variant> fValues;  // array DML
};

// The parameters of a statement, one per distinct name in order of first appearance.
class TFDParams {
public:
    int Count() const { return int(fItems.size()); }
    TFDParam &operator[](int index) const { return *fItems.at(index); }
    // Case-insensitive; an unknown name throws EDatabaseError naming the parameter.
    TFDParam &ParamByName(const QString &name) const;
    TFDParam *FindParam(const QString &name) const;
    // Rebuilds the list for these names, keeping the values of names that remain.
    void Rebuild(const QStringList &names);

private:
    std::vector<std::unique_ptr<TFDParam>> fItems;
    // Case-folded name -> position in fItems: statements with thousands of parameters (multi-row
    // inserts) find each one without a scan.
    std::unordered_map<QString, int> fIndex;
};

// A statement with its ":name" markers replaced by "?" and the names in marker order (a name used
// twice appears twice). Quoted texts, `identifiers`, comments and ":=" are left alone; "::" is a
// literal colon.
struct TParsedSQL {
    QString sql;
    QStringList markers;
    static TParsedSQL Parse(const QString &sql);
    QStringList DistinctNames() const;
};
