/*
 * Checks that AppFolder takes its folder from NERP_HOME, cleaned of ".." and ended by a slash, and
 * from the executable's folder when it is unset.
 */
#include "platform/os/AppPaths.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <cstdlib>

TEST(AppPaths, NerpHomeOverridesTheExecutablesFolder)
{
    unsetenv("NERP_HOME");
    EXPECT_EQ(AppFolder(), QFileInfo(ExecutablePath()).absolutePath() + QLatin1Char('/'));
    setenv("NERP_HOME", "/tmp/nerp-home/../nerp-home", 1);
    EXPECT_EQ(AppFolder(), QStringLiteral("/tmp/nerp-home/"));
    EXPECT_EQ(AppPath(QStringLiteral("Log/")), QStringLiteral("/tmp/nerp-home/Log/"));
    unsetenv("NERP_HOME");
}
