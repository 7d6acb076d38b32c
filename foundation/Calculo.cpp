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

Currency TCalculo::Arredondamento(Currency Value, int Digit)
{
    return Currency::fromDouble(Arredondamento(Value.toDouble(), Digit));
}

Currency TCalculo::Truncamento(Currency Value, int Digit)
{
    return Currency::fromDouble(Truncamento(Value.toDouble(), Digit));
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
    Currency qtde = Currency::fromDouble(Arredondamento(Total.toDouble() / Valor.toDouble(), DigitQtde));
    const Currency passo = Currency::fromDouble(std::pow(10.0, -std::abs(DigitQtde)));
    for (int correcao = 0;; ++correcao) {
        const Currency total = totalDe(qtde);
        if (total == Total || correcao == 3) return qtde;
        qtde = total > Total ? qtde - passo : qtde + passo;
    }
}
