#pragma once

#include "platform/values/Variant.h"

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

// A group of radio buttons, each item with a caption and a value, drawn on its parent's
// background.
class TRadioGroupEx : public QGroupBox {
    Q_OBJECT
public:
    explicit TRadioGroupEx(QWidget *parent = nullptr);

    QRadioButton *AddItem(const QString &caption, const Variant &value);
    int ItemIndex() const;
    void SetItemIndex(int index);
    // The value of the selected item; -1 when none is selected.
    Variant IndexByValue() const;
    // Selects the first item whose value, as text, equals the given one as text; when none
    // matches the selection does not change.
    void SetIndexByValue(const Variant &value);
    // A new list (the caller's) with the captions of the items in order.
    QStringList GetItems() const;

signals:
    // The operator chose another item.
    void OnChange();

private:
    QButtonGroup *fGrupo;
    QList<Variant> fValores;
};
