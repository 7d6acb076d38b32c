// The money and quantity readers against an exact reference done on the digits as text: every
// text either is refused (no number, or past the range, each as such) or reads as its exact value
// rounded once, half to even, to four places.
#include "platform/values/Convert.h"
#include "platform/values/Currency.h"
#include "platform/values/Exception.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Exact {
    bool number = false;
    bool inRange = false;
    qint64 raw = 0;
};

[[noreturn]] void Fail(const char *what, const QString &text)
{
    std::fprintf(stderr, "%s: \"%s\"\n", what, text.toUtf8().constData());
    std::abort();
}

// Adds one to a string of decimal digits.
void Increment(std::string &digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// Whether the digits, without leading zeros, are at most the limit's.
bool AtMost(const std::string &digits, const std::string &limit)
{
    return digits.size() != limit.size() ? digits.size() < limit.size() : digits <= limit;
}

Exact Reference(const QString &text, QChar separator)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && text[begin].isSpace()) ++begin;
    while (end > begin && text[end - 1].isSpace()) --end;
    bool negative = false;
    if (begin < end && (text[begin] == QLatin1Char('-') || text[begin] == QLatin1Char('+'))) {
        negative = text[begin] == QLatin1Char('-');
        ++begin;
    }
    std::string whole, fraction;
    bool separatorSeen = false;
    for (qsizetype i = begin; i < end; ++i) {
        const QChar c = text[i];
        if (c == separator && !separatorSeen) {
            separatorSeen = true;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            (separatorSeen ? fraction : whole).push_back(char(c.unicode()));
        } else {
            return {};
        }
    }
    if (whole.empty() && fraction.empty()) return {};
    Exact e;
    e.number = true;
    // Ten-thousandths as digits, then the rest of the decimals decides the one rounding.
    std::string n = whole + (fraction + "0000").substr(0, 4);
    const std::string rest = fraction.size() > 4 ? fraction.substr(4) : std::string();
    n.erase(0, std::min(n.find_first_not_of('0'), n.size()));
    if (n.empty()) n = "0";
    if (!rest.empty()) {
        const bool aboveHalf = rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string::npos);
        const bool half = rest[0] == '5' && !aboveHalf;
        if (aboveHalf || (half && (n.back() - '0') % 2 != 0)) Increment(n);
    }
    e.inRange = AtMost(n, negative ? "9223372036854775808" : "9223372036854775807");
    if (!e.inRange) return e;
    unsigned long long magnitude = 0;
    std::from_chars(n.data(), n.data() + n.size(), magnitude);
    e.raw = negative ? qint64(0ull - magnitude) : qint64(magnitude);
    return e;
}

void Check(const Currency::Reading &r, const Exact &e, const QString &text)
{
    if (r.value.has_value() != (e.number && e.inRange)) Fail("accepted or refused against the reference", text);
    if (r.outOfRange != (e.number && !e.inRange)) Fail("out of range against the reference", text);
    if (!r.value) return;
    if (r.value->raw() != e.raw) Fail("value differs from the exact one", text);
    const auto back = Currency::parse(r.value->toString(), QLatin1Char(','));
    if (!back || *back != *r.value) Fail("its own text reads back as another value", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    Check(Currency::read(text, QLatin1Char(',')), Reference(text, QLatin1Char(',')), text);
    Check(Currency::read(text, QLatin1Char('.')), Reference(text, QLatin1Char('.')), text);

    // Typed quantities and values take either separator; a comma makes points thousands marks.
    QString any = text;
    const bool comma = any.contains(QLatin1Char(','));
    if (comma) any.remove(QLatin1Char('.'));
    const Exact exactAny = Reference(any, comma ? QLatin1Char(',') : QLatin1Char('.'));
    Check(Currency::readAny(text), exactAny, text);
    try {
        const Currency v = StrToCurr(text);
        if (!exactAny.number || !exactAny.inRange || v.raw() != exactAny.raw) Fail("StrToCurr took a text it must refuse", text);
    } catch (const EConvertError &) {
        if (exactAny.number && exactAny.inRange) Fail("StrToCurr refused a value", text);
    }
    return 0;
}
