#include "foundation/forms/CustomEditEx.h"

#include "foundation/MotivoFalha.h"
#include "foundation/MsgBox.h"
#include "platform/values/Exception.h"

#include <QFocusEvent>

TCustomEditEx::TCustomEditEx(QWidget *parent, bool selecionarAoClicar, ErrosAoSair erros)
    : TFilteredLineEdit(parent), fCores(this), fSelecionarAoClicar(selecionarAoClicar), fErros(erros)
{
}

void TCustomEditEx::SetReadOnlyEx(bool on)
{
    setReadOnly(on);
    fCores.Pintar(on);
}

QColor TCustomEditEx::Background() const { return EditorBackground(this); }

bool TCustomEditEx::TrocaDeJanela(const QFocusEvent *event)
{
    return event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
}

void TCustomEditEx::focusInEvent(QFocusEvent *event)
{
    const bool volta = Dentro() && TrocaDeJanela(event);
    TFilteredLineEdit::focusInEvent(event);
    if (volta) return;
    fDentro = true;
    fCores.GuardarNormal(isReadOnly());
    fOldText = text();
    fAlterado = false;
    if (!isReadOnly() && FColorSelection != clDefault)
        SetEditorBackground(this, ToQColor(FColorSelection));
    if (SelecionarAoEntrar())
        selectAll();
    emit OnEnter();
}

void TCustomEditEx::focusOutEvent(QFocusEvent *event)
{
    TFilteredLineEdit::focusOutEvent(event);
    if (TrocaDeJanela(event)) return;
    fDentro = false;
    if (fErros == ErrosAoSair::Mostrar) {
        // An error of the form's exit event is the operator's to see, as an error that reaches
        // the event loop is shown; letting it leave a Qt event handler would end the program.
        try {
            Sair();
        } catch (const Exception &e) {
            MsgBox(MotivoDaFalha(e), ApplicationTitle(), mbIconError, true);
        }
        return;
    }
    try {
        Sair();
    } catch (const std::exception &) {
        // Leaving the control never fails the focus change: an error of the form's exit event is
        // dropped here, as the system's editors do.
    }
}

void TCustomEditEx::Sair()
{
    fAlterado = text() != fOldText;
    fCores.Pintar(isReadOnly());
    SaidaBase();
}

void TCustomEditEx::SaidaBase() { emit OnExit(); }

void TCustomEditEx::AvisarColagemRecusada(const QString &aviso) { MsgBox(aviso, ApplicationTitle(), mbIconInformation, true); }

void TCustomEditEx::mouseReleaseEvent(QMouseEvent *event)
{
    TFilteredLineEdit::mouseReleaseEvent(event);
    if (SelecionarAoClicar())
        selectAll();
}
