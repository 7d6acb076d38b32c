/*
 * Turns a data set's notifications into one callback telling a control to reload the record or
 * only the value. SetDataBinding registers the link as observer and the destructor takes it off
 * again. Field() looks the field up by name at each call, so no field pointer is kept that could
 * go stale.
 */
#include "platform/ui/FieldDataLink.h"

#include <QKeyEvent>

TFieldDataLink::TFieldDataLink(TDataChange dataChange) : fDataChange(std::move(dataChange)) {}

TFieldDataLink::~TFieldDataLink()
{
    if (fDataSet)
        fDataSet->RemoveObserver(this);
}

void TFieldDataLink::SetDataBinding(TDataSet *dataSet, const QString &fieldName)
{
    if (dataSet != fDataSet) {
        if (fDataSet)
            fDataSet->RemoveObserver(this);
        fDataSet = dataSet;
        if (fDataSet)
            fDataSet->AddObserver(this);
    }
    fFieldName = fieldName;
    // Taken from the new data set, so a link bound in the middle of an edit still notices its end.
    fEditing = Editing();
    Changed(TMudanca::Registro);
}

TField *TFieldDataLink::Field() const
{
    if (!fDataSet || !fDataSet->Active() || fFieldName.isEmpty())
        return nullptr;
    return fDataSet->FindField(fFieldName);
}

bool TFieldDataLink::Editing() const
{
    return fDataSet && (fDataSet->State() == dsEdit || fDataSet->State() == dsInsert);
}

bool TFieldDataLink::CanModify() const
{
    const TField *field = Field();
    return field && !field->GetReadOnly() && field->FieldKind() == fkData;
}

bool TFieldDataLink::Edit()
{
    if (!CanModify())
        return false;
    if (!Editing())
        fDataSet->Edit();
    return Editing();
}

bool TFieldDataLink::EditForKey(const QKeyEvent &event)
{
    if (!fDataSet || Editing())
        return true;
    const QString typed = event.text();
    // Tab (9) and Enter (13) lie below 32 and start no edit; Ctrl+V is excluded as text but gets
    // in as Paste.
    const bool changes = (!typed.isEmpty() && typed.at(0).unicode() >= 32 && !(event.modifiers() & Qt::ControlModifier))
        || event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete || event.matches(QKeySequence::Paste)
        || event.matches(QKeySequence::Cut);
    return !changes || Edit();
}

void TFieldDataLink::RowsInserted(TDataSet &, int first, int last)
{
    // Rows fetched behind the cursor change nothing the control shows.
    const int current = fDataSet->CurrentRow();
    if (current >= first && current <= last)
        Changed(TMudanca::Registro);
}

void TFieldDataLink::RowChanged(TDataSet &, int row)
{
    if (row == fDataSet->CurrentRow())
        Changed(TMudanca::Valor);
}

void TFieldDataLink::StateChanged(TDataSet &)
{
    // Leaving an edit by Post or Cancel shows the record as stored; entering one changes nothing.
    const bool editing = Editing();
    const bool left = fEditing && !editing;
    // Stored before the callback, so a state change set off from there compares with the current
    // state.
    fEditing = editing;
    if (left)
        Changed(TMudanca::Registro);
}

void TFieldDataLink::DataSetDestroyed(TDataSet &)
{
    // Cleared first, so Field() gives null within the callback and the destructor leaves the dead
    // data set alone.
    fDataSet = nullptr;
    fEditing = false;
    Changed(TMudanca::Registro);
}

void TFieldDataLink::Changed(TMudanca mudanca)
{
    if (fDataChange)
        fDataChange(mudanca);
}
