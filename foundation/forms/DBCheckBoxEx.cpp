/*
 * Shows a field as a check mark and writes the operator's clicks back. Changes reported by the
 * link run MostrarCampo, while a click runs Gravar.
 */
#include "foundation/forms/DBCheckBoxEx.h"

#include "foundation/forms/EdicaoDados.h"
#include "platform/db/Field.h"

TDBCheckBoxEx::TDBCheckBoxEx(QWidget *parent)
    : QCheckBox(parent), fLink([this](TFieldDataLink::TMudanca) { MostrarCampo(); })
{
    setAutoFillBackground(false);
    setAttribute(Qt::WA_NoSystemBackground);
    // Uses clicked, which setChecked does not emit, so showing a field never writes to it.
    connect(this, &QCheckBox::clicked, this, &TDBCheckBoxEx::Gravar);
}

void TDBCheckBoxEx::SetDataBinding(TDataSet *dataSet, const QString &fieldName) { fLink.SetDataBinding(dataSet, fieldName); }

void TDBCheckBoxEx::MostrarCampo()
{
    const TField *field = fLink.Field();
    setEnabled(!fLink.DataSet() || fLink.CanModify());
    bool marcado = false;
    // NULL, or text other than "S" in either case, shows unchecked.
    if (field && !field->IsNull())
        marcado = field->DataType() == ftBoolean ? field->GetAsBoolean()
                                                 : field->GetAsString().compare(fValueChecked, Qt::CaseInsensitive) == 0;
    setChecked(marcado);
}

void TDBCheckBoxEx::Gravar(bool marcado)
{
    const bool gravou = GravarCampo(fLink, [&](TField &field) {
        if (field.DataType() == ftBoolean)
            field.SetAsBoolean(marcado);
        else
            field.SetAsString(marcado ? fValueChecked : fValueUnchecked);
    });
    // The click has already changed the mark, so a failed write shows the field's value again.
    if (!gravou)
        MostrarCampo();
}
