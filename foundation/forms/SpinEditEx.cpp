/*
 * Wraps a spin box so that code can set its value quietly: fSilencio counts the silent changes in
 * progress, and OnChange passes only while it is 0.
 */
#include "foundation/forms/SpinEditEx.h"

#include "foundation/forms/SilentChange.h"

#include <limits>

TSpinEditEx::TSpinEditEx(QWidget *parent) : QSpinBox(parent), fCores(this)
{
    // A QSpinBox starts with the range 0 to 99 and clamps values to it; the full int range lets
    // any int through.
    setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    connect(this, &QSpinBox::valueChanged, this, [this] {
        if (fSilencio == 0)
            emit OnChange();
    });
}

void TSpinEditEx::SetReadOnlyEx(bool on)
{
    setReadOnly(on);
    setButtonSymbols(on ? QAbstractSpinBox::NoButtons : QAbstractSpinBox::UpDownArrows);
    fCores.Pintar(on);
}

void TSpinEditEx::SetValue(int value)
{
    // Lives until the method returns, so it covers the valueChanged that setValue emits.
    TSilentChange silencio(fSilencio, fActiveChangeValue);
    setValue(value);
}

void TSpinEditEx::focusInEvent(QFocusEvent *event)
{
    QSpinBox::focusInEvent(event);
    fCores.GuardarNormal(isReadOnly());
}

void TSpinEditEx::focusOutEvent(QFocusEvent *event)
{
    try {
        fCores.Pintar(isReadOnly());
        QSpinBox::focusOutEvent(event);
        emit OnExit();
    } catch (const std::exception &) {
        // Leaving the control never fails the focus change.
    }
}
