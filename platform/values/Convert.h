#pragma once

#include "platform/values/Currency.h"

#include <QString>

// Text to number as the system's conversions do: blanks around the number are allowed, and a
// text that is not one throws EConvertError ("'x' não é um valor inteiro válido"); the *Def
// forms give the default instead. Decimal texts take either separator (see Currency::parseAny); a
// decimal past the currency range throws EConvertError naming the range.
int StrToInt(const QString &text);
int StrToIntDef(const QString &text, int def);
qint64 StrToInt64(const QString &text);
qint64 StrToInt64Def(const QString &text, qint64 def);
Currency StrToCurr(const QString &text);
Currency StrToCurrDef(const QString &text, Currency def);
double StrToFloat(const QString &text);
double StrToFloatDef(const QString &text, double def);
