#pragma once

#include "platform/db/DataSet.h"

#include <QAbstractTableModel>

class TField;

// The one table model of the grids: a view over any data set (query or in-memory table), one
// column per field and one row per record fetched, kept current by the data set's change
// notices. Rows a query has not fetched yet arrive through fetchMore as the view scrolls.
//
// The header of a column carries the field's display label, and under the roles below its name,
// its display width in characters and whether it is visible; the view lays its columns out from
// them after every reset. The vertical header marks the current record.
//
// An editable model lets the views change the data fields that are not read-only: the value
// typed goes, as text, into the record of its row (the cursor moves there), which is posted at
// once; a value the field refuses is reported by EditRefused and leaves the record as it was.
// With PostOnRowExit the record stays in edit until the cursor leaves its row, so that a new
// record can take all its values before the data set's checks run.
class TDataSetModel : public QAbstractTableModel, private TDataSetObserver {
    Q_OBJECT
public:
    enum Role { FieldNameRole = Qt::UserRole + 1, DisplayWidthRole, VisibleRole };
    static constexpr int FetchBlock = 200;

    explicit TDataSetModel(QObject *parent = nullptr);
    ~TDataSetModel() override;

    TDataSet *DataSet() const { return fDataSet; }
    void SetDataSet(TDataSet *dataSet);
    // The field of a column; nullptr outside the fields or without a data set.
    TField *Field(int column) const;
    // The column of a field (case-insensitive name); -1 when there is none.
    int Column(const QString &fieldName) const;
    bool Editable() const { return fEditable; }
    void SetEditable(bool editable) { fEditable = editable; }
    bool PostOnRowExit() const { return fPostOnRowExit; }
    void SetPostOnRowExit(bool on) { fPostOnRowExit = on; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

signals:
    // The data set's cursor moved (row from 0; -1 when there is no current record).
    void CurrentChanged(int row);
    // A value typed into a cell was refused (the field's or the data set's message).
    void EditRefused(const QString &message);

private:
    void DataSetAboutToReset(TDataSet &) override;
    void DataSetReset(TDataSet &) override;
    void RowsAboutToBeInserted(TDataSet &, int first, int last) override;
    void RowsInserted(TDataSet &, int first, int last) override;
    void RowAboutToBeRemoved(TDataSet &, int row) override;
    void RowRemoved(TDataSet &, int) override;
    void RowChanged(TDataSet &, int row) override;
    void CurrentRowChanged(TDataSet &, int row) override;
    void DataSetDestroyed(TDataSet &) override;

    bool Valid(int row, int column) const;
    void Recount();
    void FollowCursor();
    template <class F> void Announce(F end);

    TDataSet *fDataSet = nullptr;
    bool fEditable = false;
    bool fPostOnRowExit = false;
    // What the views were last told; the data set may run ahead while its notices are off.
    int fRows = 0;
    int fColumns = 0;
    int fCurrent = -1;
    bool fResetting = false;
    bool fAnnouncing = false;
    int fChanging = 0;  // an insert or removal announced and not finished yet
};
