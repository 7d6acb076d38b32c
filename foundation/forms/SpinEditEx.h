#pragma once

#include "foundation/forms/CoresEditor.h"

#include <QSpinBox>

// The whole-number spin editor: read-only colour (and no spin buttons while read-only); setting
// the value from code fires OnChange only with ActiveChangeValue. Errors while leaving are
// swallowed.
class TSpinEditEx : public QSpinBox {
    Q_OBJECT
public:
    explicit TSpinEditEx(QWidget *parent = nullptr);

    TColor ColorReadOnly() const { return fCores.ColorReadOnly(); }
    void SetColorReadOnly(TColor color) { fCores.SetColorReadOnly(color); }
    bool ReadOnlyEx() const { return isReadOnly(); }
    void SetReadOnlyEx(bool on);

    bool ActiveChangeValue() const { return fActiveChangeValue; }
    void SetActiveChangeValue(bool on) { fActiveChangeValue = on; }
    int Value() const { return value(); }
    void SetValue(int value);

signals:
    // The value changed, by the operator or (with ActiveChangeValue) by code.
    void OnChange();
    void OnExit();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    TCoresEditor fCores;
    bool fActiveChangeValue = false;
    int fSilencio = 0;
};
