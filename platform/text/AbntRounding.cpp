#include "platform/text/AbntRounding.h"

#include "platform/values/Exception.h"

#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdlib>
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

void checkArguments(double value, int digits)
{
    if (!std::isfinite(value)) throw Exception(QStringLiteral("Operação de ponto flutuante inválida"));
    if (digits < -37 || digits > 37)
        throw Exception(QStringLiteral("Número de casas decimais fora do intervalo de -37 a 37: %1").arg(digits));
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

// abs(value) x 10^places, rounded half away from zero to nine places, as the digits of the whole
// part followed by exactly nine digits of the fraction.
std::string scaledDigits(double value, int places)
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
    const std::size_t wholeLength = point <= 0 ? 1 : std::size_t(point);

    const std::size_t keep = wholeLength + preRoundPlaces;
    if (digits.size() > keep) {
        const bool up = digits[keep] >= '5';
        digits.resize(keep);
        if (up) increment(digits);
    } else {
        digits.append(keep - digits.size(), '0');
    }
    return digits;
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

}  // namespace

double RoundABNT(double value, int digits)
{
    checkArguments(value, digits);
    const int places = std::abs(digits);
    const std::string s = scaledDigits(value, places);
    std::string kept = s.substr(0, s.size() - preRoundPlaces);
    const std::string dropped = s.substr(s.size() - preRoundPlaces);
    const int next = std::stoi(dropped.substr(0, 2));  // the two digits after the kept ones
    bool up = next > 50;
    if (next == 50) {
        const bool odd = (kept.back() - '0') % 2 != 0;
        up = odd || std::stol(dropped.substr(1)) > tailTolerance;
    }
    if (up) increment(kept);
    return toDouble(kept, places, value < 0);
}

double TruncateDecimals(double value, int digits)
{
    checkArguments(value, digits);
    if (value == std::trunc(value)) return value;
    const int places = std::abs(digits);
    const std::string s = scaledDigits(value, places);
    return toDouble(s.substr(0, s.size() - preRoundPlaces), places, value < 0);
}
