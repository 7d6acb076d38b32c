#pragma once

#include "platform/values/DateTime.h"

#include <QString>

// Dates and times read by a pattern of the same length as the text ("dd/mm/yy",
// "yyyy-mm-dd hh:nn:ss"): the characters under d, m, y (h, n, s for the time) are the digits of
// each part, any other pattern character marks a separator. A blank text gives 0. A missing or
// zero day or month is 1, a missing time part 0, a missing year the current one, and a two-digit
// year takes the current century. Errors are raised as Exception with the system's messages.
TDateTime StrParaData(const QString &formato, const QString &texto);
TDateTime StrParaHora(const QString &formato, const QString &texto);
// StrParaData + StrParaHora of the same text.
TDateTime StrParaDataHora(const QString &formato, const QString &texto);
