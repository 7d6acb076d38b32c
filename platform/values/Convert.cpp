/*
 * Turns text into integers, doubles and currency. Two private readers give an empty optional for a
 * text they refuse; the throwing functions turn that into EConvertError and the Def forms into the
 * default. Currency texts go to the reader of Currency itself, which can also tell a number past
 * the range from no number.
 */
#include "platform/values/Convert.h"

#include "platform/values/Exception.h"

#include <limits>
#include <optional>

namespace {

std::optional<qint64> toInt64(const QString &text, qint64 min, qint64 max)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok, 10);
    // One 64-bit reading serves both widths: "3000000000" parses, then fails the bounds of int.
    // Past 64 bits toLongLong itself clears ok.
    if (!ok || v < min || v > max) return std::nullopt;
    return v;
}

std::optional<double> toDouble(const QString &text)
{
    QString t = text.trimmed();
    // A comma makes the points thousands separators: "1.234,5" becomes "1234.5", while "1.234"
    // stays a little over one.
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok) return std::nullopt;
    return v;
}

[[noreturn]] void notInteger(const QString &text)
{
    throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(text));
}

[[noreturn]] void notNumber(const QString &text)
{
    throw EConvertError(QStringLiteral("'%1' não é um valor numérico válido").arg(text));
}

}  // namespace

int StrToInt(const QString &text)
{
    const auto v = toInt64(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (!v) notInteger(text);
    return int(*v);
}

int StrToIntDef(const QString &text, int def)
{
    return int(toInt64(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()).value_or(def));
}

qint64 StrToInt64(const QString &text)
{
    const auto v = toInt64(text, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
    if (!v) notInteger(text);
    return *v;
}

qint64 StrToInt64Def(const QString &text, qint64 def)
{
    return toInt64(text, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()).value_or(def);
}

Currency StrToCurr(const QString &text)
{
    const Currency::Reading r = Currency::readAny(text);
    // Tested first, because the value is empty in this case too.
    if (r.outOfRange) throw EConvertError(Currency::outOfRangeMessage(text));
    if (!r.value) notNumber(text);
    return *r.value;
}

Currency StrToCurrDef(const QString &text, Currency def)
{
    return Currency::parseAny(text).value_or(def);
}

double StrToFloat(const QString &text)
{
    const auto v = toDouble(text);
    if (!v) notNumber(text);
    return *v;
}

double StrToFloatDef(const QString &text, double def)
{
    return toDouble(text).value_or(def);
}
