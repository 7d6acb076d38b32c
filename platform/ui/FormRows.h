#pragma once

#include <QList>
#include <QString>

class QGridLayout;
class QWidget;

// One item of a form's row: a caption and the control it names, over `Pairs` caption-and-control
// pairs of the row. Without a caption the control takes the caption's column as well (a panel,
// a check box, a button). With a button, the button sits at the editor's right as one control.
struct TFormItem {
    TFormItem(QString caption, QWidget *control, int pairs = 1) : Caption(std::move(caption)), Control(control), Pairs(pairs) {}
    TFormItem(QWidget *control, int pairs = 1) : Control(control), Pairs(pairs) {}
    TFormItem(QString caption, QWidget *editor, QWidget *button, int pairs = 1)
        : Caption(std::move(caption)), Control(editor), Button(button), Pairs(pairs)
    {
    }

    QString Caption;
    QWidget *Control;
    QWidget *Button = nullptr;
    int Pairs;
};
using TFormRow = QList<TFormItem>;

// Lays the rows out on `area` (which must have no layout yet): each row its items left to right
// in `pairs` caption-and-control pairs, the controls' columns sharing the width, the rows kept at
// the top, each caption the buddy of its control; the caller may set the grid's margins and
// spacing. The controls become the area's children and Tab visits them in the order they were
// made, so a form makes them in the order of its rows. A form reads as the table of its rows:
//
//     LayOutRows(area, 2, {
//         {{"Nome", dbeNome, 2}},
//         {{"Fone", dbeTel}, {"Cidade", dbeCidade, btnCidade}},
//     });
QGridLayout *LayOutRows(QWidget *area, int pairs, const QList<TFormRow> &rows);
// A column of one pair: each item on a row of its own.
QGridLayout *LayOutColumn(QWidget *area, const TFormRow &items);
// The row of the control laid out takes the height the area has left, instead of the space after
// the last row (a memo under its caption).
void StretchRow(QGridLayout *grid, QWidget *control);
