#pragma once

#include "platform/db/DataSet.h"

#include <QString>
#include <functional>

class QKeyEvent;

// Binds a data-aware control to one field of a data set: finds the field by its name, tells the
// control when the value it shows may have changed, and puts the data set into edit mode when the
// operator starts changing the value (the data source's automatic edit).
class TFieldDataLink : private TDataSetObserver {
public:
    // What changed: another record (or the whole data set) is under the cursor, or a value of the
    // current record changed.
    enum class TMudanca { Registro, Valor };
    using TDataChange = std::function<void(TMudanca)>;

    explicit TFieldDataLink(TDataChange dataChange);
    ~TFieldDataLink() override;
    TFieldDataLink(const TFieldDataLink &) = delete;
    TFieldDataLink &operator=(const TFieldDataLink &) = delete;

    TDataSet *DataSet() const { return fDataSet; }
    void SetDataBinding(TDataSet *dataSet, const QString &fieldName);

    // The bound field while the data set is open and has it; nullptr otherwise.
    TField *Field() const;
    // The data set is editing or inserting a record.
    bool Editing() const;
    // The operator may change the value: the field is there and not read-only.
    bool CanModify() const;
    // Puts a browsing data set into edit mode; whether it is editing afterwards.
    bool Edit();
    // Before a control takes a key: a key that changes the value (a character, Backspace, Delete,
    // cut or paste) first puts the data set into edit mode. False when such a key must be refused
    // because the value cannot be changed. Errors of the data set's edit pass.
    bool EditForKey(const QKeyEvent &event);

private:
    void DataSetReset(TDataSet &) override { Changed(TMudanca::Registro); }
    void RowsInserted(TDataSet &, int, int) override;
    void RowRemoved(TDataSet &, int) override { Changed(TMudanca::Registro); }
    void RowChanged(TDataSet &, int row) override;
    void CurrentRowChanged(TDataSet &, int) override { Changed(TMudanca::Registro); }
    void StateChanged(TDataSet &) override;
    void DataSetDestroyed(TDataSet &) override;
    void Changed(TMudanca mudanca);

    TDataChange fDataChange;
    TDataSet *fDataSet = nullptr;
    QString fFieldName;
    bool fEditing = false;
};
