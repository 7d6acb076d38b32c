/*
 * Lets a list's grid feed a search line, by turning key presses into edits and by filtering a
 * control's events through a handler.
 */
#include "foundation/forms/BuscaDigitada.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

bool DigitarNaBusca(QLineEdit *linha, const QKeyEvent &event)
{
    if (event.key() == Qt::Key_Backspace) {
        QString texto = linha->text();
        texto.chop(1);
        linha->setText(texto);
        return true;
    }
    const QString typed = event.text();
    // Codes below 32, such as Tab, Enter and Escape, and Ctrl combinations are left to the grid.
    if (typed.isEmpty() || typed.at(0).unicode() < 32 || (event.modifiers() & Qt::ControlModifier))
        return false;
    linha->setText(linha->text() + typed);
    return true;
}

// The filter is a child of the control, so it is destroyed with it.
TFiltroTeclas::TFiltroTeclas(QObject *control, THandler handler) : QObject(control), fHandler(std::move(handler))
{
    control->installEventFilter(this);
}

bool TFiltroTeclas::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && fHandler(static_cast<QKeyEvent *>(event)))
        return true;
    return QObject::eventFilter(watched, event);
}
