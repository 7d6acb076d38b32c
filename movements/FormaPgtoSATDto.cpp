/*
 * Refuses a negative payment amount, zero being accepted, and creates new payments that the list
 * itself owns.
 */
#include "movements/FormaPgtoSATDto.h"

#include "movements/SatErros.h"

void TFormaPgtoSATDto::SetValor(Currency Value)
{
    if (Value < Currency()) throw ESat(QStringLiteral("O valor deve ser maior ou igual a zero."));
    fValor = Value;
}

TFormaPgtoSATDto *TListaFormaPgtoSATDto::Add()
{
    return Objects(Add(std::make_unique<TFormaPgtoSATDto>()));
}
