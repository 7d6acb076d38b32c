/*
 * Writes numbers and dates as text from patterns, with a point between thousands and a comma
 * before decimals. Both number forms first become a Decimal, a sign plus strings of digits, so
 * rounding and padding act on decimal digits; format then splits the pattern, rounds and assembles
 * the result. The date functions all end in one scanner that reads the pattern as runs of the same
 * letter.
 */
#include "platform/values/FormatBR.h"


namespace {

struct Decimal {
    bool negative = false;
    QString whole;     // digits, no leading zeros ("" for zero)
    QString fraction;  // digits
};

Decimal fromCurrency(Currency v)
{
    Decimal d;
    d.negative = v.raw() < 0;
    const quint64 a = d.negative ? quint64(0) - quint64(v.raw()) : quint64(v.raw());
    d.whole = a / Currency::Scale ? QString::number(a / Currency::Scale) : QString();
    // The padding keeps the place of each digit: raw 10500 gives whole "1" and fraction "0500".
    d.fraction = QString::number(a % Currency::Scale).rightJustified(4, QLatin1Char('0'));
    return d;
}

Decimal fromDouble(double v)
{
    Decimal d;
    d.negative = v < 0;
    // 15 significant digits remove the representation error of the double.
    QString s = QString::number(v < 0 ? -v : v, 'e', 14);
    // The text is one digit, a point, fourteen digits and an exponent: 1234.5 is
    // "1.23450000000000e+03", so point is 4, whole "1234" and the rest the fraction.
    const int e = s.indexOf(QLatin1Char('e'));
    const int exponent = s.mid(e + 1).toInt();
    QString digits = s.left(e).remove(QLatin1Char('.'));
    int point = 1 + exponent;  // digits before the decimal point
    if (point <= 0) {
        // Below one, zeros go in front: 0.05 has exponent -2 and point -1, so one zero is added
        // and the fraction starts "05".
        digits = QString(-point, QLatin1Char('0')) + digits;
        point = 0;
    } else if (point > digits.size()) {
        // Large values need zeros behind: 1e20 has point 21 but 15 digits, so six are added.
        digits += QString(point - digits.size(), QLatin1Char('0'));
    }
    d.whole = digits.left(point);
    while (d.whole.startsWith(QLatin1Char('0'))) d.whole.remove(0, 1);
    d.fraction = digits.mid(point);
    return d;
}

// Rounds half away from zero to `places` decimals.
void roundTo(Decimal &d, int places)
{
    if (d.fraction.size() <= places) {
        d.fraction = d.fraction.leftJustified(places, QLatin1Char('0'));
        return;
    }
    // The first dropped digit alone decides, whatever follows it. A double 1.005 at two places has
    // "005..." here and becomes 1.01, although its binary value lies slightly below the half.
    const bool up = d.fraction[places].unicode() >= '5';
    QString digits = d.whole + d.fraction.left(places);
    if (up) {
        // The carry runs over whole and fraction as one string: 9.995 at two places is "999",
        // turns to "000" and gains a 1 in front.
        int i = digits.size() - 1;
        while (i >= 0 && digits[i] == QLatin1Char('9')) digits[i--] = QLatin1Char('0');
        if (i >= 0) digits[i] = QChar(digits[i].unicode() + 1);
        else digits.prepend(QLatin1Char('1'));
    }
    // Counted from the right, so a digit gained by the carry falls into the whole part: "1000"
    // splits into "10" and "00".
    const int wholeSize = digits.size() - places;
    d.whole = digits.left(wholeSize);
    while (d.whole.startsWith(QLatin1Char('0'))) d.whole.remove(0, 1);
    d.fraction = digits.mid(wholeSize);
}

bool isZero(const Decimal &d)
{
    for (QChar c : d.whole + d.fraction)
        if (c != QLatin1Char('0')) return false;
    return true;
}

QString format(const QString &fullPattern, Decimal d)
{
    // Only the first section is used, for negative and zero values as well.
    const QString pattern = fullPattern.section(QLatin1Char(';'), 0, 0);
    // Split the pattern into prefix literal, number picture and suffix literal.
    QString prefix, suffix, picture;
    bool inQuote = false;
    QChar quote;
    bool seenPicture = false, pictureDone = false;
    for (QChar c : pattern) {
        if (inQuote) {
            if (c == quote) inQuote = false;
            else (seenPicture ? suffix : prefix) += c;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            inQuote = true;
            quote = c;
            // A quoted literal after the picture closes it, like any other character that is not
            // part of a picture.
            if (seenPicture) pictureDone = true;
            continue;
        }
        const bool pic = c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.') || c == QLatin1Char(',');
        // Once the picture is closed, its characters are plain text: "0.00 (0)" has picture "0.00"
        // and suffix " (0)".
        if (pic && !pictureDone) {
            seenPicture = true;
            picture += c;
        } else {
            if (seenPicture) pictureDone = true;
            (seenPicture ? suffix : prefix) += c;
        }
    }
    const int point = picture.indexOf(QLatin1Char('.'));
    const QString wholePic = point < 0 ? picture : picture.left(point);
    const QString fracPic = point < 0 ? QString() : picture.mid(point + 1);
    // A comma anywhere in the whole part turns on grouping by three; its position does not matter.
    const bool thousands = wholePic.contains(QLatin1Char(','));
    const int minWhole = wholePic.count(QLatin1Char('0'));
    const int places = fracPic.count(QLatin1Char('0')) + fracPic.count(QLatin1Char('#'));
    // Places up to the last 0 are obligatory, later # ones optional: ".0#" gives places 2 and
    // minPlaces 1. With no 0, lastIndexOf gives -1 and the minimum is 0.
    const int minPlaces = fracPic.lastIndexOf(QLatin1Char('0')) + 1;

    // Rounding comes before padding and grouping, since a carry can lengthen the whole part.
    roundTo(d, places);
    QString whole = d.whole.rightJustified(minWhole, QLatin1Char('0'));
    if (thousands) {
        // Going from right to left keeps the remaining positions valid: "1234567" becomes
        // "1234.567", then "1.234.567".
        for (int i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, QLatin1Char('.'));
    }
    QString fraction = d.fraction;
    while (fraction.size() > minPlaces && fraction.endsWith(QLatin1Char('0'))) fraction.chop(1);
    QString number = whole;
    if (!fraction.isEmpty()) number += QLatin1Char(',') + fraction;
    // A pattern of only # leaves nothing for zero, so a single 0 is shown.
    if (number.isEmpty()) number = QStringLiteral("0");
    // Checked on the rounded digits, so -0.004 with "0.00" prints "0,00" without a minus.
    const bool negative = d.negative && !isZero(d);
    // The sign stands before the prefix, as in "-R$ 5,00".
    return (negative ? QStringLiteral("-") : QString()) + prefix + number + suffix;
}

}  // namespace

QString FormatFloat(const QString &pattern, Currency value) { return format(pattern, fromCurrency(value)); }

QString FormatFloat(const QString &pattern, double value) { return format(pattern, fromDouble(value)); }

QString FormatDateTime(const QString &pattern, const QDateTime &value)
{
    const QDate date = value.date();
    const QTime time = value.time();
    QString out;
    bool lastWasHour = false;
    for (int i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const int end = pattern.indexOf(c, i + 1);
            // A quote that is never closed takes the rest of the pattern as literal text.
            out += pattern.mid(i + 1, (end < 0 ? pattern.size() : end) - i - 1);
            i = end < 0 ? pattern.size() : end + 1;
            continue;
        }
        const QChar lower = c.toLower();
        int run = 1;
        while (i + run < pattern.size() && pattern[i + run].toLower() == lower) ++run;
        auto num = [](int v, int width) { return QString::number(v).rightJustified(width, QLatin1Char('0')); };
        bool isHour = false;
        switch (lower.unicode()) {
        case 'd': out += num(date.day(), run >= 2 ? 2 : 1); break;
        // m is the minute when the last letter code was an hour, otherwise the month: "hh:mm"
        // gives minutes, "dd/mm" the month.
        case 'm':
            if (lastWasHour) out += num(time.minute(), run >= 2 ? 2 : 1);
            else out += num(date.month(), run >= 2 ? 2 : 1);
            break;
        // One or two letters give the last two digits of the year, three or more give four.
        case 'y': out += run >= 3 ? num(date.year(), 4) : num(date.year() % 100, 2); break;
        case 'h': out += num(time.hour(), run >= 2 ? 2 : 1); isHour = true; break;
        case 'n': out += num(time.minute(), run >= 2 ? 2 : 1); break;
        case 's': out += num(time.second(), run >= 2 ? 2 : 1); break;
        case 'z': out += num(time.msec(), run >= 3 ? 3 : 1); break;
        default: out += QString(run, c); break;
        }
        // Separators and quoted text leave the flag alone, so the colon in "hh:mm" does not turn
        // the minutes into a month.
        if (lower.isLetter()) lastWasHour = isHour;
        i += run;
    }
    return out;
}

QString FormatDateTime(const QString &pattern, const QDate &value)
{
    return FormatDateTime(pattern, QDateTime(value, QTime(0, 0)));
}

QString DataBR(const QDate &value) { return FormatDateTime(QStringLiteral("dd/mm/yyyy"), value); }

QString DataHoraBR(const QDateTime &value) { return FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), value); }
