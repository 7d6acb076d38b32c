#pragma once

#include "platform/values/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// pt-BR formatting, independent of the machine's locale: decimal comma, thousands point.

// Number patterns as the system writes them ("#,##0.00", "000000000.00", "0.###"): "0" a digit
// always shown, "#" a digit shown when significant, "." the decimal separator, "," anywhere in the
// whole part asks for thousands separators, quoted text and other characters are literals.
// Rounds half away from zero on the decimal value (a double is first taken to 15 significant
// digits, so 2.675 formats as 2,68 with two places).
QString FormatFloat(const QString &pattern, Currency value);
QString FormatFloat(const QString &pattern, double value);

// Date and time patterns as the system writes them: d dd, m mm (month; minutes right after an
// hour), yy yyyy, h hh, n nn (minutes), s ss, z zzz, quoted text literal, anything else as is.
QString FormatDateTime(const QString &pattern, const QDateTime &value);
QString FormatDateTime(const QString &pattern, const QDate &value);

// "dd/MM/yyyy" and "dd/MM/yyyy hh:mm:ss".
QString DataBR(const QDate &value);
QString DataHoraBR(const QDateTime &value);
