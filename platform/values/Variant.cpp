/*
 * Turns the one value a Variant holds into text, a whole number, currency, a floating number, a
 * Boolean or a date-time. Each conversion visits fValue with one lambda per kind, so a kind added
 * to the list without its lambda fails to compile. Text goes through the Convert functions or
 * parseDateTime and may throw, while null gives the empty value of the target. Dates convert to
 * numbers, and numbers to dates, by their day number.
 */
#include "platform/values/Variant.h"

#include "platform/values/Convert.h"
#include "platform/values/Exception.h"
#include "platform/values/FormatBR.h"

#include <cmath>

namespace {

// Joins the lambdas into one callable. The using line brings every operator() into one overload
// set, where the exact type wins: a bool reaches the bool lambda, not the qint64 one.
template <class... F> struct Overload : F... { using F::operator()...; };
template <class... F> Overload(F...) -> Overload<F...>;

// Fifteen significant digits hide the binary tail: 0.1 + 0.2 gives "0,3". From 1e15 up the 'g'
// form turns to an exponent, "1e+15".
QString doubleText(double v)
{
    QString s = QString::number(v, 'g', 15);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

// Tries date with time, then date alone, then time alone; a format must match the whole trimmed
// text. Slashed dates are day first, so "02/03/2024" is 2 March. The error quotes the text as
// given, untrimmed.
TDateTime parseDateTime(const QString &text)
{
    const QString t = text.trimmed();
    for (const char *f : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss"}) {
        const QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(f));
        if (dt.isValid()) return TDateTime::fromQDateTime(dt);
    }
    for (const char *f : {"dd/MM/yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid()) return TDateTime::fromDate(d);
    }
    const QTime tm = QTime::fromString(t, QStringLiteral("HH:mm:ss"));
    if (tm.isValid()) return TDateTime::fromTime(tm);
    throw EConvertError(QStringLiteral("'%1' não é uma data válida").arg(text));
}

}  // namespace

QString Variant::toString() const
{
    return std::visit(Overload{
        [](std::monostate) { return QString(); },
        [](const QString &v) { return v; },
        [](qint64 v) { return QString::number(v); },
        [](::Currency v) { return v.toString(QLatin1Char(',')); },
        [](double v) { return doubleText(v); },
        [](bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); },
        [](TDateTime v) {
            // Midnight prints as the date alone. A zero value also passes this first test, so it
            // goes to DataBR and never prints as a time.
            if (v.TimePart().IsZero()) return DataBR(v.toDate());
            if (v.DatePart().IsZero()) return FormatDateTime(QStringLiteral("hh:nn:ss"), QDateTime(QDate(1899, 12, 30), v.toTime()));
            return DataHoraBR(v.toQDateTime());
        },
    }, fValue);
}

// Doubles and dates go through nearbyint, which sends ties to even in the default rounding mode:
// 2.5 gives 2.
qint64 Variant::toInt64() const
{
    return std::visit(Overload{
        [](std::monostate) -> qint64 { return 0; },
        [](const QString &v) -> qint64 { return StrToInt64(v); },
        [](qint64 v) -> qint64 { return v; },
        [](::Currency v) -> qint64 {
            // Half to even on the exact value.
            qint64 q = v.raw() / ::Currency::Scale;
            // The remainder keeps the sign of the value. For -3.5, raw -35000, q is -3 and r is
            // -5000; twice equals Scale and q is odd, so q becomes -4. For -2.5 q is -2, even, and
            // stays.
            const qint64 r = v.raw() % ::Currency::Scale;
            const qint64 twice = 2 * (r < 0 ? -r : r);
            if (twice > ::Currency::Scale || (twice == ::Currency::Scale && q % 2 != 0)) q += r < 0 ? -1 : 1;
            return q;
        },
        [](double v) -> qint64 { return qint64(std::nearbyint(v)); },
        [](bool v) -> qint64 { return v ? 1 : 0; },
        [](TDateTime v) -> qint64 { return qint64(std::nearbyint(v.Value())); },
    }, fValue);
}

::Currency Variant::toCurrency() const
{
    // A date becomes its day number with four decimals, so its time of day is kept in steps of
    // 0.0001 day, 8.64 seconds.
    return std::visit(Overload{
        [](std::monostate) { return ::Currency(); },
        [](const QString &v) { return StrToCurr(v); },
        [](qint64 v) { return ::Currency::fromInt(v); },
        [](::Currency v) { return v; },
        [](double v) { return ::Currency::fromDouble(v); },
        [](bool v) { return ::Currency::fromInt(v ? 1 : 0); },
        [](TDateTime v) { return ::Currency::fromDouble(v.Value()); },
    }, fValue);
}

double Variant::toDouble() const
{
    return std::visit(Overload{
        [](std::monostate) { return 0.0; },
        [](const QString &v) { return StrToFloat(v); },
        [](qint64 v) { return double(v); },
        [](::Currency v) { return v.toDouble(); },
        [](double v) { return v; },
        [](bool v) { return v ? 1.0 : 0.0; },
        [](TDateTime v) { return v.Value(); },
    }, fValue);
}

bool Variant::toBool() const
{
    return std::visit(Overload{
        [](std::monostate) { return false; },
        [](const QString &v) {
            // "S" and "True" in any case, and any number but zero, as the system's variants
            // compare a number with a Boolean: other programs sharing the rows write True as
            // "-1" as often as "1". Any other text is false.
            const QString t = v.trimmed();
            if (t.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0 || t.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
                return true;
            bool numero = false;
            const double n = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&numero);
            return numero && n != 0.0;
        },
        [](qint64 v) { return v != 0; },
        [](::Currency v) { return !v.isZero(); },
        [](double v) { return v != 0.0; },
        [](bool v) { return v; },
        [](TDateTime v) { return !v.IsZero(); },
    }, fValue);
}

TDateTime Variant::toDateTime() const
{
    // Blank text gives the zero date instead of an error. The Boolean lambda does nothing but
    // throw, so it must name its return type for visit to see the same type from all of them.
    return std::visit(Overload{
        [](std::monostate) { return TDateTime(); },
        [](const QString &v) { return v.trimmed().isEmpty() ? TDateTime() : parseDateTime(v); },
        [](qint64 v) { return TDateTime(double(v)); },
        [](::Currency v) { return TDateTime(v.toDouble()); },
        [](double v) { return TDateTime(v); },
        [](bool) -> TDateTime { throw EConvertError(QStringLiteral("Um valor lógico não é uma data")); },
        [](TDateTime v) { return v; },
    }, fValue);
}
