#pragma once

#include "data/Dto.h"
#include "data/ObjLstDto.h"
#include "data/ReturnRecords.h"

#include <QString>
#include <QStringList>
#include <concepts>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TFDConnection;

// A filter of the name-and-value selects: a column (from code, never from input) and a value.
using TFiltro = std::pair<QString, Variant>;

// The untyped half of TBLO: SQL built from a data object's fields and run on the connection.
// It never starts, commits or rolls back: the code that owns the unit of work does.
class TBLOBase {
public:
    virtual ~TBLOBase() = default;
    TBLOBase(const TBLOBase &) = delete;
    TBLOBase &operator=(const TBLOBase &) = delete;

    TFDConnection *Conector() const { return fConector; }
    // The text of the last insert, update or delete that ran.
    const QString &SQL() const { return fSql; }
    // Result lists get an in-memory mirror (for grids).
    bool CreateDataSet() const { return fCreateDataset; }
    void SetCreateDataSet(bool aCreate) { fCreateDataset = aCreate; }

    // Attempts of an insert that meets "Duplicate entry", and the pause between them.
    static constexpr int TentativasInsert = 5;
    static constexpr int PausaEntreTentativasMs = 500;
    // Runs one attempt of an insert and, while it fails with "Duplicate entry" (a key that another
    // station took at the same moment), pauses and runs it again, TentativasInsert attempts in
    // all; the attempt draws its key afresh each time. True when an attempt succeeded, false when
    // the last one met a duplicate; any other error passes to the caller.
    static bool RepetirInsert(const std::function<void()> &aTentativa);

    // The SQL text of a filter value: numbers bare (amounts with a point), text quoted by
    // QuotedSQL, Booleans 'S' or 'N', a date-time quoted 'yyyy-mm-dd hh:nn:ss'.
    static QString FilterValueToSQL(const Variant &aValue);
    // The filter value of a field's current value by its kind (dates as their text); Null for
    // the kind Unknown.
    static Variant FilterValueOf(const TBaseField &aField);

protected:
    TBLOBase(TFDConnection *aConector, QString aTableName);

    const QString &TableName() const { return fTableName; }
    QStringList DefaultSelectOf(const TDto &aSample) const;
    // The lines of a select filtered by the pairs; false with Mensage set when a filter is
    // incomplete.
    bool FilteredSelect(const QStringList &aDefaultSelect, const std::vector<TFiltro> &aFilters, QStringList &aLines,
                        QString &aMensage) const;
    // Runs a select and hands each row, read into a new data object, to aAdd. False with
    // aMensage set on an error; the rows read before it have been handed over.
    bool ReadRows(const QStringList &aSQL, const std::function<std::unique_ptr<TDto>()> &aCreate,
                  const std::function<void(std::unique_ptr<TDto>)> &aAdd, QString &aMensage) const;
    void PostDto(TDto *aDto, TReturnBoolean &aResult);
    void InsertDto(TDto *aDto, TReturnBoolean &aResult);
    void UpdateDto(TDto *aDto, TReturnBoolean &aResult);
    void DeleteDto(TDto *aDto, TReturnBoolean &aResult);

private:
    bool HasDto(const TDto *aDto, TReturnBoolean &aResult) const;
    // Runs a write; the rows it touched.
    qint64 Execute(const QString &aSql) const;
    // Runs an update or a delete; on success SQL holds it and the result is good. An update must
    // find its row (aRowMustExist), a delete need not.
    bool WriteRow(const QString &aSql, TReturnBoolean &aResult, bool aRowMustExist = true);

    TFDConnection *fConector;
    QString fTableName;
    bool fCreateDataset = false;
    QString fSql;
};

// The business object of one data-object class: selects into lists, and the insert, update or
// delete that the attached object's state calls for. Every failure comes back in the result
// record, with the table name in front.
template <class T>
    requires std::derived_from<T, TDto> && requires { { T::GetTableName() } -> std::convertible_to<QString>; }
class TBLO : public TBLOBase {
public:
    using TLista = TObjLstDto<T>;
    using TResultado = TReturnObjLstDto<T>;

    explicit TBLO(TFDConnection *aConector) : TBLOBase(aConector, T::GetTableName()) {}

    // The object that Post, Insert, Update and Delete act on. Attached by pointer it stays its
    // owner's; attached as unique_ptr it belongs to the business object until FreeAndNilRegister
    // or the business object's end.
    T *Registro() const { return fObj; }
    void SetDto(T *Obj)
    {
        fOwned.reset();
        fObj = Obj;
    }
    void SetDto(std::unique_ptr<T> Obj)
    {
        fObj = Obj.get();
        fOwned = std::move(Obj);
    }
    // Frees the attached object (an owned one; a borrowed one is only detached).
    virtual void FreeAndNilRegister()
    {
        fOwned.reset();
        fObj = nullptr;
    }

    // "SELECT", one "  table.column," line per column the select reads by default (the last
    // without the comma), "FROM table". Derived classes insert joined columns after "SELECT" and
    // append joins.
    virtual QStringList GetDefaultSelect()
    {
        const T sample;
        return DefaultSelectOf(sample);
    }

    virtual void GetList(const QStringList &aSQL, TResultado &aResult)
    {
        aResult.Clear();
        aResult.Value = std::make_unique<TLista>(CreateDataSet());
        TLista &list = *aResult.Value;
        QString erro;
        if (ReadRows(aSQL, [] { return std::make_unique<T>(); },
                     [&list](std::unique_ptr<TDto> d) { list.Add(std::unique_ptr<T>(static_cast<T *>(d.release()))); }, erro))
            aResult = TResultado::Sucesso(std::move(aResult.Value));
        else
            aResult = TResultado::Falha(erro, std::move(aResult.Value));
    }

    virtual void SelectAll(TResultado &aResult)
    {
        aResult.Clear();
        GetList(GetDefaultSelect(), aResult);
    }

    // By the current value of one field (its null flag is not looked at); a field of the kind
    // Unknown does nothing.
    virtual void SelectBy(const TBaseField &aFilter, TResultado &aResult)
    {
        const Variant value = FilterValueOf(aFilter);
        if (value.isNull()) return;
        SelectBy(aFilter.FieldName(), value, aResult);
    }

    virtual void SelectBy(const QString &aFieldName, const Variant &aFieldValue, TResultado &aResult)
    {
        aResult.Clear();
        if (aFieldName.trimmed().isEmpty()) {
            aResult.Mensage = QStringLiteral("Informe o nome do campo.");
            return;
        }
        if (aFieldValue.isNull()) {
            aResult.Mensage = QStringLiteral("Informe o valor do filtro.");
            return;
        }
        SelectBy(std::vector<TFiltro>{{aFieldName, aFieldValue}}, aResult);
    }

    virtual void SelectBy(const std::vector<const TBaseField *> &aFilters, TResultado &aResult)
    {
        aResult.Clear();
        std::vector<TFiltro> pairs;
        for (const TBaseField *f : aFilters) pairs.emplace_back(f->FieldName(), FilterValueOf(*f));
        SelectBy(pairs, aResult);
    }

    virtual void SelectBy(const std::vector<TFiltro> &aFilters, TResultado &aResult)
    {
        aResult.Clear();
        QStringList lines;
        if (!FilteredSelect(GetDefaultSelect(), aFilters, lines, aResult.Mensage)) return;
        GetList(lines, aResult);
    }

    // Inserts a New or Insert object, updates an Update one, deletes a Delete one; Ready and
    // Excluded objects need nothing and succeed.
    virtual void Post(TReturnBoolean &aResult) { PostDto(fObj, aResult); }
    // Keys of AutoInc columns come from getId, never from MAX()+1: several stations insert into
    // the same tables. A "Duplicate entry" is tried again with a fresh key.
    virtual void Insert(TReturnBoolean &aResult) { InsertDto(fObj, aResult); }
    // Writes the changed and the null columns, found by the recorded key; a row that is gone
    // (removed or re-keyed on another station) is a failure.
    virtual void Update(TReturnBoolean &aResult) { UpdateDto(fObj, aResult); }
    // Deletes by the current key; a row that is already gone is a failure.
    virtual void Delete(TReturnBoolean &aResult) { DeleteDto(fObj, aResult); }

private:
    T *fObj = nullptr;
    std::unique_ptr<T> fOwned;
};
