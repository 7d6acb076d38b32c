#pragma once

#include "platform/values/Currency.h"
#include "platform/values/DateTime.h"
#include "platform/values/Variant.h"

#include <QString>

// Formatting of dates, date-times and money for the screen and for SQL, and the code of a
// code-and-text item. Formats are the system's date patterns ("yyyy-mm-dd", "hh:nn:ss").

namespace TDateHelperEx {
// The whole-day part only, formatted and quoted.
QString ToSQL(TDateTime data, const QString &formato = QStringLiteral("yyyy-mm-dd"));
// Empty when the whole-day part is 0, even if there is a time.
QString ToStr(TDateTime data, const QString &formato = QStringLiteral("dd/mm/yyyy"));
}

namespace TDateTimeHelperEx {
QString ToSQL(TDateTime dataHora, const QString &formato = QStringLiteral("yyyy-mm-dd hh:nn:ss"));
// Empty when the value is 0.
QString ToStr(TDateTime dataHora, const QString &formato = QStringLiteral("dd/mm/yyyy hh:nn:ss"));
}

// The kinds of the platform's currency formatting, in the pt-BR locale: general (shortest text,
// as ToStr), fixed (`digitos` decimals), number (fixed with thousands points), currency ("R$ ").
enum class TFloatFormat { ffGeneral, ffFixed, ffNumber, ffCurrency };

namespace TCurrencyHelperEx {
// Shortest text with the decimal comma, no thousands separators ("1234,5").
QString ToStr(Currency valor);
QString ToStrF(Currency valor, TFloatFormat formato, int digitos);
// As ToStr with a point ("1234.5").
QString ToSQL(Currency valor);
}

namespace TStringHelperEx {
// ExtrairCodigo of the text when it has a "]", else the integer -1.
Variant GetCodigo(const QString &texto);
}
