#include "foundation/forms/EditNumericEx.h"

#include "platform/values/Exception.h"
#include "platform/values/FormatBR.h"

#include <limits>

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
        MostrarTexto(FormatFloat(fDisplayFormat, fValue), true);
    else
        MostrarTexto(fValue.toString(), false);
}

void TEditNumericEx::MostrarTexto(const QString &texto, bool formatado)
{
    // What is typed or pasted beyond a value's longest text cannot be a value; only the
    // formatted text, with its thousands separators, is longer.
    setMaxLength(formatado ? std::numeric_limits<qint16>::max() : Currency::MaxTextLength);
    setText(texto);
}

std::optional<TFormaNumero> TEditNumericEx::FormaNumero() const
{
    std::optional<TFormaNumero> forma = TCustomEditEx::FormaNumero();
    if (!forma) return forma;
    forma->valor = true;
    if (forma->decimais < 0) forma->decimais = Currency::Decimals;
    if (fMaxValue > Currency()) forma->maximo = fMaxValue;
    return forma;
}

void TEditNumericEx::focusInEvent(QFocusEvent *event)
{
    // Back from another window the box keeps what is being typed.
    if (!fDisplayFormat.isEmpty() && !(Dentro() && TrocaDeJanela(event)))
        MostrarTexto(fValue.toString(), false);
    TCustomEditEx::focusInEvent(event);
}

void TEditNumericEx::SaidaBase()
{
    // The value is never empty: what cannot be read becomes 0. A number past the range is
    // refused: the box goes back to the value it had and the operator is told why.
    const Currency::Reading lido = Currency::read(text(), QLatin1Char(','));
    if (lido.outOfRange) {
        const QString digitado = text();
        SetValue(fValue);
        throw EConvertError(Currency::outOfRangeMessage(digitado));
    }
    Currency value = lido.value.value_or(Currency());
    if (fMaxValue > Currency() && value > fMaxValue)
        value = fMaxValue;
    SetValue(value);
    TCustomEditEx::SaidaBase();
}
