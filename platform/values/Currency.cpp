/*
 * Does the work of Currency on its raw count of ten-thousandths: reading text digit by digit,
 * writing it back, multiplying and dividing. Text reading ends in read; readAny chooses the
 * separator, and the parse forms keep the value and drop the out-of-range flag. Products and
 * quotients are formed in 128 bits and rounded once, by divideHalfEven.
 */
#include "platform/values/Currency.h"

#include "platform/values/Exception.h"

#include <cmath>
#include <limits>

namespace {

// n / d rounded half to even.
qint64 divideHalfEven(__int128 n, __int128 d)
{
    // The division runs on magnitudes and the sign returns at the end, so 2.5 and -2.5 round
    // alike.
    const bool negative = (n < 0) != (d < 0);
    if (n < 0) n = -n;
    if (d < 0) d = -d;
    __int128 q = n / d;
    // Twice the remainder against the divisor finds the half without fractions: 25000 / 10000 is a
    // tie on an even 2 and stays, 35000 / 10000 is a tie on 3 and becomes 4.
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

Currency::Reading Currency::read(const QString &text, QChar decimalSeparator)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (!t.isEmpty() && (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+'))) {
        negative = t[0] == QLatin1Char('-');
        ++i;
    }
    // The whole part counts its significant digits up to one more than the range has; of the
    // decimals only the first four, the fifth and whether any later one is not zero decide the
    // value, so a text of any length is read without overflow.
    constexpr int MaxWholeDigits = 15;
    quint64 whole = 0;
    int wholeDigits = 0;
    quint64 fraction = 0;
    int decimals = 0;  // counted up to five
    int fifth = 0;
    bool beyondFifth = false;
    bool seenSeparator = false, seenDigit = false;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (t[i] == decimalSeparator && !seenSeparator) {
            seenSeparator = true;
            continue;
        }
        if (c < u'0' || c > u'9') return {};
        const int d = c - u'0';
        seenDigit = true;
        if (!seenSeparator) {
            // Leading zeros are not significant, so they never use up the digit limit.
            if (wholeDigits == 0 && d == 0) continue;
            if (wholeDigits < MaxWholeDigits) whole = whole * 10 + quint64(d);
            // A sixteenth digit is counted but not accumulated; the count alone then marks the
            // text as out of range.
            if (wholeDigits <= MaxWholeDigits) ++wholeDigits;
        } else if (decimals < 4) {
            fraction = fraction * 10 + quint64(d);
            ++decimals;
        } else if (decimals == 4) {
            fifth = d;
            ++decimals;
        } else if (d != 0) {
            beyondFifth = true;
        }
    }
    if (!seenDigit) return {};
    // Judged only after the loop, so a long text with a stray letter is still no number rather
    // than a number past the range.
    if (wholeDigits > MaxWholeDigits) return {std::nullopt, true};
    // Missing decimals are filled in: "2,5" has fraction 5, which becomes 5000 and gives raw
    // 25000.
    for (int k = qMin(decimals, 4); k < 4; ++k) fraction *= 10;
    // Fifteen whole digits times Scale stay below 10^19, which quint64 holds. For the rounding
    // that follows, "0,00005" is a tie on 0 and stays 0, "0,00015" goes to 2 and "0,000051" to 1.
    quint64 raw = whole * Scale + fraction;
    // Half to even on the exact digits.
    if (fifth > 5 || (fifth == 5 && (beyondFifth || raw % 2 != 0))) ++raw;
    // The negative side reaches one further than the positive, as in two's complement.
    const quint64 limit = negative ? quint64(std::numeric_limits<qint64>::max()) + 1 : quint64(std::numeric_limits<qint64>::max());
    if (raw > limit) return {std::nullopt, true};
    // Negating as unsigned reaches the minimum value without signed overflow.
    return {Currency(negative ? qint64(quint64(0) - raw) : qint64(raw)), false};
}

Currency::Reading Currency::readAny(const QString &text)
{
    if (text.contains(QLatin1Char(','))) {
        QString t = text;
        t.remove(QLatin1Char('.'));
        return read(t, QLatin1Char(','));
    }
    return read(text, QLatin1Char('.'));
}

std::optional<Currency> Currency::parse(const QString &text, QChar decimalSeparator)
{
    return read(text, decimalSeparator).value;
}

std::optional<Currency> Currency::parseAny(const QString &text) { return readAny(text).value; }

QString Currency::outOfRangeMessage(const QString &text)
{
    return QStringLiteral("'%1' está fora da faixa dos valores (de %2 a %3)")
        .arg(text.trimmed(), min().toString(), max().toString());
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
    // The magnitude is taken unsigned because the minimum has no positive qint64 counterpart.
    const quint64 a = negative ? quint64(0) - quint64(m_raw) : quint64(m_raw);
    QString s = QString::number(a / Scale);
    quint64 frac = a % Scale;
    if (frac) {
        // The padding keeps inner zeros: raw 10500 leaves 500, which becomes "0500", then "05",
        // and the text is "1,05".
        QString f = QString::number(frac).rightJustified(4, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0'))) f.chop(1);
        s += decimalSeparator + f;
    }
    return negative ? QLatin1Char('-') + s : s;
}

Currency operator*(Currency a, Currency b)
{
    // Both factors carry Scale, so one is divided out: 1.5 x 2 is 15000 x 20000 / 10000 = 30000.
    return Currency(divideHalfEven(__int128(a.m_raw) * b.m_raw, Currency::Scale));
}

Currency operator/(Currency a, Currency b)
{
    if (b.m_raw == 0) throw EZeroDivide(QStringLiteral("Divisão por zero"));
    // Division would cancel Scale, so the dividend gets it once more: 1 / 3 is 10000 x 10000 /
    // 30000 = 3333.
    return Currency(divideHalfEven(__int128(a.m_raw) * Currency::Scale, b.m_raw));
}

Currency MulDiv(Currency a, Currency b, Currency c)
{
    if (c.m_raw == 0) throw EZeroDivide(QStringLiteral("Divisão por zero"));
    return Currency(divideHalfEven(__int128(a.m_raw) * b.m_raw, c.m_raw));
}
