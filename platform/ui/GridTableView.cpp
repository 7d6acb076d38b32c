/*
 * Keeps the grid's columns as a list bound to fields by name, and keeps that list and the header
 * in step in both directions. Calls from code and restored layouts change the list, and
 * ApplyColumns then lays the header out from it. What the operator drags arrives through the
 * header's signals, is written into the list and is then reported by the view's own signals. Since
 * fields are looked up by name each time, a column may exist before its field does. The layout
 * travels as INI text that is checked in full before it replaces the list.
 */
#include "platform/ui/GridTableView.h"

#include "platform/db/DataSet.h"
#include "platform/ui/DataSetModel.h"
#include "platform/values/Exception.h"

#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QMenu>
#include <QStyledItemDelegate>
#include <algorithm>
#include <utility>

namespace {

// Limits for the numbers read from a layout text. A larger number makes the whole text unreadable;
// it is not cut down to the limit.
constexpr int MaxColumns = 1000;
constexpr int MaxWidth = 100000;

// The row colours of the screen and numbers to the right; the selected row keeps the highlight.
class TContentDelegate : public QStyledItemDelegate {
public:
    explicit TContentDelegate(TGridTableView *view) : QStyledItemDelegate(view), fView(view) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base call fills the option from the model, so it must run first or it would
        // overwrite the alignment and colours set below.
        QStyledItemDelegate::initStyleOption(option, index);
        if (const TField *field = fView->Model()->Field(index.column()); field && IsNumericType(field->DataType()))
            option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
        if (!fView->OnGetContentStyle || (option->state & QStyle::State_Selected))
            return;
        // A style the screen cannot give leaves the grid's colours: painting must go on.
        try {
            // The delegate sees one cell at a time, so the callback runs again for each cell of a
            // row and should be cheap.
            if (const auto style = fView->OnGetContentStyle(index.row())) {
                if (style->TextColor.isValid())
                    option->palette.setColor(QPalette::Text, style->TextColor);
                if (style->Color.isValid())
                    option->backgroundBrush = style->Color;
            }
        } catch (const std::exception &) {
        }
    }

private:
    TGridTableView *fView;
};

[[noreturn]] void Unreadable(const QString &why)
{
    throw Exception(QStringLiteral("Layout da grade inválido: ") + why);
}

// The sections of an INI text: names and keys without regard to case; a line that is neither a
// section, a key, a comment nor blank makes the text unreadable.
QHash<QString, QHash<QString, QString>> ParseIni(const QString &text)
{
    QHash<QString, QHash<QString, QString>> sections;
    QHash<QString, QString> *current = nullptr;
    const QStringList lines = QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QString name = line.mid(1, line.size() - 2).trimmed().toLower();
            if (sections.contains(name))
                Unreadable(QStringLiteral("seção repetida [%1]").arg(name));
            // The pointer holds only until another section is inserted, when the hash may move its
            // values; it is replaced in that same step.
            current = &sections[name];
            continue;
        }
        // Only the first equals sign splits the line, so a value may contain others. A line with
        // no key before the sign, or one standing before the first section, is refused. A key
        // given twice in a section keeps its last value.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0 || !current)
            Unreadable(QStringLiteral("linha \"%1\"").arg(line.left(40)));
        current->insert(line.left(eq).trimmed().toLower(), line.mid(eq + 1).trimmed());
    }
    return sections;
}

int IntValue(const QHash<QString, QString> &section, const char *key, int min, int max)
{
    bool ok = false;
    // A missing key reads as an empty text, which toInt refuses, so it is reported in the same way
    // as a number out of range.
    const int value = section.value(QString::fromLatin1(key).toLower()).toInt(&ok);
    if (!ok || value < min || value > max)
        Unreadable(QStringLiteral("%1 fora de %2..%3").arg(QLatin1String(key)).arg(min).arg(max));
    return value;
}

QString ColumnSection(const QString &view, int index) { return view + QStringLiteral("/Column") + QString::number(index); }

}  // namespace

TGridTableView::TGridTableView(QWidget *parent) : TDataSetTableView(parent)
{
    setItemDelegate(new TContentDelegate(this));
    QHeaderView *header = horizontalHeader();
    header->setSectionsMovable(true);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    // The mouse events of a header go to its viewport, so the release that ends a drag can only be
    // caught there.
    header->viewport()->installEventFilter(this);
    // After the header has taken the reset, which forgets moved and hidden sections.
    connect(Model(), &QAbstractItemModel::modelReset, this, [this] {
        ApplyColumns();
        UpdateSortIndicator();
    });
    connect(header, &QHeaderView::sectionMoved, this, [this](int logical, int, int) { SectionMoved(logical); });
    connect(header, &QHeaderView::sectionResized, this, [this](int logical, int, int size) { SectionResized(logical, size); });
    connect(header, &QHeaderView::sectionClicked, this, &TGridTableView::SectionClicked);
    connect(header, &QWidget::customContextMenuRequested, this, &TGridTableView::HeaderMenu);
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { emit CellDblClick(index.row(), FieldNameAt(index.column())); });
}

QString TGridTableView::FieldNameAt(int logical) const
{
    const TField *field = Model()->Field(logical);
    return field ? field->FieldName() : QString();
}

int TGridTableView::ColumnIndex(const QString &fieldName) const
{
    for (int i = 0; i < fColumns.size(); ++i)
        if (fColumns[i].FieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The wider of the field's characters and its label, plus 12 pixels, at most 400. With 10
// characters of 7 pixels and a label of 90, that is 90 + 12 = 102. The index must be that of a
// field in the model.
int TGridTableView::DefaultWidth(int logical) const
{
    const TField *field = Model()->Field(logical);
    const int chars = field->GetDisplayWidth();
    const int title = fontMetrics().horizontalAdvance(field->GetDisplayLabel());
    return qMin(qMax(chars * fontMetrics().horizontalAdvance(QLatin1Char('0')), title) + 12, 400);
}

void TGridTableView::CreateAllItems()
{
    for (int logical = 0; logical < Model()->columnCount(); ++logical) {
        const TField *field = Model()->Field(logical);
        if (ColumnIndex(field->FieldName()) < 0)
            fColumns.append({field->FieldName(), DefaultWidth(logical), field->GetVisible()});
    }
    ApplyColumns();
}

void TGridTableView::AddColumn(const QString &fieldName)
{
    if (ColumnIndex(fieldName) >= 0)
        return;
    // Width 0 leaves the measuring to ApplyColumns, which can do it only once the model has the
    // field.
    fColumns.append({fieldName, 0, true});
    ApplyColumns();
}

void TGridTableView::SetColumnVisible(const QString &fieldName, bool visible)
{
    const int i = ColumnIndex(fieldName);
    if (i < 0)
        return;
    fColumns[i].Visible = visible;
    ApplyColumns();
}

void TGridTableView::ApplyColumns()
{
    // Moving, sizing and hiding sections makes the header emit the same signals as a drag. While
    // the flag is up, SectionMoved and SectionResized ignore them, so the list is not rewritten
    // while it is being walked.
    fApplying = true;
    QHeaderView *header = horizontalHeader();
    const int count = Model()->columnCount();
    std::vector<bool> placed(size_t(count), false);
    int target = 0;
    for (TColumn &column : fColumns) {
        const int logical = Model()->Column(column.FieldName);
        if (logical < 0 || placed[size_t(logical)])
            continue;
        placed[size_t(logical)] = true;
        // target counts only the columns already placed, so waiting ones leave no gap. With fields
        // A, B, C and columns C, A: C moves from 2 to 0, A is then already at 1, and B is left at
        // the end to be hidden.
        if (const int from = header->visualIndex(logical); from != target)
            header->moveSection(from, target);
        ++target;
        // The section is sized while shown and hidden only afterwards, so the header has the right
        // width when the column is shown again.
        setColumnHidden(logical, false);
        if (column.Width <= 0)
            column.Width = DefaultWidth(logical);
        setColumnWidth(logical, column.Width);
        setColumnHidden(logical, !column.Visible);
    }
    for (int logical = 0; logical < count; ++logical)
        if (!placed[size_t(logical)])
            setColumnHidden(logical, true);
    fApplying = false;
}

void TGridTableView::TakeHeaderOrder()
{
    const QHeaderView *header = horizontalHeader();
    // Only the places of columns that have a field are dealt out again. With columns A, X, B,
    // where X has no field, dragging B before A gives places 0 and 2 and the order B, A, so the
    // list becomes B, X, A.
    QList<int> lugares;
    QList<TColumn> shown;
    for (int i = 0; i < fColumns.size(); ++i) {
        if (Model()->Column(fColumns[i].FieldName) >= 0) {
            lugares << i;
            shown << fColumns[i];
        }
    }
    std::stable_sort(shown.begin(), shown.end(), [&](const TColumn &a, const TColumn &b) {
        return header->visualIndex(Model()->Column(a.FieldName)) < header->visualIndex(Model()->Column(b.FieldName));
    });
    // Columns still waiting for their field keep their places.
    for (int k = 0; k < lugares.size(); ++k)
        fColumns[lugares[k]] = shown[k];
}

void TGridTableView::SectionMoved(int logical)
{
    if (fApplying)
        return;
    TakeHeaderOrder();
    emit ColumnPosChanged(FieldNameAt(logical));
}

void TGridTableView::SectionResized(int logical, int newSize)
{
    // Hiding a section also reports a size of 0; storing it would lose the width the column needs
    // when it is shown again.
    if (fApplying || isColumnHidden(logical) || newSize <= 0)
        return;
    const QString field = FieldNameAt(logical);
    const int i = ColumnIndex(field);
    if (i < 0)
        return;
    fColumns[i].Width = newSize;
    // A drag resizes on every mouse move: the change is reported when the button is let go.
    if (QApplication::mouseButtons() != Qt::NoButton)
        fResizing = field;
    else
        emit ColumnSizeChanged(field);
}

bool TGridTableView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonRelease && !fResizing.isEmpty()) {
        // The name is cleared before the signal goes out, so one drag is reported once even if a
        // slot brings further events here.
        const QString field = std::exchange(fResizing, QString());
        emit ColumnSizeChanged(field);
    }
    return QTableView::eventFilter(watched, event);
}

void TGridTableView::SectionClicked(int logical)
{
    const QString field = FieldNameAt(logical);
    if (field.isEmpty())
        return;
    // The signal goes out first so that a slot can change the data set's order; the arrow is then
    // read from the result.
    emit ColumnHeaderClick(field);
    UpdateSortIndicator();
}

void TGridTableView::UpdateSortIndicator()
{
    QHeaderView *header = horizontalHeader();
    const TDataSet *dataSet = DataSet();
    // Only a single key gives an arrow: "NOME" ascending, "NOME:D" descending. Two keys such as
    // "A;B", no key or no data set leave parts empty, and the arrow is hidden.
    const QStringList keys = dataSet ? dataSet->IndexFieldNames().split(QLatin1Char(';'), Qt::SkipEmptyParts) : QStringList();
    const QStringList parts = keys.size() == 1 ? keys[0].split(QLatin1Char(':')) : QStringList();
    const int logical = parts.isEmpty() ? -1 : Model()->Column(parts[0].trimmed());
    header->setSortIndicatorShown(logical >= 0);
    if (logical >= 0) {
        const bool descending = parts.size() > 1 && parts[1].contains(QLatin1Char('D'), Qt::CaseInsensitive);
        header->setSortIndicator(logical, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    }
}

void TGridTableView::HeaderMenu(const QPoint &pos)
{
    QMenu menu(this);
    for (const TColumn &column : fColumns) {
        const int logical = Model()->Column(column.FieldName);
        if (logical < 0)
            continue;
        QAction *action = menu.addAction(Model()->headerData(logical, Qt::Horizontal).toString());
        action->setCheckable(true);
        action->setChecked(column.Visible);
        // The menu runs its own event loop, during which the columns may change, so the action
        // carries the field's name and not a position in the list.
        action->setData(column.FieldName);
    }
    const QAction *chosen = menu.exec(horizontalHeader()->viewport()->mapToGlobal(pos));
    if (!chosen)
        return;
    const QString field = chosen->data().toString();
    // A checkable action has already toggled when exec returns, so its state is the visibility the
    // operator wants.
    SetColumnVisible(field, chosen->isChecked());
    emit ColumnPosChanged(field);
}

QString TGridTableView::StoreToIniText() const
{
    // Columns still waiting for their field are written as well, possibly with width 0, which
    // RestoreFromIniText accepts as not set yet.
    const QString view = objectName();
    QStringList lines{QLatin1Char('[') + view + QLatin1Char(']'), QStringLiteral("ColumnCount=") + QString::number(fColumns.size())};
    for (int i = 0; i < fColumns.size(); ++i) {
        const TColumn &c = fColumns[i];
        lines << QLatin1Char('[') + ColumnSection(view, i) + QLatin1Char(']') << QStringLiteral("FieldName=") + c.FieldName
              << QStringLiteral("Width=") + QString::number(c.Width) << QStringLiteral("Visible=") + QLatin1Char(c.Visible ? '1' : '0');
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void TGridTableView::RestoreFromIniText(const QString &text)
{
    const auto sections = ParseIni(text);
    const QString view = objectName();
    const auto head = sections.constFind(view.toLower());
    if (head == sections.constEnd())
        Unreadable(QStringLiteral("sem a seção [%1]").arg(view));
    const int count = IntValue(*head, "ColumnCount", 0, MaxColumns);
    // The columns are gathered apart from fColumns, so an exception from any check below leaves
    // the view as it was.
    QList<TColumn> restored;
    for (int i = 0; i < count; ++i) {
        // Sections are looked up by number, from 0 to the count less one, so their order in the
        // text does not matter and those beyond the count are ignored.
        const auto s = sections.constFind(ColumnSection(view, i).toLower());
        if (s == sections.constEnd())
            Unreadable(QStringLiteral("sem a coluna %1").arg(i));
        TColumn c;
        c.FieldName = s->value(QStringLiteral("fieldname"));
        if (c.FieldName.isEmpty())
            Unreadable(QStringLiteral("coluna %1 sem campo").arg(i));
        if (std::any_of(restored.cbegin(), restored.cend(),
                        [&](const TColumn &r) { return r.FieldName.compare(c.FieldName, Qt::CaseInsensitive) == 0; }))
            Unreadable(QStringLiteral("campo %1 repetido").arg(c.FieldName));
        c.Width = IntValue(*s, "Width", 0, MaxWidth);
        c.Visible = IntValue(*s, "Visible", 0, 1) == 1;
        restored << c;
    }
    // The view's columns that the text does not name follow in their old order: with A, B, C in
    // the view and C, A in the text, the result is C, A, B.
    for (const TColumn &own : std::as_const(fColumns))
        if (std::none_of(restored.cbegin(), restored.cend(),
                         [&](const TColumn &r) { return r.FieldName.compare(own.FieldName, Qt::CaseInsensitive) == 0; }))
            restored << own;
    fColumns = restored;
    ApplyColumns();
}
