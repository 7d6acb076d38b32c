#pragma once

#include "platform/values/Currency.h"

// How an amount is brought to its decimal places.
enum TTipoCalculo {
    tcArredondamento,  // ABNT NBR 5891 rounding
    tcTruncamento      // cut toward zero
};

// The one place where money and quantities are rounded or truncated. Digit is the number of
// decimal places, sign ignored (callers pass -2 for two places); from -37 to 37.
class TCalculo {
public:
    TCalculo() = delete;

    // Rounding by ABNT NBR 5891 (see platform/text/AbntRounding.h). Any failure comes back as
    // an Exception "TCalculo.Arredondamento: " + "\r" + the failure's message.
    static double Arredondamento(double Value, int Digit);
    // Cut toward zero; failures as "TCalculo.Truncamento: " + "\r" + message.
    static double Truncamento(double Value, int Digit);
    // The same over currency values, exactly (more than four places keep four).
    static Currency Arredondamento(Currency Value, int Digit);
    static Currency Truncamento(Currency Value, int Digit);

    // Money multiplied or divided and then brought to Digit places (at most four) by TipoCalculo:
    // the exact result, rounded or cut once, never first stored at four places (0,92 x 10,038 =
    // 9,23496 rounds to 9,23, not through 9,2350 to 9,24). Every product, percentage and rate
    // applied to an amount that the rules round goes through these (platform/text RoundRatio).
    // A x B.
    static Currency Produto(Currency A, Currency B, int Digit, TTipoCalculo TipoCalculo = tcArredondamento);
    // Parte / Total x 100; a zero Total throws EZeroDivide.
    static Currency Percentual(Currency Parte, Currency Total, int Digit, TTipoCalculo TipoCalculo = tcArredondamento);
    // A x B / C; a zero C throws EZeroDivide.
    static Currency Proporcao(Currency A, Currency B, Currency C, int Digit, TTipoCalculo TipoCalculo = tcArredondamento);

    // The quantity whose total (quantity x Valor, brought to DigitTotal places by TipoCalculo)
    // matches Total: the quotient rounded to DigitQtde places, then at most three corrections of
    // one unit of the last place toward Total; the last one tried when none matches. A zero
    // Valor throws EZeroDivide.
    static Currency CalcularQtde(Currency Total, Currency Valor, TTipoCalculo TipoCalculo, int DigitQtde,
                                 int DigitTotal);
};
