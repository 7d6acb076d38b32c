#pragma once

#include "platform/values/Variant.h"

#include <cstddef>
#include <memory>
#include <vector>

// The rows a data set holds, each packed into one block of bytes: a value takes a byte for its
// kind and what it holds (a whole number or currency only its significant bytes, a text of
// Latin-1 characters one byte a character, any other text its UTF-16), where a row of Variants
// takes 32 bytes a value and a heap block for each text. A list read to its end thus holds its
// rows in a few hundred bytes each. A value read back is the one stored, kind and all (a null
// text and an empty one stay apart).
class TRowStore {
public:
    using TRow = std::vector<Variant>;

    int Count() const { return int(fRows.size()); }
    bool Empty() const { return fRows.empty(); }
    void Clear() { fRows.clear(); }

    // Every value of row i (from 0), or the one of a column: out_of_range past the rows or the
    // row's values.
    TRow Row(int i) const;
    Variant Value(int i, int column) const;

    void Append(const TRow &row) { fRows.push_back(Pack(row)); }
    void Insert(int i, const TRow &row);
    void Set(int i, const TRow &row) { fRows.at(std::size_t(i)) = Pack(row); }
    void Erase(int i);
    // Row k becomes the one that was at order[k]; order holds every row once.
    void Permute(const std::vector<int> &order);

private:
    using TPacked = std::unique_ptr<unsigned char[]>;
    static TPacked Pack(const TRow &row);
    const unsigned char *At(int i) const;

    std::vector<TPacked> fRows;
};
