/*
 * Ties a table view's current cell to the cursor of a data set, in both directions. A cursor move
 * arrives as the model's CurrentChanged signal and is followed by the view; a cell chosen by the
 * user goes through currentChanged to MoveTo, which settles a pending edit before moving the
 * cursor. Two flags, one for following and one for moving, keep each direction from setting off
 * the other. Whatever the data set answers, the view ends on the row where the cursor really is,
 * and refusals are shown in a message box.
 */
#include "platform/ui/DataSetTableView.h"

#include "platform/db/DataSet.h"
#include "platform/db/DatabaseError.h"
#include "platform/dialogs/DialogService.h"
#include "platform/ui/DataSetModel.h"
#include "platform/values/Exception.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>

TDataSetTableView::TDataSetTableView(QWidget *parent) : QTableView(parent), fModel(new TDataSetModel(this))
{
    setModel(fModel);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    connect(fModel, &TDataSetModel::CurrentChanged, this, &TDataSetTableView::FollowCursor);
    connect(fModel, &TDataSetModel::EditRefused, this, &TDataSetTableView::EditRefused);
}

bool TDataSetTableView::Editable() const { return fModel->Editable(); }

void TDataSetTableView::SetEditable(bool editable)
{
    fModel->SetEditable(editable);
    // Editing needs a single cell to be current and visible as such; a read-only grid marks the
    // whole record.
    setSelectionBehavior(editable ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
    setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                   QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                             : QAbstractItemView::NoEditTriggers);
}

void TDataSetTableView::CommitEdit()
{
    // The focus widget counts as this table's editor only when it sits directly in the viewport,
    // so an editor open elsewhere is left alone.
    QWidget *editor = QApplication::focusWidget();
    if (state() != QAbstractItemView::EditingState || !editor || editor->parentWidget() != viewport())
        return;
    // The value is written to the model first, as closing the editor does not save what it holds.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool TDataSetTableView::PostOnRowExit() const { return fModel->PostOnRowExit(); }

void TDataSetTableView::SetPostOnRowExit(bool on) { fModel->SetPostOnRowExit(on); }

TDataSet *TDataSetTableView::DataSet() const { return fModel->DataSet(); }

void TDataSetTableView::SetDataSet(TDataSet *dataSet)
{
    fModel->SetDataSet(dataSet);
    // The model's SetDataSet resets without sending CurrentChanged, so the view has to be placed
    // here.
    FollowCursor(dataSet && dataSet->Active() ? dataSet->CurrentRow() : -1);
}

void TDataSetTableView::FollowCursor(int row)
{
    // Setting the current cell below calls currentChanged, which must not take it for a choice by
    // the user and move the cursor again.
    fFollowing = true;
    if (row < 0 || row >= fModel->rowCount()) {
        selectionModel()->clearSelection();
    } else {
        // The column of the current cell, or the first one shown.
        int column = currentIndex().isValid() ? currentIndex().column() : -1;
        // Walks the columns in the order shown and stops at the first visible one, but keeps the
        // present column if it is visible, so that moving between rows does not jump sideways.
        for (int visual = 0; (column < 0 || isColumnHidden(column)) && visual < fModel->columnCount(); ++visual)
            column = horizontalHeader()->logicalIndex(visual);
        const QModelIndex index = fModel->index(row, qMax(column, 0));
        if (index != currentIndex())
            selectionModel()->setCurrentIndex(index, Editable() ? QItemSelectionModel::ClearAndSelect
                                                                : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(index);
    }
    fFollowing = false;
}

void TDataSetTableView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    TDataSet *dataSet = DataSet();
    // A move within the same row needs nothing from the data set, and so does not end an edit in
    // progress.
    if (fFollowing || fMoving || !current.isValid() || !dataSet || !dataSet->Active() || current.row() == dataSet->CurrentRow())
        return;
    MoveTo(current.row());
}

void TDataSetTableView::MoveTo(int row)
{
    TDataSet *dataSet = DataSet();
    // Posting or moving sends notices that may change the current cell while this runs; the flag
    // stops currentChanged from starting a second move inside the first.
    fMoving = true;
    try {
        if (dataSet->State() == dsEdit || dataSet->State() == dsInsert) {
            // A new record left untouched goes away, and the rows after it move up by one.
            const int editing = dataSet->CurrentRow(), count = dataSet->RecordCount();
            dataSet->CheckBrowseMode();
            if (dataSet->RecordCount() < count && editing < row)
                --row;
        }
        if (row >= 0 && row < dataSet->RecordCount())
            dataSet->SetRecNo(row + 1);
    } catch (const EAbort &) {
    } catch (const Exception &e) {
        CursorRefused(e);
    }
    fMoving = false;
    // After a refusal this takes the view back from the chosen row to the record still current.
    FollowCursor(dataSet->Active() ? dataSet->CurrentRow() : -1);
}

void TDataSetTableView::keyPressEvent(QKeyEvent *event)
{
    // While a cell editor is open the keys keep their usual meaning.
    if (PostOnRowExit() && Editable() && state() != QAbstractItemView::EditingState && RowKey(*event)) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

// Returns true when the key has been used up and false when the table should handle it as usual.
bool TDataSetTableView::RowKey(const QKeyEvent &event)
{
    TDataSet *dataSet = DataSet();
    if (!dataSet || !dataSet->Active() || event.modifiers() != Qt::NoModifier)
        return false;
    const bool editing = dataSet->State() == dsEdit || dataSet->State() == dsInsert;
    try {
        switch (event.key()) {
        case Qt::Key_Insert:
            dataSet->Insert();
            return true;
        case Qt::Key_Down:
            // Down adds a record only from the very last row: with 5 records that is row 4, and
            // only when the query has no more rows to fetch.
            if (dataSet->CurrentRow() < dataSet->RecordCount() - 1 || dataSet->CanFetchMore())
                return false;
            // A new record still untouched is not followed by another.
            if (dataSet->State() != dsInsert || dataSet->Modified())
                dataSet->Append();
            return true;
        case Qt::Key_Escape:
            if (!editing)
                return false;
            dataSet->Cancel();
            return true;
        default:
            return false;
        }
    } catch (const EAbort &) {
    } catch (const Exception &e) {
        CursorRefused(e);
    }
    // Reached after an exception: the key still counts as used, and the view is put back on the
    // cursor.
    FollowCursor(dataSet->Active() ? dataSet->CurrentRow() : -1);
    return true;
}

void TDataSetTableView::CursorRefused(const Exception &error) { EditRefused(error.Message()); }

// Serves both the model's signal and CursorRefused, so a refused value and a refused move look the
// same to the user.
void TDataSetTableView::EditRefused(const QString &message)
{
    MessageRequest request;
    request.text = message;
    request.kind = DialogKind::Error;
    request.buttons = {mrOk};
    request.defaultButton = request.cancelButton = mrOk;
    Dialogs().ShowMessage(request);
}
