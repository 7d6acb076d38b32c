#pragma once

#include <QTableView>

class Exception;
class TDataSet;
class TDataSetModel;

// The grids' table view over a data set, through the one table model: read-only, whole rows
// selected; the current record follows the selected row and the selected row the current record.
// Made editable, the cells of the fields that are not read-only take typing (the first key opens
// the cell's editor), one cell selected at a time.
class TDataSetTableView : public QTableView {
    Q_OBJECT
public:
    explicit TDataSetTableView(QWidget *parent = nullptr);

    TDataSet *DataSet() const;
    // Selects the data set's current record.
    void SetDataSet(TDataSet *dataSet);
    TDataSetModel *Model() const { return fModel; }
    bool Editable() const;
    void SetEditable(bool editable);
    // Writes the value being typed into a cell into its record and closes the cell's editor;
    // nothing without one.
    void CommitEdit();
    // Editing row by row (the model's PostOnRowExit): the record is posted when the cursor leaves
    // its row; Insert adds a record before the current one, Down on the last row one at the end,
    // and Esc drops the changes of the record being edited. A post the data set aborts (its
    // check has said why) keeps the cursor where it was, without a message of the view's own.
    bool PostOnRowExit() const;
    void SetPostOnRowExit(bool on);

protected:
    // The data set refused to move to the selected row (an edited record that cannot be posted):
    // the cursor stays where it was and the view shows why, as an error box.
    virtual void CursorRefused(const Exception &error);
    // A value typed into a cell was refused: the view shows why, as an error box.
    virtual void EditRefused(const QString &message);
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FollowCursor(int row);
    // Moves the cursor to the row (from 0), posting or dropping the record being edited first.
    void MoveTo(int row);
    bool RowKey(const QKeyEvent &event);

    TDataSetModel *fModel;
    bool fFollowing = false;
    bool fMoving = false;
};
