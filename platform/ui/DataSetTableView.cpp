#include "platform/ui/DataSetTableView.h"

#include "platform/db/DataSet.h"
#include "platform/dialogs/DialogService.h"
#include "platform/ui/DataSetModel.h"
#include "platform/values/Exception.h"

#include <QApplication>
#include <QHeaderView>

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
    setSelectionBehavior(editable ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
    setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                   QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                             : QAbstractItemView::NoEditTriggers);
}

void TDataSetTableView::CommitEdit()
{
    QWidget *editor = QApplication::focusWidget();
    if (state() != QAbstractItemView::EditingState || !editor || editor->parentWidget() != viewport())
        return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

TDataSet *TDataSetTableView::DataSet() const { return fModel->DataSet(); }

void TDataSetTableView::SetDataSet(TDataSet *dataSet)
{
    fModel->SetDataSet(dataSet);
    FollowCursor(dataSet && dataSet->Active() ? dataSet->CurrentRow() : -1);
}

void TDataSetTableView::FollowCursor(int row)
{
    fFollowing = true;
    if (row < 0 || row >= fModel->rowCount()) {
        selectionModel()->clearSelection();
    } else {
        // The column of the current cell, or the first one shown.
        int column = currentIndex().isValid() ? currentIndex().column() : -1;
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
    if (fFollowing || !current.isValid() || !dataSet || !dataSet->Active() || current.row() == dataSet->CurrentRow())
        return;
    try {
        dataSet->SetRecNo(current.row() + 1);
    } catch (const Exception &e) {
        CursorRefused(e);
        FollowCursor(dataSet->CurrentRow());
    }
}

void TDataSetTableView::CursorRefused(const Exception &error) { EditRefused(error.Message()); }

void TDataSetTableView::EditRefused(const QString &message)
{
    MessageRequest request;
    request.text = message;
    request.kind = DialogKind::Error;
    request.buttons = {mrOk};
    request.defaultButton = request.cancelButton = mrOk;
    Dialogs().ShowMessage(request);
}
