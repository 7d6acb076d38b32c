/*
 * Turns dates, date-times and money into text for the screen and for SQL. Dates go through
 * ParaQDateTime to FormatDateTime, and their SQL forms on to QuotedSQL; money builds on ToStr or
 * on a FormatFloat pattern, and its SQL form is not quoted. No state is kept between calls.
 */
#include "foundation/Helpers.h"

#include "foundation/ItemCodigo.h"
#include "foundation/SqlQuote.h"
#include "platform/values/FormatBR.h"

namespace {

// Zero is a real moment when formatted (30/12/1899), as everywhere else in the system.
QDateTime ParaQDateTime(TDateTime valor)
{
    return valor.IsZero() ? QDateTime(QDate(1899, 12, 30), QTime(0, 0)) : valor.toQDateTime();
}

}  // namespace

QString TDateHelperEx::ToSQL(TDateTime data, const QString &formato)
{
    return QuotedSQL(FormatDateTime(formato, ParaQDateTime(data.DatePart())));
}

QString TDateHelperEx::ToStr(TDateTime data, const QString &formato)
{
    // A bare time such as 08:30 counts as no date here, while ToSQL writes 1899-12-30 for it.
    return data.DatePart().IsZero() ? QString() : FormatDateTime(formato, ParaQDateTime(data));
}

QString TDateTimeHelperEx::ToSQL(TDateTime dataHora, const QString &formato)
{
    return QuotedSQL(FormatDateTime(formato, ParaQDateTime(dataHora)));
}

QString TDateTimeHelperEx::ToStr(TDateTime dataHora, const QString &formato)
{
    return dataHora.IsZero() ? QString() : FormatDateTime(formato, ParaQDateTime(dataHora));
}

QString TCurrencyHelperEx::ToStr(Currency valor) { return valor.toString(QLatin1Char(',')); }

QString TCurrencyHelperEx::ToStrF(Currency valor, TFloatFormat formato, int digitos)
{
    // 2 gives ".00", so ffNumber uses "#,##0.00"; 0 or less drops the point as well.
    const QString decimais = digitos > 0 ? QLatin1Char('.') + QString(digitos, QLatin1Char('0')) : QString();
    switch (formato) {
    case TFloatFormat::ffGeneral: return ToStr(valor);
    case TFloatFormat::ffFixed: return FormatFloat(QLatin1Char('0') + decimais, valor);
    case TFloatFormat::ffNumber: return FormatFloat(QStringLiteral("#,##0") + decimais, valor);
    case TFloatFormat::ffCurrency: return FormatFloat(QStringLiteral("\"R$ \"#,##0") + decimais, valor);
    }
    return ToStr(valor);
}

// Works because ToStr writes no thousands separators: the only comma is the decimal one.
QString TCurrencyHelperEx::ToSQL(Currency valor) { return ToStr(valor).replace(QLatin1Char(','), QLatin1Char('.')); }

Variant TStringHelperEx::GetCodigo(const QString &texto)
{
    if (!texto.contains(QLatin1Char(']'))) return Variant(-1);
    return Variant(ExtrairCodigo(texto));
}
