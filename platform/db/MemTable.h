#pragma once

#include "platform/db/DataSet.h"

#include <vector>

struct TFieldDef {
    QString Name;
    TFieldDataType DataType = ftUnknown;
    int Size = 0;
    bool Required = false;
};

class TFieldDefs {
public:
    void Add(const QString &name, TFieldDataType type, int size = 0, bool required = false);
    int Count() const { return int(fItems.size()); }
    const TFieldDef &operator[](int index) const { return fItems.at(index); }

private:
    std::vector<TFieldDef> fItems;
};

// A data set held in memory: describe it with FieldDefs (or AddField), CreateDataSet, then
// Append/Post rows. Closing drops the rows.
class TFDMemTable : public TDataSet {
public:
    TFDMemTable() = default;
    ~TFDMemTable() override;

    TFieldDefs &FieldDefs() { return fFieldDefs; }
    void CreateDataSet() { Open(); }
    // Drops every row; the table stays open.
    void EmptyDataSet();

protected:
    void DoOpen() override;

private:
    TFieldDefs fFieldDefs;
};
