#pragma once

#include <QString>

// Modulus-11 check digit (the NF-e access key uses highest weight 9 and substitute "0"): weights
// 2 up to `pesoMaximo` from the last digit back, starting again at 2; D = 11 - (sum mod 11), and
// the substitute when D is above 9. A non-digit throws EConvertError.
QString Modulo11(const QString &digitos, int pesoMaximo, const QString &substituto);
