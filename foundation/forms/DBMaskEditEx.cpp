/*
 * Binds a masked line editor to one field. The link calls MostrarCampo when the field changes, a
 * key first has to get the data set into edit mode, and leaving the editor writes the text back.
 * The modified flag ties these together: it protects typing from being overwritten and decides
 * whether there is anything to write.
 */
#include "foundation/forms/DBMaskEditEx.h"

#include "foundation/MotivoFalha.h"
#include "foundation/MsgBox.h"
#include "foundation/forms/EdicaoDados.h"
#include "platform/db/Field.h"
#include "platform/values/Exception.h"

#include <QKeyEvent>

namespace {

// The text without the characters the mask puts in by itself.
QString SemLiterais(const QString &texto, const QString &mascara)
{
    static const QString marcadores = QStringLiteral("AaNnXx90DdHhBb#<>![]{}");
    QString literais;
    // The mask itself ends at the ';'. A backslash makes the next character a literal even when it
    // is one of the markers. The mask "00.000-000" gives the literals ".-", so "01.001-000"
    // becomes "01001000".
    for (qsizetype i = 0; i < mascara.size() && mascara[i] != QLatin1Char(';'); ++i) {
        if (mascara[i] == QLatin1Char('\\') && i + 1 < mascara.size())
            literais += mascara[++i];
        else if (!marcadores.contains(mascara[i]))
            literais += mascara[i];
    }
    QString resto;
    for (QChar c : texto)
        if (!literais.contains(c)) resto += c;
    return resto.trimmed();
}

}  // namespace

TDBMaskEditEx::TDBMaskEditEx(QWidget *parent)
    : QLineEdit(parent), fLink([this](TFieldDataLink::TMudanca m) { MostrarCampo(m); }), fCores(this)
{
}

void TDBMaskEditEx::SetDataBinding(TDataSet *dataSet, const QString &fieldName) { fLink.SetDataBinding(dataSet, fieldName); }

void TDBMaskEditEx::SetReadOnlyEx(bool on)
{
    fReadOnlyProprio = on;
    AtualizarLeitura();
}

void TDBMaskEditEx::AtualizarLeitura()
{
    // Painted only when it changes: a repaint would take the focus colour away.
    const bool somenteLeitura = fReadOnlyProprio || (fLink.DataSet() && !fLink.CanModify());
    if (somenteLeitura == isReadOnly())
        return;
    setReadOnly(somenteLeitura);
    fCores.Pintar(somenteLeitura);
}

void TDBMaskEditEx::MostrarCampo(TFieldDataLink::TMudanca mudanca)
{
    AtualizarLeitura();
    // Unsaved typing survives a value notice while the editor has the focus; other kinds of change
    // replace it. The setText below clears the modified flag.
    if (mudanca == TFieldDataLink::TMudanca::Valor && hasFocus() && isModified())
        return;
    const TField *field = fLink.Field();
    setText(field ? field->Text() : QString());
}

void TDBMaskEditEx::focusInEvent(QFocusEvent *event)
{
    fCores.GuardarNormal(isReadOnly());
    if (!isReadOnly() && FColorSelection != clDefault)
        SetEditorBackground(this, ToQColor(FColorSelection));
    QLineEdit::focusInEvent(event);
    emit OnEnter();
}

void TDBMaskEditEx::focusOutEvent(QFocusEvent *event)
{
    fCores.Pintar(isReadOnly());
    QLineEdit::focusOutEvent(event);
    try {
        if (TField *field = fLink.Field(); field && isModified() && !isReadOnly() && fLink.Editing())
            field->SetAsString(fSalvarLiterais ? text() : SemLiterais(text(), inputMask()));
        // Emitted only when the write did not throw; an Exception from a listener is shown by the
        // same handler.
        emit OnExit();
    } catch (const Exception &e) {
        MsgBox(MotivoDaFalha(e), ApplicationTitle(), mbIconError, true);
    }
}

void TDBMaskEditEx::keyPressEvent(QKeyEvent *event)
{
    if (!isReadOnly() && !EditarParaTecla(fLink, *event)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
