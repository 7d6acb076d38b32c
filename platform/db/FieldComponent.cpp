/*
 * Names a form's child object after its data set and field, and looks the field up afresh on each
 * call.
 */
#include "platform/db/FieldComponent.h"

#include "platform/db/DataSet.h"

TFieldComponent::TFieldComponent(QObject *form, TDataSet &dataSet, const QString &fieldName, const QString &name)
    : QObject(form), fDataSet(dataSet), fFieldName(fieldName)
{
    setObjectName(name.isEmpty() ? dataSet.Name() + fieldName : name);
}

TField *TFieldComponent::Field() const { return fDataSet.FindField(fFieldName); }
