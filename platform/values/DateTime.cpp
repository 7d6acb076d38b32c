/*
 * Converts between Qt dates and times and the day number. Invalid Qt values become zero, and zero
 * reads back as a null date. The size of the fraction is the time of day on both sides of the
 * epoch, so its sign is applied when joining and dropped when splitting.
 */
#include "platform/values/DateTime.h"

#include <cmath>

namespace {
const QDate kEpoch(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;
}

TDateTime TDateTime::fromDate(const QDate &date)
{
    return date.isValid() ? TDateTime(double(kEpoch.daysTo(date))) : TDateTime();
}

TDateTime TDateTime::fromTime(const QTime &time)
{
    return time.isValid() ? TDateTime(time.msecsSinceStartOfDay() / kMsPerDay) : TDateTime();
}

TDateTime TDateTime::fromQDateTime(const QDateTime &value)
{
    if (!value.isValid()) return TDateTime();
    const double days = double(kEpoch.daysTo(value.date()));
    const double frac = value.time().msecsSinceStartOfDay() / kMsPerDay;
    // Before the epoch the time moves the number away from zero: 28 December 1899, 18:00 is -2 -
    // 0.75 = -2.75.
    return TDateTime(days >= 0 ? days + frac : days - frac);
}

QDate TDateTime::toDate() const
{
    if (IsZero()) return QDate();
    // Truncation, not floor, undoes that: -2.75 gives day -2.
    return kEpoch.addDays(qint64(std::trunc(fValue)));
}

QTime TDateTime::toTime() const
{
    double frac = std::fabs(fValue - std::trunc(fValue));
    qint64 ms = qint64(std::llround(frac * kMsPerDay));
    // A time alone has no day to carry into, so a fraction that rounds up to 24 hours stops at the
    // last millisecond.
    if (ms >= qint64(kMsPerDay)) ms = qint64(kMsPerDay) - 1;
    return QTime::fromMSecsSinceStartOfDay(int(ms));
}

QDateTime TDateTime::toQDateTime() const
{
    if (IsZero()) return QDateTime();
    // Rounding to the millisecond can carry into the next day.
    const double frac = std::fabs(fValue - std::trunc(fValue));
    if (std::llround(frac * kMsPerDay) >= qint64(kMsPerDay))
        return QDateTime(toDate().addDays(fValue < 0 ? -1 : 1), QTime(0, 0));
    return QDateTime(toDate(), toTime());
}

TDateTime TDateTime::DatePart() const { return TDateTime(std::trunc(fValue)); }

TDateTime TDateTime::TimePart() const { return TDateTime(std::fabs(fValue - std::trunc(fValue))); }
