#pragma once

#include "foundation/forms/CustomEditEx.h"
#include "platform/values/Currency.h"

// The number editor of the screens: a money value, right-aligned, selects all on entry, no
// longer than a value's text. A number past the range is refused when the editor is left, with
// the message shown, and so is an error of the form's exit event.
class TEditNumericEx : public TCustomEditEx {
    Q_OBJECT
public:
    explicit TEditNumericEx(QWidget *parent = nullptr);

    // The typed value; 0 for an empty or unreadable text.
    Currency Value() const;
    void SetValue(Currency value);
    // The largest value taken when the editor is left; 0 for no limit.
    Currency MaxValue() const { return fMaxValue; }
    void SetMaxValue(Currency value) { fMaxValue = value; }
    // FormatFloat pattern of the text while the editor is not focused; empty (the default) shows
    // the value as typed.
    void SetDisplayFormat(const QString &format);

protected:
    // A value of at most four places, within the maximum when one is set.
    std::optional<TFormaNumero> FormaNumero() const override;
    void SaidaBase() override;
    void focusInEvent(QFocusEvent *event) override;

private:
    void Exibir();
    void MostrarTexto(const QString &texto, bool formatado);

    Currency fValue;
    Currency fMaxValue;
    QString fDisplayFormat;
};
