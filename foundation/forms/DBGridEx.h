#pragma once

#include "platform/ui/Color.h"

#include <QColor>
#include <QTableView>
#include <functional>
#include <optional>

class TDataSet;
class TDataSetModel;
class TField;

// The data grid of the screens over any data set, through the one table model: one column per
// visible field, titled with its display label and as wide as its display width; the current
// record follows the selected row and the selected row follows the current record. Rows with an
// odd record number take CorZebrado, the others the grid's colour; the selected row keeps the
// highlight. Read-only with whole rows selected, unless made editable: the cells of the fields
// that are not read-only then take typing (a text editor limited to the field's size), one cell
// selected at a time.
class TDBGridEx : public QTableView {
    Q_OBJECT
public:
    // The background of tips on the system's screens.
    static constexpr TColor clInfoBk = 0xE1FFFF;

    // Text and background of a row that a screen colours by its values.
    struct TEstiloLinha {
        QColor Texto;
        QColor Fundo;  // invalid: the row keeps its background
    };
    using TEstiloLinhaEvent = std::function<std::optional<TEstiloLinha>(int row)>;

    explicit TDBGridEx(QWidget *parent = nullptr);

    TDataSet *DataSet() const;
    void SetDataSet(TDataSet *dataSet);
    TDataSetModel *Modelo() const { return fModelo; }
    // The field shown in a column; nullptr outside the fields.
    TField *Campo(int column) const;

    TColor CorZebrado() const { return FCorZebrado; }
    void SetCorZebrado(TColor color);
    // The grid's colour: the background of the rows with an even record number.
    TColor Color() const;
    void SetColor(TColor color);

    // Colours rows (not the selected one) by their values; rows from 0.
    TEstiloLinhaEvent OnEstiloLinha;

    bool Editavel() const;
    void SetEditavel(bool editavel);
    // Writes the value being typed into a cell into its record and closes the cell's editor;
    // nothing without one.
    void ConfirmarEdicao();

    // Lays the columns out again from the fields (visibility, titles, widths); done by itself
    // whenever the data set is opened or reset.
    void AtualizarColunas();
    // Scrolls the columns sideways by the given number of columns.
    void RolarColunas(int colunas);

signals:
    void OnTitleClick(int column);
    void OnDblClick();

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void SeguirCursor(int row);

    TDataSetModel *fModelo;
    TColor FCorZebrado = clInfoBk;
    bool fSeguindo = false;
};
