#include "foundation/forms/DBRadioGroupEx.h"

#include "foundation/MsgBox.h"
#include "platform/db/Field.h"
#include "platform/values/Exception.h"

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
    TField *field = fLink.Field();
    if (!field)
        return;
    try {
        if (!fLink.Edit()) {
            MostrarCampo();
            return;
        }
        field->SetAsVariant(IndexByValue());
    } catch (const Exception &e) {
        MsgBox(e.Message(), ApplicationTitle(), 16, true);
    }
}
