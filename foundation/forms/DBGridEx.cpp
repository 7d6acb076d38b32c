#include "foundation/forms/DBGridEx.h"

#include "foundation/MsgBox.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DataSetModel.h"
#include "platform/values/Exception.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <optional>

namespace {

// Draws the data cells: the stripes, the row colours of the screen, the text 2 pixels from the
// cell's top-left corner and memo fields whole, clipped to the cell. A selected cell keeps the
// base drawing; the others are painted over whole, so the base drawing (its text laid out anew for
// every cell) is left out unless the colours cannot be told or would let it show through.
class TDesenhoCelula : public QStyledItemDelegate {
public:
    explicit TDesenhoCelula(TDBGridEx *grade) : QStyledItemDelegate(grade), fGrade(grade) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const std::optional<TCelula> c = option.state & QStyle::State_Selected ? std::nullopt : Celula(option, index);
        if (!c || c->fundo.alpha() != 255) QStyledItemDelegate::paint(painter, option, index);
        if (!c) return;
        painter->save();
        painter->setClipRect(option.rect);
        painter->fillRect(option.rect, c->fundo);
        painter->setPen(c->cor);
        painter->setFont(c->fonte);
        painter->drawText(option.rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | (c->memo ? Qt::TextWordWrap : 0), c->texto);
        painter->restore();
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        auto *editor = new QLineEdit(parent);
        editor->setFrame(false);
        if (const TField *campo = fGrade->Campo(index.column())) {
            if (IsTextType(campo->DataType()) && campo->Size() > 0)
                editor->setMaxLength(campo->Size());
            if (IsNumericType(campo->DataType()))
                editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        return editor;
    }

private:
    struct TCelula {
        QColor fundo, cor;
        QFont fonte;
        bool memo;
        QString texto;
    };

    // What the cell shows; nothing when the screen's row style or the cell's value fails (the
    // base drawing stays then).
    std::optional<TCelula> Celula(const QStyleOptionViewItem &option, const QModelIndex &index) const
    {
        try {
            const bool impar = index.row() % 2 == 0;  // record number = row + 1
            TCelula c{impar ? ToQColor(fGrade->CorZebrado()) : fGrade->palette().color(QPalette::Base),
                      fGrade->palette().color(QPalette::ButtonText), option.font, false, QString()};
            if (const auto estilo = fGrade->EstiloLinha(index.row())) {
                if (estilo->Texto.isValid())
                    c.cor = estilo->Texto;
                if (estilo->Fundo.isValid())
                    c.fundo = estilo->Fundo;
                c.fonte.setStrikeOut(estilo->Riscado);
            }
            const TField *campo = fGrade->Campo(index.column());
            c.memo = campo && campo->DataType() == ftMemo;
            c.texto = index.data(Qt::DisplayRole).toString();
            return c;
        } catch (const std::exception &) {
            return std::nullopt;
        }
    }

    TDBGridEx *fGrade;
};

}  // namespace

std::optional<TDBGridEx::TEstiloLinha> TDBGridEx::EstiloLinha(int row) const
{
    return fEstiloLinha ? fEstiloLinha(row) : std::nullopt;
}

TDBGridEx::TDBGridEx(QWidget *parent) : TDataSetTableView(parent)
{
    setItemDelegate(new TDesenhoCelula(this));
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    connect(Model(), &QAbstractItemModel::modelReset, this, &TDBGridEx::AtualizarColunas);
    // A title starts where its column does: centred in a column wider than the grid (a name of a
    // hundred characters) it would stand off the grid's right edge, the column's part in sight
    // without one.
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TDBGridEx::OnTitleClick);
    connect(this, &QAbstractItemView::doubleClicked, this, &TDBGridEx::OnDblClick);
}

TField *TDBGridEx::Campo(int column) const { return Model()->Field(column); }

void TDBGridEx::SetCorZebrado(TColor color)
{
    FCorZebrado = color;
    viewport()->update();
}

void TDBGridEx::SetColor(TColor color)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, ToQColor(color));
    setPalette(p);
}

void TDBGridEx::AtualizarColunas()
{
    const int largura0 = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    for (int c = 0; c < Model()->columnCount(); ++c) {
        setColumnHidden(c, !Model()->headerData(c, Qt::Horizontal, TDataSetModel::VisibleRole).toBool());
        const int caracteres = Model()->headerData(c, Qt::Horizontal, TDataSetModel::DisplayWidthRole).toInt();
        const int titulo = fontMetrics().horizontalAdvance(Model()->headerData(c, Qt::Horizontal).toString());
        setColumnWidth(c, qMax(caracteres * largura0, titulo) + 6);
    }
}

void TDBGridEx::RolarColunas(int colunas)
{
    QScrollBar *barra = horizontalScrollBar();
    barra->setValue(barra->value() + colunas);
}

void TDBGridEx::CursorRefused(const Exception &error) { EditRefused(error.Message()); }

void TDBGridEx::EditRefused(const QString &message) { MsgBox(message, ApplicationTitle(), mbIconError, true); }
