/*
 * Gives the time from one shared moment while that is valid, otherwise from the system clock.
 */
#include "platform/os/Clock.h"

namespace {
QDateTime &fixedMoment()
{
    // Starts out invalid, which Now() takes as nothing fixed.
    static QDateTime moment;
    return moment;
}
}

QDateTime Clock::Now()
{
    const QDateTime &f = fixedMoment();
    return f.isValid() ? f : QDateTime::currentDateTime();
}

QDate Clock::Today() { return Now().date(); }

TDateTime Clock::NowDT() { return TDateTime::fromQDateTime(Now()); }

void Clock::SetFixed(const QDateTime &moment) { fixedMoment() = moment; }

void Clock::Reset() { fixedMoment() = QDateTime(); }
