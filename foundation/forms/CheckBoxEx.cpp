/*
 * Leaves the control's own background unpainted so the parent's shows through.
 */
#include "foundation/forms/CheckBoxEx.h"

TCheckBoxEx::TCheckBoxEx(QWidget *parent) : QCheckBox(parent)
{
    setAutoFillBackground(false);
    setAttribute(Qt::WA_NoSystemBackground);
}
