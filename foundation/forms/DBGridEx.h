#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/DataSetTableView.h"

#include <QColor>
#include <functional>
#include <optional>

class TField;

// The data grid of the screens over any data set: one column per visible field, titled with its
// display label and as wide as its display width. Rows with an odd record number take
// CorZebrado, the others the grid's colour; the selected row keeps the highlight. Made editable,
// a cell is typed into a text editor limited to its field's size.
class TDBGridEx : public TDataSetTableView {
    Q_OBJECT
public:
    // The background of tips on the system's screens.
    static constexpr TColor clInfoBk = 0xE1FFFF;

    // Text and background of a row that a screen colours by its values.
    struct TEstiloLinha {
        QColor Texto;
        QColor Fundo;  // invalid: the row keeps its background
        bool Riscado = false;  // the text struck out (a cancelled line)
    };
    using TEstiloLinhaEvent = std::function<std::optional<TEstiloLinha>(int row)>;

    explicit TDBGridEx(QWidget *parent = nullptr);

    TDataSetModel *Modelo() const { return Model(); }
    // The field shown in a column; nullptr outside the fields.
    TField *Campo(int column) const;

    TColor CorZebrado() const { return FCorZebrado; }
    void SetCorZebrado(TColor color);
    // The grid's colour: the background of the rows with an even record number.
    void SetColor(TColor color);

    // Colours rows (not the selected one) by their values; rows from 0.
    void SetEstiloLinha(TEstiloLinhaEvent estilo) { fEstiloLinha = std::move(estilo); }
    // The colours a row is drawn with when not selected; nothing: the stripes alone.
    std::optional<TEstiloLinha> EstiloLinha(int row) const;

    // Lays the columns out again from the fields (visibility, titles, widths); done by itself
    // whenever the data set is opened or reset.
    void AtualizarColunas();
    // Scrolls the columns sideways by the given number of columns.
    void RolarColunas(int colunas);

signals:
    void OnTitleClick(int column);
    void OnDblClick();

protected:
    void CursorRefused(const Exception &error) override;
    void EditRefused(const QString &message) override;

private:
    TColor FCorZebrado = clInfoBk;
    TEstiloLinhaEvent fEstiloLinha;
};
