#pragma once

#include <QtGlobal>
#include <QString>
#include <compare>
#include <limits>
#include <optional>

// Money, percentages and quantities: a 64-bit count of ten-thousandths with exact arithmetic.
// Products and quotients come back to four places rounding half to even, as the system's
// currency type does; every other rounding is a named call of TCalculo.
class Currency {
public:
    constexpr Currency() = default;
    static constexpr Currency fromRaw(qint64 tenThousandths) { return Currency(tenThousandths); }
    static constexpr Currency fromInt(qint64 units) { return Currency(units * Scale); }
    // Nearest ten-thousandth, ties to even: what assigning a floating result to a currency does.
    static Currency fromDouble(double value);
    Currency(double) = delete;  // 0.1 has no exact double: parse the text or call fromDouble

    // What reading a text gave (below).
    struct Reading;
    // Text with the given decimal separator, an optional sign and no thousands separators;
    // more than four decimals round half to even, once, from the exact digits. Blanks around the
    // number are allowed. A value past the range (after that rounding) is refused, never wrapped.
    static Reading read(const QString &text, QChar decimalSeparator);
    static std::optional<Currency> parse(const QString &text, QChar decimalSeparator);
    // Either separator: a comma when the text has one (points are then thousands separators),
    // otherwise a point.
    static Reading readAny(const QString &text);
    static std::optional<Currency> parseAny(const QString &text);
    // The message for a text past the range, naming the range.
    static QString outOfRangeMessage(const QString &text);
    // The longest text of a value: sign, fifteen whole digits, the separator and four decimals.
    static constexpr int MaxTextLength = 21;
    static constexpr Currency min() { return Currency(std::numeric_limits<qint64>::min()); }
    static constexpr Currency max() { return Currency(std::numeric_limits<qint64>::max()); }
    // A DECIMAL column as the client library hands it ("123.4500"); empty or NULL gives zero.
    static Currency fromSql(const char *text);

    static constexpr qint64 Scale = 10000;
    // The places a value keeps.
    static constexpr int Decimals = 4;

    constexpr qint64 raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / Scale; }
    // Whole part toward zero.
    constexpr qint64 truncated() const { return m_raw / Scale; }
    constexpr bool isZero() const { return m_raw == 0; }

    // Shortest text: no trailing zeros, no separator for whole values ("2,5", "10", "-0,0001").
    QString toString(QChar decimalSeparator = QLatin1Char(',')) const;
    // The SQL literal: shortest text with a point.
    QString toSql() const { return toString(QLatin1Char('.')); }

    friend constexpr auto operator<=>(const Currency &, const Currency &) = default;

    constexpr Currency operator-() const { return Currency(-m_raw); }
    constexpr Currency &operator+=(Currency o) { m_raw += o.m_raw; return *this; }
    constexpr Currency &operator-=(Currency o) { m_raw -= o.m_raw; return *this; }
    Currency &operator*=(Currency o) { return *this = *this * o; }
    Currency &operator/=(Currency o) { return *this = *this / o; }
    friend constexpr Currency operator+(Currency a, Currency b) { return Currency(a.m_raw + b.m_raw); }
    friend constexpr Currency operator-(Currency a, Currency b) { return Currency(a.m_raw - b.m_raw); }
    friend Currency operator*(Currency a, Currency b);
    // Throws EZeroDivide for a zero divisor.
    friend Currency operator/(Currency a, Currency b);
    // a x b / c with one rounding at the end (half to even), for percentages of amounts where
    // rounding the product first would lose places. Throws EZeroDivide for a zero c.
    friend Currency MulDiv(Currency a, Currency b, Currency c);
    friend constexpr Currency operator*(Currency a, qint64 n) { return Currency(a.m_raw * n); }
    friend constexpr Currency operator*(qint64 n, Currency a) { return Currency(a.m_raw * n); }

private:
    constexpr explicit Currency(qint64 raw) : m_raw(raw) {}
    qint64 m_raw = 0;
};

// The value, or none and whether the text was a number past the range (rather than no number).
struct Currency::Reading {
    std::optional<Currency> value;
    bool outOfRange = false;
};
