#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <compare>

// The day-number date-time of the system: days since 30 December 1899 with the time of day as
// the fraction; 0 means no date. Dates before the epoch are negative, their fraction still
// counting forward from midnight (-1.25 is 29 December 1899, 06:00).
class TDateTime {
public:
    constexpr TDateTime() = default;
    constexpr explicit TDateTime(double days) : fValue(days) {}
    static TDateTime fromDate(const QDate &date);
    static TDateTime fromTime(const QTime &time);
    static TDateTime fromQDateTime(const QDateTime &value);

    constexpr double Value() const { return fValue; }
    constexpr bool IsZero() const { return fValue == 0.0; }

    // A null QDate for zero.
    QDate toDate() const;
    QTime toTime() const;
    // A null QDateTime for zero.
    QDateTime toQDateTime() const;
    // The whole-day part and the time-of-day part.
    TDateTime DatePart() const;
    TDateTime TimePart() const;

    friend constexpr auto operator<=>(const TDateTime &, const TDateTime &) = default;
    friend constexpr TDateTime operator+(TDateTime a, TDateTime b) { return TDateTime(a.fValue + b.fValue); }

private:
    double fValue = 0.0;
};
