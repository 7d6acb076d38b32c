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

namespace {

// Draws the data cells: the stripes, the row colours of the screen, the text 2 pixels from the
// cell's top-left corner and memo fields whole, clipped to the cell.
class TDesenhoCelula : public QStyledItemDelegate {
public:
    explicit TDesenhoCelula(TDBGridEx *grade) : QStyledItemDelegate(grade), fGrade(grade) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        if (option.state & QStyle::State_Selected)
            return;
        // The base drawing stays whatever goes wrong here.
        try {
            const bool impar = index.row() % 2 == 0;  // record number = row + 1
            QColor fundo = impar ? ToQColor(fGrade->CorZebrado()) : fGrade->palette().color(QPalette::Base);
            QColor texto = fGrade->palette().color(QPalette::ButtonText);
            QFont fonte = option.font;
            if (const auto estilo = fGrade->EstiloLinha(index.row())) {
                if (estilo->Texto.isValid())
                    texto = estilo->Texto;
                if (estilo->Fundo.isValid())
                    fundo = estilo->Fundo;
                fonte.setStrikeOut(estilo->Riscado);
            }
            const TField *campo = fGrade->Campo(index.column());
            const bool memo = campo && campo->DataType() == ftMemo;
            painter->save();
            painter->setClipRect(option.rect);
            painter->fillRect(option.rect, fundo);
            painter->setPen(texto);
            painter->setFont(fonte);
            painter->drawText(option.rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | (memo ? Qt::TextWordWrap : 0),
                              index.data(Qt::DisplayRole).toString());
            painter->restore();
        } catch (const std::exception &) {
        }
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
