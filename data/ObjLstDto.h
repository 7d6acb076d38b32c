#pragma once

#include "data/Dto.h"
#include "platform/db/DataSet.h"

#include <QString>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

// Sort order of a data-object list.
enum class TOrdem { Crescente, Decrecente };

class TFDMemTable;

// The untyped half of TObjLstDto: an owning list of data objects with finds and sorts by
// property name, and an optional in-memory table that mirrors the items row by row for a grid.
//
// Each mirrored row carries a key in the hidden column "_index" that is never reused, and every
// field of its item holds that key in RegId. Changes of the items' fields flow into the table;
// rows inserted, edited or deleted in the grid flow back into the list. The rows keep the order
// in which the items were added: Insert and Sort reorder the list only.
class TObjLstDtoBase {
public:
    virtual ~TObjLstDtoBase();
    TObjLstDtoBase(const TObjLstDtoBase &) = delete;
    TObjLstDtoBase &operator=(const TObjLstDtoBase &) = delete;

    int Count() const { return int(fItems.size()); }
    bool IsEmpty() const { return fItems.empty(); }
    // The mirror, nullptr when the list was made without one.
    TFDMemTable *FDMenTable() const { return fFDM.get(); }

    static constexpr const char *IndexFieldName = "_index";

protected:
    using TCreate = std::function<std::unique_ptr<TDto>()>;
    // aCreate makes a new item (for a sample and for rows inserted in the grid).
    TObjLstDtoBase(TCreate aCreate, bool aCreateDataSet);

    TDto *ItemAt(int aIndex) const;
    int IndexOf(const TDto *aItem) const;
    int AddItem(std::unique_ptr<TDto> aItem);
    void InsertItem(int aIndex, std::unique_ptr<TDto> aItem);
    std::unique_ptr<TDto> ExtractItem(const TDto *aItem);
    void DeleteItem(int aIndex);
    int RemoveItem(const TDto *aItem);
    void ClearItems();

    TDto *FindItem(const QString &aPropertyName, const Variant &aValue) const;
    TDto *FindItem(const TBaseField &aCampo, const Variant &aValue) const;
    bool LocateItem(const QString &aKeyFields, const Variant &aKeyValues, TLocateOptions aOptions);
    void SortItems(const QString &aPropertyName, TOrdem aOrdem);
    void SortItems(const TBaseField &aField, TOrdem aOrdem);
    // The item of the mirror's current row; nullptr without rows.
    TDto *ObjectOfCurrentRow() const;

    TDto *fRegistro = nullptr;

private:
    void BuildMirror(const TDto &aSample);
    void Mirror(TDto &aItem);
    void Attach(TDto &aItem, qint64 aKey);
    void Detach(TDto &aItem);
    bool LocateRow(qint64 aKey) const;
    TDto *ItemOfRow(qint64 aKey) const;
    void FieldChanged(qint64 aRegId, const QString &aFieldName, const Variant &aValue, const QString &enumToString);
    void RowInsertedInGrid(TDataSet &aTable);
    void RowEditedInGrid(TDataSet &aTable);
    void RowDeletedInGrid(TDataSet &aTable);

    // The name of the property of the first item that holds a column of that name; empty when none.
    QString PropertyOf(const TBaseField &aField) const;
    void CheckIndex(int aIndex, const char *aOperation) const;

    TCreate fCreate;
    qint64 fRegId = 0;
    std::unique_ptr<TFDMemTable> fFDM;
    TOrigemOperacao fOrigemOperacao = TOrigemOperacao::Sem;
    TCalcFieldEvent fOnCalFields;
    // Declared last: items go first, while the mirror their listeners write into still exists.
    std::vector<std::unique_ptr<TDto>> fItems;
};

// An owning list of data objects of one class, as the business object returns the rows of a
// select. A caller that keeps a data object after the list is gone takes it out with Extract.
template <class T>
class TObjLstDto : public TObjLstDtoBase {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T *;
        using difference_type = std::ptrdiff_t;
        using pointer = T *const *;
        using reference = T *;
        const_iterator() = default;
        const_iterator(const TObjLstDto *aList, int aIndex) : fList(aList), fIndex(aIndex) {}
        T *operator*() const { return (*fList)[fIndex]; }
        const_iterator &operator++() { ++fIndex; return *this; }
        const_iterator operator++(int) { auto old = *this; ++fIndex; return old; }
        bool operator==(const const_iterator &other) const { return fIndex == other.fIndex; }

    private:
        const TObjLstDto *fList = nullptr;
        int fIndex = 0;
    };

    // With CreateDataSet the list keeps an in-memory mirror of its items (FDMenTable).
    explicit TObjLstDto(bool CreateDataSet = false)
        : TObjLstDtoBase([] { return std::make_unique<T>(); }, CreateDataSet)
    {
    }

    T *operator[](int aIndex) const { return static_cast<T *>(ItemAt(aIndex)); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, Count()); }
    std::vector<T *> ToArray() const { return std::vector<T *>(begin(), end()); }

    // Item 0, nullptr when empty.
    T *First() const { return IsEmpty() ? nullptr : (*this)[0]; }
    // Appends; returns the index.
    int Add(std::unique_ptr<T> aItem) { return AddItem(std::move(aItem)); }
    void AddRange(std::vector<std::unique_ptr<T>> aItems)
    {
        for (auto &item : aItems) Add(std::move(item));
    }
    void Insert(int aIndex, std::unique_ptr<T> aItem) { InsertItem(aIndex, std::move(aItem)); }
    // The items end up from aIndex on, in the order given.
    void InsertRange(int aIndex, std::vector<std::unique_ptr<T>> aItems)
    {
        for (auto it = aItems.rbegin(); it != aItems.rend(); ++it) Insert(aIndex, std::move(*it));
    }
    // Takes the item out (and its row out of the mirror) and hands it over; nullptr when it is
    // not in the list.
    std::unique_ptr<T> Extract(const T *aItem)
    {
        return std::unique_ptr<T>(static_cast<T *>(ExtractItem(aItem).release()));
    }
    // An index outside the list throws before anything changes.
    void Delete(int aIndex) { DeleteItem(aIndex); }
    int Remove(const T *aItem) { return RemoveItem(aItem); }
    void Clear() { ClearItems(); }

    // The first item whose field under that property holds the value (converted to the field's
    // kind: numbers compare as numbers); nullptr when none.
    T *Find(const QString &PropertyName, const Variant &value) const
    {
        return static_cast<T *>(FindItem(PropertyName, value));
    }
    // As above, by the column of campo.
    T *Find(const TBaseField &campo, const Variant &value) const { return static_cast<T *>(FindItem(campo, value)); }
    // Compares the texts of one property with KeyValues (whole or partial, with or without case)
    // and keeps the first hit in Registro.
    bool Locate(const QString &KeyFields, const Variant &KeyValues, TLocateOptions Options = 0)
    {
        return LocateItem(KeyFields, KeyValues, Options);
    }
    T *Registro() const { return static_cast<T *>(fRegistro); }
    // The item under the mirror's cursor; nullptr without a mirror or rows.
    T *GetObject() const { return static_cast<T *>(ObjectOfCurrentRow()); }
    // Sorts by the value of one property (numbers as numbers, dates as dates, texts by code
    // point); equal keys keep their order.
    void Sort(const QString &aPropertyName, TOrdem aOrdem) { SortItems(aPropertyName, aOrdem); }
    void Sort(const TBaseField &aField, TOrdem aOrdem) { SortItems(aField, aOrdem); }
};
