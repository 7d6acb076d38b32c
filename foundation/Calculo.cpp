/*
 * Brings money, quantities and doubles to a number of decimal places, by rounding or by cutting.
 * The Currency functions end in Proporcao, which hands A x B / C to RoundRatio in one step, while
 * the double ones call their text helpers directly. CalcularQtde works the other way round: it
 * starts from a total and tries quantities until one gives it back. No state is kept between
 * calls.
 */
#include "foundation/Calculo.h"

#include "platform/text/AbntRounding.h"
#include "platform/values/Exception.h"

#include <cmath>
#include <cstdlib>

double TCalculo::Arredondamento(double Value, int Digit)
{
    try {
        return RoundABNT(Value, Digit);
    } catch (const Exception &e) {
        throw Exception(QStringLiteral("TCalculo.Arredondamento: \r") + e.Message());
    }
}

double TCalculo::Truncamento(double Value, int Digit)
{
    try {
        return TruncateDecimals(Value, Digit);
    } catch (const Exception &e) {
        throw Exception(QStringLiteral("TCalculo.Truncamento: \r") + e.Message());
    }
}

namespace {
// As factor or divisor it leaves the value unchanged, so Proporcao also serves for a plain
// rounding or product.
const Currency Um = Currency::fromInt(1);
}

Currency TCalculo::Arredondamento(Currency Value, int Digit) { return Proporcao(Value, Um, Um, Digit, tcArredondamento); }

Currency TCalculo::Truncamento(Currency Value, int Digit) { return Proporcao(Value, Um, Um, Digit, tcTruncamento); }

Currency TCalculo::Produto(Currency A, Currency B, int Digit, TTipoCalculo TipoCalculo)
{
    return Proporcao(A, B, Um, Digit, TipoCalculo);
}

Currency TCalculo::Percentual(Currency Parte, Currency Total, int Digit, TTipoCalculo TipoCalculo)
{
    // The product with 100 is not rounded before the division: 30 of 120 is 30 x 100 / 120 = 25.
    return Proporcao(Parte, Currency::fromInt(100), Total, Digit, TipoCalculo);
}

Currency TCalculo::Proporcao(Currency A, Currency B, Currency C, int Digit, TTipoCalculo TipoCalculo)
{
    const DecimalRule regra = TipoCalculo == tcTruncamento ? DecimalRule::Truncate : DecimalRule::Abnt;
    try {
        return RoundRatio(A, B, C, Digit, regra);
    } catch (const EZeroDivide &) {
        // Passed on as it is, so a caller can still catch a zero divisor by its type instead of as
        // the prefixed Exception below.
        throw;
    } catch (const Exception &e) {
        throw Exception((TipoCalculo == tcTruncamento ? QStringLiteral("TCalculo.Truncamento: \r")
                                                      : QStringLiteral("TCalculo.Arredondamento: \r")) + e.Message());
    }
}

Currency TCalculo::CalcularQtde(Currency Total, Currency Valor, TTipoCalculo TipoCalculo, int DigitQtde,
                                int DigitTotal)
{
    if (Valor.isZero()) throw EZeroDivide(QStringLiteral("Divisão de ponto flutuante por zero"));
    const auto totalDe = [&](Currency qtde) {
        const Currency bruto = qtde * Valor;
        return TipoCalculo == tcTruncamento ? Truncamento(bruto, DigitTotal) : Arredondamento(bruto, DigitTotal);
    };
    // The first guess is always rounded by the standard, whatever TipoCalculo says.
    Currency qtde = Proporcao(Total, Um, Valor, DigitQtde, tcArredondamento);
    // One unit of the last place; the sign of DigitQtde is dropped, so 2 and -2 both give 0,01.
    const Currency passo = Currency::fromDouble(std::pow(10.0, -std::abs(DigitQtde)));
    // Opposite corrections can alternate, hence the limit. For Total 10,00 and Valor 3,00 at two
    // places the guess 3,33 gives 9,99, 3,34 gives 10,02, then 3,33 and 3,34 come again, and 3,34
    // is returned without a match.
    for (int correcao = 0;; ++correcao) {
        const Currency total = totalDe(qtde);
        if (total == Total || correcao == 3) return qtde;
        qtde = total > Total ? qtde - passo : qtde + passo;
    }
}
