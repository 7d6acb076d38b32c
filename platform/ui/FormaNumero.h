#pragma once

#include "platform/values/Currency.h"

#include <QString>
#include <optional>

// What a figure box takes: one number in the Brazilian form, "1234,56", or with the thousands
// dots "1.234,56" (whole groups of three), and the decimal comma; no plus sign, exponent, blank or
// other symbol. Pasted text the box could not hold as typed would become another number if its
// characters were filtered one by one ("10.50" would be 1050), so it is taken whole or refused.
struct TFormaNumero {
    bool negativo = false;  // a leading minus
    int decimais = -1;      // at most these places after the comma (0: no comma); -1: any
    bool valor = false;     // a value within Currency's range, not only digits (a code, a phone)
    std::optional<Currency> minimo, maximo;
    // False while the box takes no digit at all (the item form's quantity before a product): a
    // paste is then ignored, as its keys are.
    bool aberta = true;
};

// What the box holds after a paste the form takes.
struct TNumeroColado {
    QString texto;  // the whole text, the thousands dots dropped
    int cursor = 0; // just after what was pasted
};

// The box's text with the characters from `inicio` to `fim` replaced by `colado`, when the whole
// is a number of the form of at most `comprimento` characters once the thousands dots are
// dropped; nothing otherwise.
std::optional<TNumeroColado> ColarNumero(const QString &texto, int inicio, int fim, const QString &colado,
                                         const TFormaNumero &forma, int comprimento);

// The notice of a refused paste, naming what the form takes ("Este campo aceita apenas números
// positivos, com até 2 casas decimais, até 1.000.").
QString AvisoNumero(const TFormaNumero &forma);
