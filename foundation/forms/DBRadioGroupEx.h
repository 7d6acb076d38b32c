#pragma once

#include "foundation/forms/RadioGroupEx.h"
#include "platform/ui/FieldDataLink.h"

// The data-aware radio group: the item whose value, as text, equals the field's value is
// selected (none when no item has it); the operator's choice writes the item's value into the
// field. IndexByValue and GetItems as in the unbound group.
class TDBRadioGroupEx : public TRadioGroupEx {
    Q_OBJECT
public:
    explicit TDBRadioGroupEx(QWidget *parent = nullptr);

    void SetDataBinding(TDataSet *dataSet, const QString &fieldName);

private:
    void MostrarCampo();
    void Gravar();

    TFieldDataLink fLink;
};
