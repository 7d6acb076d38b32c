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

TEST(PasswordHash, AnyOfSeveralIsFoundWhereverItStandsAndNoneMatchesAWrongOne)
{
    QStringList stored;
    for (int i = 0; i < 3; ++i) stored << PasswordHash(QStringLiteral("operador %1").arg(i));
    EXPECT_TRUE(AnyPasswordMatches(QStringLiteral("operador 2"), stored));
    EXPECT_TRUE(AnyPasswordMatches(QStringLiteral("operador 0"), stored));
    EXPECT_FALSE(AnyPasswordMatches(QStringLiteral("operador 3"), stored));
    EXPECT_FALSE(AnyPasswordMatches(QString(), {}));
}

TEST(PasswordHash, TheChecksSideBySideAreBoundedByTheCoresAndByTheMemoryOfTheLargestHash)
{
    const qint64 MiB = 1024 * 1024;
    const QString ours = PasswordHash(QStringLiteral("x"));  // 64 MiB, as every login password here
    const QString large = QStringLiteral("$argon2id$v=19$m=262144,t=3,p=1$c2FsdHNhbHQ$aGFzaGhhc2g");
    const QString huge = QStringLiteral("$argon2id$v=19$m=99999999999999999999,t=3,p=1$c2FsdHNhbHQ$aGFzaGhhc2g");
    const auto times = [](const QString &hash, int n) {
        QStringList l;
        for (int i = 0; i < n; ++i) l << hash;
        return l;
    };
    struct Case {
        const char *rule;
        QStringList stored;
        int cores;
        qint64 memory;
        int atOnce;
    };
    for (const Case &c : {Case{"the cores bound 16", times(ours, 16), 8, 4096 * MiB, 8},
                          Case{"fewer hashes than cores", times(ours, 4), 8, 4096 * MiB, 4},
                          Case{"the memory bounds 16", times(ours, 16), 8, 256 * MiB, 4},
                          Case{"the largest hash counts", times(ours, 7) << large, 8, 1024 * MiB, 4},
                          Case{"less memory than one hash: one at a time", times(ours, 16), 8, 32 * MiB, 1},
                          Case{"a size that cannot be read: one at a time", times(ours, 3) << huge, 8, 4096 * MiB, 1},
                          Case{"values that are no hash take no memory", times(QStringLiteral("antiga"), 5), 8, 0, 5},
                          Case{"no core told: one", times(ours, 3), 0, 4096 * MiB, 1}}) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(PasswordChecksAtOnce(c.stored, c.cores, c.memory), c.atOnce);
    }
}
