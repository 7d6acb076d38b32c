#include "platform/text/AbntRounding.h"

#include "platform/values/Exception.h"

#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

constexpr int preRoundPlaces = 9;
// What follows a dropped 5 must exceed 0.00001 of the 5's place to round an even digit up: of
// the nine places kept, eight follow the 5, so 0.00001 is 1000 in them.
constexpr long tailTolerance = 1000;

// The text to double conversion follows the floating rounding mode; round-to-nearest is needed
// and whatever mode the caller had is put back on every exit.
class NearestRoundingMode {
public:
    NearestRoundingMode() : fPrevious(std::fegetround()) { std::fesetround(FE_TONEAREST); }
    ~NearestRoundingMode() { std::fesetround(fPrevious); }
    NearestRoundingMode(const NearestRoundingMode &) = delete;
    NearestRoundingMode &operator=(const NearestRoundingMode &) = delete;

private:
    int fPrevious;
};

void checkDigits(int digits)
{
    if (digits < -37 || digits > 37)
        throw Exception(QStringLiteral("Número de casas decimais fora do intervalo de -37 a 37: %1").arg(digits));
}

void checkArguments(double value, int digits)
{
    if (!std::isfinite(value)) throw Exception(QStringLiteral("Operação de ponto flutuante inválida"));
    checkDigits(digits);
}

// Adds one to a string of decimal digits.
void increment(std::string &digits)
{
    for (auto i = digits.rbegin(); i != digits.rend(); ++i) {
        if (*i != '9') {
            ++*i;
            return;
        }
        *i = '0';
    }
    digits.insert(digits.begin(), '1');
}

// A magnitude scaled to the kept places: the kept digits (the whole part once scaled), then
// exactly nine digits that follow, rounded half away from zero at the ninth.
struct Scaled {
    std::string kept;
    std::string dropped;
};

// `digits` holds the whole part and at least ten further digits, truncated: the tenth decides
// the pre-rounding (an exact tie there rounds away from zero, which is up as well).
Scaled preRounded(std::string digits, std::size_t wholeLength)
{
    const std::size_t keep = wholeLength + preRoundPlaces;
    if (digits.size() > keep) {
        const bool up = digits[keep] >= '5';
        digits.resize(keep);
        if (up) increment(digits);
    } else {
        digits.append(keep - digits.size(), '0');
    }
    return {digits.substr(0, digits.size() - preRoundPlaces), digits.substr(digits.size() - preRoundPlaces)};
}

// abs(value) x 10^places, from the double's shortest round-trip text.
Scaled scaledDouble(double value, int places)
{
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    const std::string text(buffer, written.ptr);  // "d.ddde+XX"
    const auto e = text.find('e');
    std::string digits = text.substr(0, 1) + (e > 2 ? text.substr(2, e - 2) : std::string());
    // Number of digits before the decimal point once scaled.
    const long point = std::strtol(text.c_str() + e + 1, nullptr, 10) + 1 + places;

    if (point <= 0) digits.insert(0, std::size_t(1 - point), '0');
    else if (std::size_t(point) > digits.size()) digits.append(std::size_t(point) - digits.size(), '0');
    return preRounded(digits, point <= 0 ? 1 : std::size_t(point));
}

using Wide = unsigned __int128;

std::string decimalText(Wide n)
{
    std::string s;
    do {
        s.insert(s.begin(), char('0' + int(n % 10)));
        n /= 10;
    } while (n != 0);
    return s;
}

// n / d x 10^places by long division (d > 0): no step needs more than d x 10.
Scaled scaledRatio(Wide n, Wide d, int places)
{
    std::string digits = decimalText(n / d);
    Wide rest = n % d;
    for (int i = 0; i < places + preRoundPlaces + 1; ++i) {
        rest *= 10;
        digits.push_back(char('0' + int(rest / d)));
        rest %= d;
    }
    return preRounded(digits, digits.size() - std::size_t(preRoundPlaces + 1));
}

bool abntRoundsUp(const Scaled &s)
{
    const int next = std::stoi(s.dropped.substr(0, 2));  // the two digits after the kept ones
    if (next != 50) return next > 50;
    const bool odd = (s.kept.back() - '0') % 2 != 0;
    return odd || std::stol(s.dropped.substr(1)) > tailTolerance;
}

std::string keptDigits(const Scaled &s, DecimalRule rule)
{
    std::string kept = s.kept;
    if (rule == DecimalRule::Abnt && abntRoundsUp(s)) increment(kept);
    return kept;
}

// Whole-number digits divided by 10^places, with the sign, as the nearest double.
double toDouble(std::string whole, int places, bool negative)
{
    if (whole.find_first_not_of('0') == std::string::npos) return 0.0;  // never a negative zero
    if (places > 0) {
        if (whole.size() <= std::size_t(places)) whole.insert(0, std::size_t(places) + 1 - whole.size(), '0');
        whole.insert(whole.size() - std::size_t(places), 1, '.');
    }
    const NearestRoundingMode nearest;
    double result = 0;
    std::from_chars(whole.data(), whole.data() + whole.size(), result);
    return negative ? -result : result;
}

double roundDouble(double value, int digits, DecimalRule rule)
{
    checkArguments(value, digits);
    const int places = std::abs(digits);
    return toDouble(keptDigits(scaledDouble(value, places), rule), places, value < 0);
}

Wide magnitude(qint64 raw) { return raw < 0 ? Wide(0) - Wide(__int128(raw)) : Wide(raw); }

}  // namespace

double RoundABNT(double value, int digits) { return roundDouble(value, digits, DecimalRule::Abnt); }

double TruncateDecimals(double value, int digits)
{
    checkArguments(value, digits);
    if (value == std::trunc(value)) return value;
    return roundDouble(value, digits, DecimalRule::Truncate);
}

Currency RoundRatio(Currency a, Currency b, Currency c, int digits, DecimalRule rule)
{
    checkDigits(digits);
    if (c.isZero()) throw EZeroDivide(QStringLiteral("Divisão por zero"));
    const int places = std::min(std::abs(digits), 4);
    // a x b / c in ten-thousandths is (A x B) / (C x 10^4) over the raw counts.
    const Wide numerator = magnitude(a.raw()) * magnitude(b.raw());
    const Wide denominator = magnitude(c.raw()) * Wide(Currency::Scale);
    const std::string kept = keptDigits(scaledRatio(numerator, denominator, places), rule);
    // Back to ten-thousandths, refusing what a currency value cannot hold.
    const Wide limit = Wide(std::numeric_limits<qint64>::max());
    Wide units = 0;
    for (char ch : kept) {
        units = units * 10 + Wide(ch - '0');
        if (units > limit) throw Exception(QStringLiteral("Valor fora do limite da moeda"));
    }
    for (int i = places; i < 4; ++i) units *= 10;
    if (units > limit) throw Exception(QStringLiteral("Valor fora do limite da moeda"));
    const bool negative = ((a.raw() < 0) != (b.raw() < 0)) != (c.raw() < 0);
    return Currency::fromRaw(negative ? -qint64(units) : qint64(units));
}
