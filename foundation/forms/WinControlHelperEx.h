#pragma once

class QWidget;

// Safe focusing: a control takes the focus only when it and every parent can take it.
namespace TWinControlHelperEx {
// True when the control and all its parents are visible (not hidden) and enabled; true for nullptr.
bool PodeFocar(const QWidget *control);
// Focuses the control only when PodeFocar allows it.
void TrySetFocus(QWidget *control);
}
