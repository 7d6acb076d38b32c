#pragma once

#include "platform/values/Exception.h"
#include "platform/values/Variant.h"

#include <QString>
#include <iterator>
#include <memory>
#include <vector>

// An index outside a list.
class EListIndexError : public Exception {
public:
    explicit EListIndexError(int aIndex) : Exception(QStringLiteral("Índice da lista fora dos limites (%1)").arg(aIndex)) {}
};

// An owning list of plain records: removing, replacing or clearing an entry frees it. An index
// outside the list throws before anything changes.
template <class T>
class TObjectList {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T *;
        using difference_type = std::ptrdiff_t;
        using pointer = T *const *;
        using reference = T *;
        const_iterator() = default;
        explicit const_iterator(typename std::vector<std::unique_ptr<T>>::const_iterator it) : fIt(it) {}
        T *operator*() const { return fIt->get(); }
        const_iterator &operator++() { ++fIt; return *this; }
        const_iterator operator++(int) { auto old = *this; ++fIt; return old; }
        bool operator==(const const_iterator &other) const { return fIt == other.fIt; }

    private:
        typename std::vector<std::unique_ptr<T>>::const_iterator fIt;
    };

    TObjectList() = default;
    TObjectList(TObjectList &&) noexcept = default;
    TObjectList &operator=(TObjectList &&) noexcept = default;

    int Count() const { return int(fItems.size()); }
    bool IsEmpty() const { return fItems.empty(); }
    const_iterator begin() const { return const_iterator(fItems.begin()); }
    const_iterator end() const { return const_iterator(fItems.end()); }

    // Appends; returns the index.
    int Add(std::unique_ptr<T> aItem)
    {
        fItems.push_back(std::move(aItem));
        return Count() - 1;
    }
    // Puts the entry at aIndex (0 to Count), the later ones moving up.
    void Insert(int aIndex, std::unique_ptr<T> aItem)
    {
        if (aIndex < 0 || aIndex > Count()) throw EListIndexError(aIndex);
        fItems.insert(fItems.begin() + aIndex, std::move(aItem));
    }
    T *Objects(int aIndex) const { return fItems[Checked(aIndex)].get(); }
    T *operator[](int aIndex) const { return Objects(aIndex); }
    // Puts a new entry in place of the one at aIndex, which is freed.
    void SetObjects(int aIndex, std::unique_ptr<T> aItem) { fItems[Checked(aIndex)] = std::move(aItem); }
    T *First() const { return Objects(0); }
    T *Last() const { return Objects(Count() - 1); }
    int IndexOf(const T *aItem) const
    {
        for (size_t i = 0; i < fItems.size(); ++i)
            if (fItems[i].get() == aItem) return int(i);
        return -1;
    }
    void Delete(int aIndex) { fItems.erase(fItems.begin() + Checked(aIndex)); }
    // Frees the entry; returns its former index, -1 when it is not in the list.
    int Remove(const T *aItem)
    {
        const int index = IndexOf(aItem);
        if (index >= 0) Delete(index);
        return index;
    }
    // Takes the entry out and hands it over; nullptr when it is not in the list.
    std::unique_ptr<T> Extract(const T *aItem)
    {
        const int index = IndexOf(aItem);
        if (index < 0) return nullptr;
        std::unique_ptr<T> item = std::move(fItems[size_t(index)]);
        fItems.erase(fItems.begin() + index);
        return item;
    }
    void Clear() { fItems.clear(); }

protected:
    // A new list holding a Clone of every entry, in the same order.
    template <class L>
    L CloneInto() const
    {
        L copia;
        for (const auto &item : fItems) copia.Add(item->Clone());
        return copia;
    }

private:
    size_t Checked(int aIndex) const
    {
        if (aIndex < 0 || aIndex >= Count()) throw EListIndexError(aIndex);
        return size_t(aIndex);
    }

    std::vector<std::unique_ptr<T>> fItems;
};

// The first entry whose IdItem equals idItem as a number (a text of digits matches too); nullptr
// when none, and for a value that is no number.
template <class T>
T *FindPorIdItem(const TObjectList<T> &aLista, const Variant &idItem)
{
    if (idItem.isNull()) return nullptr;
    double procurado = 0;
    try {
        procurado = idItem.toDouble();
    } catch (const EConvertError &) {
        return nullptr;  // a text that is no number names no line
    }
    for (T *item : aLista)
        if (double(item->IdItem) == procurado) return item;
    return nullptr;
}
