#include "platform/ui/FormRows.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QWidget>

QGridLayout *LayOutRows(QWidget *area, int pairs, const QList<TFormRow> &rows)
{
    auto *grade = new QGridLayout(area);
    for (int c = 1; c < pairs * 2; c += 2) grade->setColumnStretch(c, 1);
    for (int linha = 0; linha < rows.size(); ++linha) {
        int coluna = 0;
        for (const TFormItem &item : rows[linha]) {
            const int inicio = item.Caption.isEmpty() ? coluna : coluna + 1, largura = item.Pairs * 2 - (inicio - coluna);
            if (!item.Caption.isEmpty()) {
                auto *rotulo = new QLabel(item.Caption, area);
                rotulo->setBuddy(item.Control);
                grade->addWidget(rotulo, linha, coluna);
            }
            if (item.Button) {
                // A nested layout, not a box widget: the controls stay the area's children, in
                // the focus order they were made in.
                auto *par = new QHBoxLayout;
                par->setSpacing(2);
                par->addWidget(item.Control, 1);
                par->addWidget(item.Button);
                grade->addLayout(par, linha, inicio, 1, largura);
            } else {
                grade->addWidget(item.Control, linha, inicio, 1, largura);
            }
            coluna += item.Pairs * 2;
        }
    }
    grade->setRowStretch(int(rows.size()), 1);
    return grade;
}

QGridLayout *LayOutColumn(QWidget *area, const TFormRow &items)
{
    QList<TFormRow> rows;
    for (const TFormItem &item : items) rows.append({item});
    return LayOutRows(area, 1, rows);
}

void StretchRow(QGridLayout *grid, QWidget *control)
{
    const int index = grid->indexOf(control);
    if (index < 0) return;
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    for (int r = 0; r < grid->rowCount(); ++r) grid->setRowStretch(r, r == row ? 1 : 0);
}
