#pragma once

#include <QKeyEvent>

// Ctrl+Shift with the key of the number row or the letter, whatever character the keyboard
// layout puts on it under Shift: the key Qt names, or the key's position (X11 and Wayland
// keycode) on the keyboard. The keypad flag does not count.
inline bool AtalhoCtrlShift(const QKeyEvent &e, Qt::Key tecla, quint32 codigoX11)
{
    const Qt::KeyboardModifiers m = e.modifiers() & ~Qt::KeypadModifier;
    if (m != (Qt::ControlModifier | Qt::ShiftModifier)) return false;
    return e.key() == tecla || (e.nativeScanCode() != 0 && e.nativeScanCode() == codigoX11);
}
