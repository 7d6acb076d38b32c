/*
 * Presents a data set to Qt's views as a table and turns the data set's notices into the model
 * signals Qt expects. Row, column and cursor figures are cached as last announced, because Qt
 * requires the counts to change exactly between a begin call and its end call, while the data set
 * may already be ahead. Reads therefore check both the cached and the live bounds. Edits travel
 * the other way, from setData into the data set, and the repaint comes back through the RowChanged
 * notice.
 */
#include "platform/ui/DataSetModel.h"

#include "platform/values/Exception.h"

TDataSetModel::TDataSetModel(QObject *parent) : QAbstractTableModel(parent) {}

TDataSetModel::~TDataSetModel()
{
    // Without this the data set would go on notifying a destroyed model. The pointer is already
    // null when the data set went first.
    if (fDataSet)
        fDataSet->RemoveObserver(this);
}

void TDataSetModel::SetDataSet(TDataSet *dataSet)
{
    if (dataSet == fDataSet)
        return;
    beginResetModel();
    if (fDataSet)
        fDataSet->RemoveObserver(this);
    fDataSet = dataSet;
    if (fDataSet)
        fDataSet->AddObserver(this);
    Recount();
    endResetModel();
}

// A closed data set counts as no rows, yet its columns remain, so the views can still show
// headers.
void TDataSetModel::Recount()
{
    const bool open = fDataSet && fDataSet->Active();
    fRows = open ? fDataSet->RecordCount() : 0;
    fColumns = fDataSet ? fDataSet->FieldCount() : 0;
    fCurrent = open ? fDataSet->CurrentRow() : -1;
}

TField *TDataSetModel::Field(int column) const
{
    // The live field count is checked besides the cached one, since fields may have gone before
    // the views were told.
    if (!fDataSet || column < 0 || column >= fColumns || column >= fDataSet->FieldCount())
        return nullptr;
    return &fDataSet->Fields()[column];
}

int TDataSetModel::Column(const QString &fieldName) const
{
    for (int c = 0; c < fColumns; ++c) {
        if (TField *f = Field(c); f && f->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

// False during a reset and for rows announced but no longer present, so that a view asking at such
// a moment gets blanks instead of reading past the records.
bool TDataSetModel::Valid(int row, int column) const
{
    return fDataSet && fDataSet->Active() && !fResetting && row >= 0 && row < fRows
        && row < fDataSet->RecordCount() && Field(column) != nullptr;
}

int TDataSetModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : fRows; }

int TDataSetModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : fColumns; }

QVariant TDataSetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole) || !Valid(index.row(), index.column()))
        return QVariant();
    const TField &field = *Field(index.column());
    try {
        return field.TextOf(fDataSet->RowValue(index.row(), index.column()));
    } catch (const Exception &) {
        return QVariant();  // a value its display format cannot show stays blank
    }
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole && section >= 0 && section < fRows)
            return section == fCurrent ? QStringLiteral("\u25B6") : QString();
        return QVariant();
    }
    const TField *field = Field(section);
    if (!field)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole: return field->GetDisplayLabel();
    case FieldNameRole: return field->FieldName();
    case DisplayWidthRole: return field->GetDisplayWidth();
    case VisibleRole: return field->GetVisible();
    default: return QVariant();
    }
}

Qt::ItemFlags TDataSetModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    const TField *field = Field(index.column());
    if (fEditable && field && field->FieldKind() == fkData && !field->GetReadOnly())
        return flags | Qt::ItemIsEditable;
    return flags;
}

bool TDataSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable) || !Valid(index.row(), index.column()))
        return false;
    TField &field = *Field(index.column());
    try {
        // Records count from 1 and rows from 0, so row 4 is record 5. The cursor must move before
        // Edit, which works on the current record.
        if (fDataSet->RecNo() != index.row() + 1)
            fDataSet->SetRecNo(index.row() + 1);
        fDataSet->Edit();
        field.SetAsString(value.toString());
        // Posting inside the try means that a refusal by the data set is handled like one by the
        // field: the edit is cancelled and its message reported.
        if (!fPostOnRowExit)
            fDataSet->Post();
        return true;
    } catch (const Exception &e) {
        // Row by row, the values typed into the record's other cells stay.
        if (!fPostOnRowExit && (fDataSet->State() == dsEdit || fDataSet->State() == dsInsert))
            fDataSet->Cancel();
        emit EditRefused(e.Message());
        return false;
    }
}

bool TDataSetModel::canFetchMore(const QModelIndex &parent) const
{
    // Fetching inserts rows, and Qt does not allow one insertion to begin inside another change,
    // hence the wait until no reset, insertion or removal is under way.
    return !parent.isValid() && fDataSet && !fResetting && !fAnnouncing && fChanging == 0 && fDataSet->CanFetchMore();
}

void TDataSetModel::fetchMore(const QModelIndex &parent)
{
    if (canFetchMore(parent))
        fDataSet->FetchMore(FetchBlock);
}

// Rows fetched by a receiver of a change signal would be inserted while that change is still
// being announced; the views fetch again once they lay the rows out.
template <class F> void TDataSetModel::Announce(F end)
{
    fAnnouncing = true;
    end();
    fAnnouncing = false;
}

// ---- the data set's notices -----------------------------------------------------------------

void TDataSetModel::DataSetAboutToReset(TDataSet &)
{
    if (fResetting)
        return;
    // Set before beginResetModel, whose signal reaches the views at once, so that Valid already
    // refuses their reads.
    fResetting = true;
    beginResetModel();
}

void TDataSetModel::DataSetReset(TDataSet &)
{
    // A reset notice that comes without its opening one still gets a matching begin call.
    if (!fResetting)
        beginResetModel();
    fResetting = false;
    // A reset also ends any insertion or removal left half announced; its closing notice is then
    // ignored because the count is zero.
    fChanging = 0;
    // The new counts must be in place before endResetModel, since the views query them from within
    // it.
    Recount();
    Announce([this] { endResetModel(); });
    // Sent after the reset because the views lose their current cell in it and have to be placed
    // again.
    emit CurrentChanged(fCurrent);
}

void TDataSetModel::RowsAboutToBeInserted(TDataSet &, int first, int last)
{
    if (fResetting)
        return;
    ++fChanging;
    beginInsertRows(QModelIndex(), first, last);
}

void TDataSetModel::RowsInserted(TDataSet &, int first, int last)
{
    if (fResetting || fChanging == 0)
        return;
    --fChanging;
    // Rows 200 to 399 add 399 - 200 + 1 = 200. The count has to grow before endInsertRows, whose
    // receivers ask for it.
    fRows += last - first + 1;
    Announce([this] { endInsertRows(); });
    FollowCursor();
}

void TDataSetModel::RowAboutToBeRemoved(TDataSet &, int row)
{
    if (fResetting)
        return;
    ++fChanging;
    beginRemoveRows(QModelIndex(), row, row);
}

void TDataSetModel::RowRemoved(TDataSet &, int)
{
    if (fResetting || fChanging == 0)
        return;
    --fChanging;
    // As with insertions, the count changes before the end call makes the views look at it.
    --fRows;
    Announce([this] { endRemoveRows(); });
    FollowCursor();
}

// Rows inserted or removed before the cursor move it in the views but not in the data set,
// which sends no notice for that: the views are told where the cursor really is.
void TDataSetModel::FollowCursor()
{
    // While another change is still open the row numbers are in flux; the notice that closes the
    // last one brings the cursor up to date.
    if (!fDataSet || fChanging > 0)
        return;
    const int row = fDataSet->Active() ? fDataSet->CurrentRow() : -1;
    // A cursor on a row the views have not been told about is reported as none.
    fCurrent = row < fRows ? row : -1;
    emit CurrentChanged(fCurrent);
}

void TDataSetModel::RowChanged(TDataSet &, int row)
{
    // With no columns the last index would be column -1, which is not a valid cell.
    if (fResetting || row < 0 || row >= fRows || fColumns == 0)
        return;
    emit dataChanged(index(row, 0), index(row, fColumns - 1));
}

void TDataSetModel::CurrentRowChanged(TDataSet &, int row)
{
    if (fResetting)
        return;
    const int old = fCurrent;
    // Stored before the signals, because headerData compares with it to draw the mark: the old row
    // has to lose it and the new one to gain it.
    fCurrent = row;
    if (old >= 0 && old < fRows)
        emit headerDataChanged(Qt::Vertical, old, old);
    if (row >= 0 && row < fRows)
        emit headerDataChanged(Qt::Vertical, row, row);
    emit CurrentChanged(row);
}

void TDataSetModel::DataSetDestroyed(TDataSet &)
{
    if (!fResetting)
        beginResetModel();
    fResetting = false;
    fChanging = 0;
    // Cleared before Recount, which then yields no rows and no columns without touching the
    // vanishing data set.
    fDataSet = nullptr;
    Recount();
    endResetModel();
}
