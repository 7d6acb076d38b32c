/*
 * Checks that TDateTime counts days from 30 December 1899, with the time as a fraction, and
 * converts back to the millisecond.
 */
#include "platform/values/DateTime.h"

#include <gtest/gtest.h>

TEST(TDateTime, DayNumbersFromTheEpoch)
{
    EXPECT_EQ(TDateTime::fromDate(QDate(1899, 12, 30)).Value(), 0.0);
    EXPECT_EQ(TDateTime::fromDate(QDate(2024, 3, 2)).Value(), 45353.0);
    // Two days after the epoch, and 18 of 24 hours is 0.75.
    EXPECT_EQ(TDateTime::fromQDateTime(QDateTime(QDate(1900, 1, 1), QTime(18, 0))).Value(), 2.75);
    // Before the epoch the fraction still counts forward from midnight.
    const TDateTime antes = TDateTime::fromQDateTime(QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    // Day -1 with a quarter day written after it: -1.25, not -0.75.
    EXPECT_EQ(antes.Value(), -1.25);
    EXPECT_EQ(antes.toQDateTime(), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
}

TEST(TDateTime, ZeroIsNoDateAndRoundTripsToTheMillisecond)
{
    // Zero, the epoch itself, stands for no date and converts to an invalid one.
    EXPECT_FALSE(TDateTime().toQDateTime().isValid());
    EXPECT_FALSE(TDateTime().toDate().isValid());
    const QDateTime t(QDate(2026, 12, 15), QTime(23, 59, 59, 999));
    EXPECT_EQ(TDateTime::fromQDateTime(t).toQDateTime(), t);
    EXPECT_EQ(TDateTime::fromQDateTime(t).DatePart().toDate(), QDate(2026, 12, 15));
    EXPECT_EQ(TDateTime::fromTime(QTime(12, 0)).Value(), 0.5);
}
