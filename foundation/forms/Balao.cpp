/*
 * Shows a timed tooltip under a control and beeps.
 */
#include "foundation/forms/Balao.h"

#include <QApplication>
#include <QToolTip>
#include <QWidget>

void MostrarBalao(QWidget *control, const QString &titulo, const QString &texto, int milissegundos)
{
    const QPoint ponto = control->mapToGlobal(QPoint(control->width() / 2, control->height()));
    // The tooltip is rich text, so both texts are escaped to keep characters such as < and &
    // literal.
    QToolTip::showText(ponto, QStringLiteral("<b>%1</b><br>%2").arg(titulo.toHtmlEscaped(), texto.toHtmlEscaped()), control,
                       QRect(), milissegundos);
    QApplication::beep();
}
