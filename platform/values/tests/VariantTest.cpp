/*
 * Samples the Variant conversions: null to empty values, text to numbers and dates, currency to
 * whole numbers, and dates back to text.
 */
#include "platform/values/Exception.h"
#include "platform/values/Variant.h"

#include <gtest/gtest.h>

TEST(Variant, ConversionsBetweenKinds)
{
    EXPECT_TRUE(Variant().isNull());
    EXPECT_EQ(Variant().toString(), QString());
    EXPECT_EQ(Variant().toInt(), 0);
    EXPECT_EQ(Variant(QStringLiteral(" 42 ")).toInt(), 42);
    // Trailing letters make the whole text fail; the leading 4 is not taken.
    EXPECT_THROW(Variant(QStringLiteral("4x")).toInt(), EConvertError);
    // The point groups thousands: 1234.5 is 12345000 ten-thousandths.
    EXPECT_EQ(Variant(QStringLiteral("1.234,5")).toCurrency(), Currency::fromRaw(12345000));
    EXPECT_EQ(Variant(Currency::fromRaw(25000)).toString(), QStringLiteral("2,5"));
    EXPECT_EQ(Variant(Currency::fromRaw(25000)).toInt64(), 2);  // half to even
    // 3.5 goes up to the even 4, where 2.5 went down to 2.
    EXPECT_EQ(Variant(Currency::fromRaw(35000)).toInt64(), 4);
    EXPECT_TRUE(Variant(QStringLiteral("s")).toBool());
    EXPECT_FALSE(Variant(QStringLiteral("N")).toBool());
    EXPECT_EQ(Variant(QStringLiteral("02/03/2024")).toDateTime().toDate(), QDate(2024, 3, 2));
    EXPECT_EQ(Variant(QStringLiteral("2024-03-02 10:00:00")).toDateTime().toQDateTime(),
              QDateTime(QDate(2024, 3, 2), QTime(10, 0)));
    EXPECT_EQ(Variant(TDateTime::fromDate(QDate(2024, 3, 2))).toString(), QStringLiteral("02/03/2024"));
}
