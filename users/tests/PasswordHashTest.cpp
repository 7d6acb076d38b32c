#include "users/PasswordHash.h"

#include <gtest/gtest.h>

TEST(PasswordHash, VerifiesOnlyTheExactPassword)
{
    const QString stored = PasswordHash(QStringLiteral("Senha#2024"));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_LE(stored.size(), 250);  // fits the password column
    EXPECT_TRUE(PasswordMatches(QStringLiteral("Senha#2024"), stored));
    struct Case { const char *why, *typed; };
    for (const Case &c : {Case{"other letter case", "senha#2024"}, Case{"all capitals", "SENHA#2024"},
                          Case{"trailing blank", "Senha#2024 "}, Case{"leading blank", " Senha#2024"},
                          Case{"one character short", "Senha#202"}, Case{"empty", ""}}) {
        SCOPED_TRACE(c.why);
        EXPECT_FALSE(PasswordMatches(QString::fromUtf8(c.typed), stored));
    }
}

TEST(PasswordHash, SaltedSoTheSamePasswordGivesAnotherHash)
{
    const QString a = PasswordHash(QStringLiteral("ação"));
    const QString b = PasswordHash(QStringLiteral("ação"));
    EXPECT_NE(a, b);
    EXPECT_TRUE(PasswordMatches(QStringLiteral("ação"), a));
    EXPECT_TRUE(PasswordMatches(QStringLiteral("ação"), b));
    EXPECT_FALSE(PasswordMatches(QStringLiteral("acao"), a));
}

TEST(PasswordHash, AStoredValueThatIsNoHashMatchesNothing)
{
    for (const QString &stored : {QString(), QStringLiteral("Senha#2024"), QStringLiteral("J6ur3H_4Us")}) {
        SCOPED_TRACE(stored.toStdString());
        EXPECT_FALSE(PasswordMatches(stored, stored));
        EXPECT_FALSE(PasswordMatches(QString(), stored));
    }
}
