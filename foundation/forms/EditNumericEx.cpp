#include "foundation/forms/EditNumericEx.h"

#include "platform/values/FormatBR.h"

TEditNumericEx::TEditNumericEx(QWidget *parent) : TCustomEditEx(parent, false, ErrosAoSair::Mostrar)
{
    SetNumeric(true);
    Exibir();
}

Currency TEditNumericEx::Value() const
{
    if (Dentro() || fDisplayFormat.isEmpty())
        return Currency::parse(text(), QLatin1Char(',')).value_or(Currency());
    return fValue;
}

void TEditNumericEx::SetValue(Currency value)
{
    fValue = value;
    Exibir();
}

void TEditNumericEx::SetDisplayFormat(const QString &format)
{
    fDisplayFormat = format;
    if (!Dentro())
        Exibir();
}

void TEditNumericEx::Exibir()
{
    if (!Dentro() && !fDisplayFormat.isEmpty())
        setText(FormatFloat(fDisplayFormat, fValue));
    else
        setText(fValue.toString());
}

void TEditNumericEx::focusInEvent(QFocusEvent *event)
{
    // Back from another window the box keeps what is being typed.
    if (!fDisplayFormat.isEmpty() && !(Dentro() && TrocaDeJanela(event)))
        setText(fValue.toString());
    TCustomEditEx::focusInEvent(event);
}

void TEditNumericEx::SaidaBase()
{
    // The value is never empty: what cannot be read becomes 0.
    Currency value = Currency::parse(text(), QLatin1Char(',')).value_or(Currency());
    if (fMaxValue > Currency() && value > fMaxValue)
        value = fMaxValue;
    SetValue(value);
    TCustomEditEx::SaidaBase();
}
