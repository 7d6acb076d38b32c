/*
 * Shows a text field in a memo and keeps the two in step: MostrarCampo loads the field, keys put
 * the data set into edit mode, and leaving the memo stores the text. The document's modified flag
 * marks text the operator changed and has not stored yet.
 */
#include "foundation/forms/DBMemoEx.h"

#include "foundation/MotivoFalha.h"
#include "foundation/MsgBox.h"
#include "foundation/forms/EdicaoDados.h"
#include "platform/db/Field.h"
#include "platform/values/Exception.h"

#include <QKeyEvent>

TDBMemoEx::TDBMemoEx(QWidget *parent)
    : QPlainTextEdit(parent), fLink([this](TFieldDataLink::TMudanca m) { MostrarCampo(m); })
{
}

void TDBMemoEx::SetDataBinding(TDataSet *dataSet, const QString &fieldName) { fLink.SetDataBinding(dataSet, fieldName); }

void TDBMemoEx::MostrarCampo(TFieldDataLink::TMudanca mudanca)
{
    setReadOnly(fLink.DataSet() && !fLink.CanModify());
    if (mudanca == TFieldDataLink::TMudanca::Valor && hasFocus() && document()->isModified())
        return;
    const TField *field = fLink.Field();
    setPlainText(field ? field->Text() : QString());
    document()->setModified(false);
}

void TDBMemoEx::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    try {
        if (TField *field = fLink.Field(); field && document()->isModified() && !isReadOnly() && fLink.Editing()) {
            // Cleared before the write, so text the field refuses is not written again until the
            // operator changes it.
            document()->setModified(false);
            field->SetAsString(toPlainText());
        }
    } catch (const Exception &e) {
        MsgBox(MotivoDaFalha(e), ApplicationTitle(), mbIconError, true);
    }
}

void TDBMemoEx::keyPressEvent(QKeyEvent *event)
{
    const bool novaLinha = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter adds a line here, so it asks for edit mode directly and not through the key check.
    if (!isReadOnly() && !(novaLinha ? EditarDados(fLink) : EditarParaTecla(fLink, *event))) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}
