#include "platform/values/Currency.h"

#include "platform/values/Exception.h"

#include <cmath>
#include <limits>

namespace {

// n / d rounded half to even.
qint64 divideHalfEven(__int128 n, __int128 d)
{
    const bool negative = (n < 0) != (d < 0);
    if (n < 0) n = -n;
    if (d < 0) d = -d;
    __int128 q = n / d;
    const __int128 twice = 2 * (n % d);
    if (twice > d || (twice == d && q % 2 != 0)) ++q;
    return qint64(negative ? -q : q);
}

}  // namespace

Currency Currency::fromDouble(double value)
{
    const double scaled = value * Scale;
    // nearbyint follows the default rounding mode, to nearest with ties to even.
    return Currency(qint64(std::nearbyint(scaled)));
}

std::optional<Currency> Currency::parse(const QString &text, QChar decimalSeparator)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    int i = 0;
    bool negative = false;
    if (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')) {
        negative = t[0] == QLatin1Char('-');
        ++i;
    }
    __int128 digits = 0;
    int decimals = 0;
    bool seenSeparator = false, seenDigit = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == decimalSeparator && !seenSeparator) {
            seenSeparator = true;
            continue;
        }
        if (!c.isDigit() || c.unicode() > '9') return std::nullopt;
        seenDigit = true;
        digits = digits * 10 + (c.unicode() - '0');
        if (seenSeparator) ++decimals;
        if (digits > (__int128(1) << 100)) return std::nullopt;
    }
    if (!seenDigit) return std::nullopt;
    __int128 raw;
    if (decimals <= 4) {
        raw = digits;
        for (int k = decimals; k < 4; ++k) raw *= 10;
    } else {
        __int128 d = 1;
        for (int k = 4; k < decimals; ++k) d *= 10;
        raw = divideHalfEven(digits, d);
    }
    if (raw > std::numeric_limits<qint64>::max()) return std::nullopt;
    return Currency(negative ? -qint64(raw) : qint64(raw));
}

std::optional<Currency> Currency::parseAny(const QString &text)
{
    if (text.contains(QLatin1Char(','))) {
        QString t = text;
        t.remove(QLatin1Char('.'));
        return parse(t, QLatin1Char(','));
    }
    return parse(text, QLatin1Char('.'));
}

Currency Currency::fromSql(const char *text)
{
    if (!text || !*text) return Currency();
    const auto v = parse(QString::fromLatin1(text), QLatin1Char('.'));
    if (!v) throw EConvertError(QStringLiteral("'%1' não é um valor numérico válido").arg(QString::fromLatin1(text)));
    return *v;
}

QString Currency::toString(QChar decimalSeparator) const
{
    const bool negative = m_raw < 0;
    const quint64 a = negative ? quint64(0) - quint64(m_raw) : quint64(m_raw);
    QString s = QString::number(a / Scale);
    quint64 frac = a % Scale;
    if (frac) {
        QString f = QString::number(frac).rightJustified(4, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0'))) f.chop(1);
        s += decimalSeparator + f;
    }
    return negative ? QLatin1Char('-') + s : s;
}

Currency operator*(Currency a, Currency b)
{
    return Currency(divideHalfEven(__int128(a.m_raw) * b.m_raw, Currency::Scale));
}

Currency operator/(Currency a, Currency b)
{
    if (b.m_raw == 0) throw EZeroDivide(QStringLiteral("Divisão por zero"));
    return Currency(divideHalfEven(__int128(a.m_raw) * Currency::Scale, b.m_raw));
}

Currency MulDiv(Currency a, Currency b, Currency c)
{
    if (c.m_raw == 0) throw EZeroDivide(QStringLiteral("Divisão por zero"));
    return Currency(divideHalfEven(__int128(a.m_raw) * b.m_raw, c.m_raw));
}
