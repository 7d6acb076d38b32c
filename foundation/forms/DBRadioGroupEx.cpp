/*
 * Ties a radio group to a field in both directions: a change notice selects the matching item, and
 * a new selection goes through Gravar into the field.
 */
#include "foundation/forms/DBRadioGroupEx.h"

#include "foundation/forms/EdicaoDados.h"
#include "platform/db/Field.h"

TDBRadioGroupEx::TDBRadioGroupEx(QWidget *parent)
    : TRadioGroupEx(parent), fLink([this](TFieldDataLink::TMudanca) { MostrarCampo(); })
{
    connect(this, &TRadioGroupEx::OnChange, this, &TDBRadioGroupEx::Gravar);
}

void TDBRadioGroupEx::SetDataBinding(TDataSet *dataSet, const QString &fieldName) { fLink.SetDataBinding(dataSet, fieldName); }

void TDBRadioGroupEx::MostrarCampo()
{
    const TField *field = fLink.Field();
    setEnabled(!fLink.DataSet() || fLink.CanModify());
    SetItemIndex(-1);
    if (field && !field->IsNull())
        SetIndexByValue(field->GetAsVariant());
}

void TDBRadioGroupEx::Gravar()
{
    // A refused or failed write puts the selection back to what the field holds.
    if (!GravarCampo(fLink, [this](TField &field) { field.SetAsVariant(IndexByValue()); }))
        MostrarCampo();
}
