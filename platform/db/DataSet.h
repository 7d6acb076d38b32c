#pragma once

#include "platform/db/Field.h"
#include "platform/db/RowStore.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class Exception;

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsCalcFields };

// What a post-error handler asks for: raise the error, abandon silently (EAbort) or post again.
enum TDataAction { daFail, daAbort, daRetry };

enum TLocateOption { loCaseInsensitive = 1, loPartialKey = 2 };
using TLocateOptions = int;

class TDataSet;

// Told about every change of a data set's rows, in the before/after pairs a Qt item model needs
// (rows are numbered from 0). A reset means anything may have changed, the fields too.
class TDataSetObserver {
public:
    virtual ~TDataSetObserver() = default;
    virtual void DataSetAboutToReset(TDataSet &) {}
    virtual void DataSetReset(TDataSet &) {}
    virtual void RowsAboutToBeInserted(TDataSet &, int /*first*/, int /*last*/) {}
    virtual void RowsInserted(TDataSet &, int /*first*/, int /*last*/) {}
    virtual void RowAboutToBeRemoved(TDataSet &, int /*row*/) {}
    virtual void RowRemoved(TDataSet &, int /*row*/) {}
    virtual void RowChanged(TDataSet &, int /*row*/) {}
    // The cursor moved; -1 when there is no current row.
    virtual void CurrentRowChanged(TDataSet &, int /*row*/) {}
    virtual void StateChanged(TDataSet &) {}
    // The data set is being destroyed: drop every reference to it.
    virtual void DataSetDestroyed(TDataSet &) {}
};

// The one data-set interface of queries and in-memory tables: fields, a cursor over the rows,
// editing through a record buffer, events and change notification.
//
// Rows are numbered from 1 in RecNo. A query holds only the rows fetched so far: RecordCount
// counts them, and moving past the last one fetches the next block. The rows are held packed
// (TRowStore); the current one's values are unpacked as its fields are read.
class TDataSet {
public:
    using TNotifyEvent = std::function<void(TDataSet &)>;
    using TPostErrorEvent = std::function<void(TDataSet &, const Exception &, TDataAction &)>;
    using TRow = TRowStore::TRow;

    TDataSet(const TDataSet &) = delete;
    TDataSet &operator=(const TDataSet &) = delete;
    virtual ~TDataSet();

    // The component name, used in messages.
    const QString &Name() const { return fName; }
    void SetName(const QString &name) { fName = name; }

    void Open();
    // Cancels an edit in progress, drops the rows and the cursor; the fields stay described.
    void Close();
    bool Active() const { return fState != dsInactive; }
    TDataSetState State() const { return fState; }
    // Reads the data again, keeping the cursor on the same record number where it can.
    virtual void Refresh();

    TFields &Fields() { return fFields; }
    const TFields &Fields() const { return fFields; }
    int FieldCount() const { return fFields.Count(); }
    // Case-insensitive; an unknown name throws EDatabaseError naming the field and the data set.
    TField &FieldByName(const QString &name) const;
    TField *FindField(const QString &name) const;
    // Declares a field before opening: a data field takes its column from the result by name, a
    // calculated one gets its value from OnCalcFields.
    TField &AddField(const QString &name, TFieldDataType type, int size = 0, TFieldKind kind = fkData);

    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const { return fEof; }
    bool Bof() const { return fBof; }
    int RecNo() const { return fCurrent + 1; }
    void SetRecNo(int recNo);
    int RecordCount() const { return fRows.Count(); }
    bool IsEmpty() const { return fRows.Empty(); }
    // Key fields separated by ";", one value per field; loPartialKey matches text prefixes.
    bool Locate(const QString &keyFields, const Variant &keyValue, TLocateOptions options = 0);
    bool Locate(const QString &keyFields, const QList<Variant> &keyValues, TLocateOptions options = 0);
    // Reads whatever rows the data set has not fetched yet.
    void FetchAll();
    // For grids that fetch as they scroll: whether rows remain to be read, and reading up to
    // count more of them.
    bool CanFetchMore() const { return Active() && MoreRows(); }
    void FetchMore(int count);

    // Insert adds a record before the current one, Append at the end; Edit on an empty data set
    // inserts. Post writes the record (a query runs its INSERT or UPDATE); Cancel drops it.
    void Insert();
    void Append();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    // Posts a modified record, cancels an untouched one (navigation does this first).
    void CheckBrowseMode();
    bool Modified() const { return fModified; }

    // Sort order over the rows held: "campo;outro:D" (":D" descending, ":N" ignoring case).
    // Setting it on a query reads all its rows first.
    const QString &IndexFieldNames() const { return fIndexFieldNames; }
    void SetIndexFieldNames(const QString &names);

    // For grids: any row's value without moving the cursor (the edit buffer for the row being
    // edited). Rows are numbered from 0.
    Variant RowValue(int row, int fieldIndex) const;
    int CurrentRow() const { return fCurrent; }
    // Stops the change notification until the matching EnableControls, which then sends a reset.
    void DisableControls() { ++fDisableCount; }
    void EnableControls();
    void AddObserver(TDataSetObserver *observer);
    void RemoveObserver(TDataSetObserver *observer);

    TNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    TNotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel, BeforeDelete, AfterDelete;
    TNotifyEvent BeforeScroll, AfterScroll;
    // Sets the defaults of a record just inserted.
    TNotifyEvent OnNewRecord;
    // Sets the calculated fields of the record in hand (state dsCalcFields).
    TNotifyEvent OnCalcFields;
    // A post failed: the handler may change the record and set daRetry to post again.
    TPostErrorEvent OnPostError;

protected:
    TDataSet() = default;

    // Describes the data fields (DefineDataField between Begin/EndFieldLayout) and reads the
    // first rows (AppendRows).
    virtual void DoOpen() = 0;
    virtual void DoClose() {}
    // Reads up to count more rows; false when there were none.
    virtual bool FetchRows(int count);
    virtual bool MoreRows() const { return false; }
    // Writes a posted record: old is NULL for an insert; assigned marks the fields set during the
    // edit. May complete the record (a key the server made).
    virtual void DoPost(const TRow *old, TRow &record, const std::vector<bool> &assigned);
    virtual void DoDelete(const TRow &record);

    void BeginFieldLayout();
    TField &DefineDataField(const QString &name, TFieldDataType type, int size);
    void EndFieldLayout();
    // Adds fetched rows (values of the data fields, in field order) and calculates them.
    void AppendRows(std::vector<TRow> rows);
    // Drops every row, leaving the data set open and empty.
    void ClearRows();
    // Every value of a held row (from 0).
    TRow RowValues(int row) const { return fRows.Row(row); }
    void CheckActive() const;
    [[noreturn]] void Error(const QString &message) const;

private:
    friend class TField;
    template <class F> void Notify(F f);
    // What the fields show changed: the observers read everything anew.
    void FieldsChanged();
    const Variant &FieldValue(int index) const;
    void SetFieldValue(int index, const Variant &value);
    void Calculate(int row);
    void CalculateBuffer();
    bool HasCalcFields() const;
    void MoveTo(int row, bool eof, bool bof);
    bool EnsureRow(int row);
    void StartInsert(int position);
    void SetState(TDataSetState state);
    void Fire(const TNotifyEvent &event);
    void ApplySort();
    bool Matches(int row, const std::vector<TField *> &fields, const QList<Variant> &values, TLocateOptions options) const;
    // The rows changed places or values: what was read of the current one is read again.
    void RowsMoved() { fCursorRow = -1; }

    TRowStore fRows;
    // The current row's values read so far (fCursorRead) while it is fCursorRow.
    mutable TRow fCursor;
    mutable std::vector<bool> fCursorRead;
    mutable int fCursorRow = -1;
    QString fName;
    TFields fFields;
    TDataSetState fState = dsInactive;
    int fCurrent = -1;
    bool fEof = true;
    bool fBof = true;
    TRow fBuffer;
    std::vector<bool> fAssigned;
    bool fModified = false;
    int fEditRow = -1;
    int fCalcRow = -1;  // the row being calculated; -1 while the edit buffer is
    TRow *fCalcRecord = nullptr;  // its values meanwhile
    QString fIndexFieldNames;
    std::vector<bool> fLayoutSeen;
    std::vector<size_t> fLayoutOrder;  // the fields placed by this layout, in the row's order
    int fLayoutUnseen = 0;  // data fields of the earlier layout not placed again yet
    int fDisableCount = 0;
    std::vector<TDataSetObserver *> fObservers;
};
