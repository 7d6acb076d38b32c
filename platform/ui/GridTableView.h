#pragma once

#include "platform/ui/DataSetTableView.h"

#include <QColor>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// The table view of the list screens' grid, over any data set through the one table model.
//
// The view keeps columns of its own, each bound to a field by name, in the order the operator
// arranged them, with their widths and visibility; a field without a column is not shown, and a
// column whose field the data set lacks (a layout restored before the data set opened) waits for
// it. Nothing is inserted, edited or deleted inside the view. Numbers stand to the right.
//
// The operator moves and resizes columns with the mouse, hides and shows them from the header's
// menu and clicks headers; the view reports these through its signals, never changes made by code
// or by a restore. Sorting is the data set's (IndexFieldNames, shown by the header's arrow) and is
// no part of the layout, so restoring a layout never reads a query to its end.
class TGridTableView : public TDataSetTableView {
    Q_OBJECT
public:
    struct TColumn {
        QString FieldName;
        int Width = 0;  // pixels; 0: not set yet
        bool Visible = true;
    };
    // The colours of one row's cells; an invalid colour leaves the grid's own.
    struct TContentStyle {
        QColor TextColor;
        QColor Color;
    };
    // Asked for every row that is not selected (rows from 0); nothing: the grid's colours.
    using TGetContentStyle = std::function<std::optional<TContentStyle>(int row)>;

    explicit TGridTableView(QWidget *parent = nullptr);

    // The columns in the order they stand.
    const QList<TColumn> &Columns() const { return fColumns; }
    // The column of the field (names without regard to case); -1 when it has none.
    int ColumnIndex(const QString &fieldName) const;
    // A column for every field of the data set that has none yet, at the end, as wide as the
    // field's display width (or its label) and visible as the field is. Existing columns stay.
    void CreateAllItems();
    // A visible column for the field at the end, unless it has one: a screen's own columns, in
    // its order, laid out before its data set opens.
    void AddColumn(const QString &fieldName);
    // Shows or hides the field's column; nothing when it has none.
    void SetColumnVisible(const QString &fieldName, bool visible);
    // Shows the data set's sort order by a single field as the arrow of its header.
    void UpdateSortIndicator();

    TGetContentStyle OnGetContentStyle;

    // The layout as INI text: the view's section (named after its object name) with the column
    // count, then one section per column with its field, width and visibility.
    QString StoreToIniText() const;
    // Takes the layout of the text: its columns in its order, those the view lacks created, the
    // view's other columns kept after them. Text that is no layout of this view throws Exception
    // and changes nothing.
    void RestoreFromIniText(const QString &text);

signals:
    void ColumnHeaderClick(const QString &fieldName);
    // The operator moved the column (or hid or showed it from the header's menu).
    void ColumnPosChanged(const QString &fieldName);
    // The operator changed the column's width (once, when the mouse lets go).
    void ColumnSizeChanged(const QString &fieldName);
    void CellDblClick(int row, const QString &fieldName);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString FieldNameAt(int logical) const;
    int DefaultWidth(int logical) const;
    // Lays the header out from the columns: order, widths, visibility.
    void ApplyColumns();
    // Takes the order the operator dragged the header into.
    void TakeHeaderOrder();
    void SectionMoved(int logical);
    void SectionResized(int logical, int newSize);
    void SectionClicked(int logical);
    void HeaderMenu(const QPoint &pos);

    QList<TColumn> fColumns;
    bool fApplying = false;
    QString fResizing;  // the field whose width the operator is dragging
};
