/*
 * Folds a weighted digit sum into one check digit.
 */
#include "foundation/Modulo11.h"

#include "platform/values/Convert.h"

QString Modulo11(const QString &digitos, int pesoMaximo, const QString &substituto)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        soma += StrToInt(QString(digitos[i])) * peso;
        peso = peso >= pesoMaximo ? 2 : peso + 1;
    }
    // Ranges from 1 to 11. "123" with highest weight 9 sums 6 + 6 + 4 = 16, remainder 5, digit 6.
    const int d = 11 - soma % 11;
    return d > 9 ? substituto : QString::number(d);
}
