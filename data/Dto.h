#pragma once

#include "data/BaseField.h"

#include <QString>
#include <functional>
#include <initializer_list>
#include <vector>

class TDataSet;

// Persistence state of a data object. Field changes move New to Insert and Ready to Update; the
// business object sets Ready after a read, insert or update and Excluded after a delete.
enum class TState { New, Insert, Ready, Update, Delete, Excluded };

using TCalcFieldEvent = std::function<void(TDataSet &DataSet)>;

// One row of one table, made of field objects. A concrete data object:
//   class TContaDto : public TDto {
//   public:
//       TContaDto() { RegisterFields({{"IdConta", &fIdConta}, {"Valor", &fValor}}); }
//       static QString GetTableName() { return QStringLiteral("contas"); }
//       TInt64Field &IdConta() { return fIdConta; }
//       ...
//   private:
//       TInt64Field fIdConta{this, "idConta", "Código", 0, TKeyField::AutoInc};
//       TCurrencyField fValor{this, "valor", "Valor", 2, Currency(), TKeyField::Normal};
//   };
// Its first field is the one ToString shows, by convention the key.
class TDto {
public:
    // A field object under the name of the property that holds it (what Find and Sort take).
    struct TProperty {
        QString Name;
        TBaseField *Field;
    };

    virtual ~TDto() = default;
    TDto(const TDto &) = delete;
    TDto &operator=(const TDto &) = delete;

    TState State() const { return fState; }
    const TCalcFieldEvent &OnCalcFields() const { return fOnCalFields; }
    void SetOnCalcFields(TCalcFieldEvent aHandler) { fOnCalFields = std::move(aHandler); }
    // The default OnCalcFields handler: nothing to calculate.
    static void CalcFields(TDataSet &DataSet);

    // Display text of the first field; empty while it is null.
    virtual QString ToString() const;
    // SetNotNull or ClearValue on every field; the state stays.
    virtual void SetNotNull();
    virtual void Clear();

    // New becomes Insert and Ready becomes Update; every other state stays.
    void ChangeState();
    // Insert, Ready, Update and Delete become Delete; New (nothing to delete) and Excluded stay.
    void SetForDeleting();

    // {"name":value,...} of the fields that are not null, in visit order.
    QString ToJSON() const;
    // Sets every field from a JSON object: a missing or null member makes the field null. Throws
    // EConvertError for a text that is not a JSON object or a member of the wrong kind.
    void FromJSON(const QString &aJson);

    // The field objects in visit order: the concrete class's first, then each base class's.
    const std::vector<TProperty> &Properties() const { return fProperties; }
    // The field held by the property of that name, or by the column of that name; nullptr when none.
    TBaseField *PropertyField(const QString &aPropertyName) const;
    TBaseField *FieldByName(const QString &aFieldName) const;
    // The unqualified C++ class name ("TContaDto").
    QString ClassName() const;

protected:
    TDto();
    // Each class of the hierarchy calls this once, in its constructor, with its own fields in
    // declaration order. Constructors run base first, so each call goes in front of the earlier
    // ones: the concrete class's fields come first in the visit order.
    void RegisterFields(std::initializer_list<TProperty> aOwnFields);

private:
    friend class TBLOBase;
    void SetState(TState aState) { fState = aState; }
    // OldValue and RecordedValue of every field become the value; the state becomes Ready.
    void SetRecordedValues();

    TState fState = TState::New;
    TCalcFieldEvent fOnCalFields;
    std::vector<TProperty> fProperties;
};
