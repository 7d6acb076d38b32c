/*
 * Walks from a control up through its parents and refuses the focus at the first hidden or
 * disabled one.
 */
#include "foundation/forms/WinControlHelperEx.h"

#include <QWidget>

namespace TWinControlHelperEx {

bool PodeFocar(const QWidget *control)
{
    for (const QWidget *w = control; w; w = w->parentWidget()) {
        if (w->isHidden() || !w->isEnabled())
            return false;
    }
    return true;
}

void TrySetFocus(QWidget *control)
{
    // PodeFocar answers true for null, hence the separate test.
    if (control && PodeFocar(control))
        control->setFocus();
}

}
