/*
 * Checks the text form of session ids: new ones are braced, upper-case and different from each
 * other, and they survive parsing and formatting unchanged.
 */
#include "platform/values/Exception.h"
#include "users/GUID.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

TEST(TUAGUID, SessionIdsAreBracedUpperCaseGuidsThatReadBack)
{
    const QString a = TUAGUID::NovoGUIDString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$")).match(a).hasMatch()) << a.toStdString();
    EXPECT_NE(a, TUAGUID::NovoGUIDString());
    EXPECT_EQ(TUAGUID::ToString(TUAGUID::FromString(a)), a);
    EXPECT_EQ(TUAGUID::ToQuotedString(TUAGUID::FromString(a)), QLatin1Char('\'') + a + QLatin1Char('\''));

    EXPECT_TRUE(TUAGUID::IsEmptyGUID(TUAGUID::FromString(QStringLiteral("{00000000-0000-0000-0000-000000000000}"))));
    EXPECT_FALSE(TUAGUID::IsEmptyGUID(TUAGUID::FromString(a)));
    // In turn: no text, no braces, a first group of seven digits instead of eight, and letters
    // that aren't hexadecimal.
    for (const char *bad : {"", "00000000-0000-0000-0000-000000000000", "{0000000-0000-0000-0000-000000000000}", "{xyz}"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(TUAGUID::FromString(QString::fromLatin1(bad)), EConvertError);
    }
}
