/*
 * Checks password hashing and verification from outside: new hashes, hashes stored earlier, hashes
 * made by the Argon2 reference library, and texts that are no hash. Verification takes its
 * parameters from the stored text, so a hash made at another cost must still work. Each check
 * borrows working memory from a shared pool, and the later tests read the pool's size to see
 * whether a hash was really computed and whether buffers are reused, wiped and finally released.
 * PasswordChecksAtOnce is tested apart, with given cores and memory.
 */
#include "users/PasswordHash.h"
#include "users/tests/CustoSenhaTeste.h"

#include "users/PasswordCheckMemory.h"

#include <argon2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

// An encoded Argon2id hash made by the reference library, as other programs store them.
QString ReferenceHash(const char *password, uint32_t passes, uint32_t kib, uint32_t lanes, size_t saltBytes, size_t tagBytes)
{
    // A fixed salt makes the hash repeatable. The array covers the longest salt asked for, 33
    // bytes; those after the first 21 are zero.
    const uint8_t salt[64] = {7, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    char encoded[512];
    EXPECT_EQ(argon2id_hash_encoded(passes, kib, lanes, password, std::strlen(password), salt, saltBytes, tagBytes, encoded,
                                    sizeof encoded),
              ARGON2_OK);
    return QString::fromLatin1(encoded);
}

}  // namespace

TEST(PasswordHash, VerifiesOnlyTheExactPassword)
{
    const QString stored = PasswordHash(QStringLiteral("Senha#2024"));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_LE(stored.size(), 250);  // fits the password column
    EXPECT_TRUE(PasswordMatches(QStringLiteral("Senha#2024"), stored));
    struct Case { const char *why, *typed; };
    // Each typed text departs from the password in one way, so neither trimming nor folding of
    // letter case may happen before the comparison.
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
    // Equal passwords must not be recognisable by equal stored values.
    EXPECT_NE(a, b);
    EXPECT_TRUE(PasswordMatches(QStringLiteral("ação"), a));
    EXPECT_TRUE(PasswordMatches(QStringLiteral("ação"), b));
    // Accents count: the same word without them is another password.
    EXPECT_FALSE(PasswordMatches(QStringLiteral("acao"), a));
}

TEST(PasswordHash, AStoredValueThatIsNoHashMatchesNothing)
{
    for (const QString &stored : {QString(), QStringLiteral("Senha#2024"), QStringLiteral("J6ur3H_4Us")}) {
        SCOPED_TRACE(stored.toStdString());
        // Typing the stored text itself must not work, otherwise a plain text in the column would
        // serve as a password. For the empty value this also covers an empty password against an
        // empty column.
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
    // With no hash to compare, the answer is false.
    EXPECT_FALSE(AnyPasswordMatches(QString(), {}));
}

TEST(PasswordHash, TheChecksSideBySideAreBoundedByTheCoresAndByTheMemoryOfTheLargestHash)
{
    // Has to exist before the hash below is made, because the figures in the table count on a cost
    // of 65536 KiB.
    const TCustoDaEstacao estacao;
    const qint64 MiB = 1024 * 1024;
    const QString ours = PasswordHash(QStringLiteral("x"));  // 64 MiB, as every login password here
    // 262144 KiB is 256 MiB, four times the size of the hash above.
    const QString large = QStringLiteral("$argon2id$v=19$m=262144,t=3,p=1$c2FsdHNhbHQ$aGFzaGhhc2g");
    // This number does not fit in 64 bits, so no size can be read from it.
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
    // The result is the least of hashes, cores and memory divided by the largest hash, but at
    // least 1. For 16 hashes in 256 MiB, 256 / 64 gives 4. One hash of 256 MiB among eight sets
    // the measure for all: 1024 / 256 gives 4. With 32 MiB the division gives 0, which is raised
    // to 1.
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
    // However many cores and how much memory this machine has, a release against many operators
    // holds no more than three of these checks' memory at once.
    EXPECT_LE(PasswordChecksAtOnce(times(ours, 16)), 3);
}

TEST(PasswordHash, HashesStoredBeforeStillVerifyAndNewOnesKeepTheirForm)
{
    // Made by libsodium's crypto_pwhash_str with its interactive limits, as the stored passwords were.
    const QString before = QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$qoEtZZjPR8xI12mMtEMrCg$kAsQeVTkTvr8wZd9r1FrhE4V4XkxUhzan5Dd8Y5pmGc");
    EXPECT_TRUE(PasswordMatches(QStringLiteral("Senha#2024"), before));
    EXPECT_FALSE(PasswordMatches(QStringLiteral("Senha#2025"), before));
    const TCustoDaEstacao estacao;
    const QString made = PasswordHash(QStringLiteral("x"));
    EXPECT_TRUE(made.startsWith(QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$")));
    EXPECT_TRUE(PasswordMatches(QStringLiteral("x"), made));
    EXPECT_EQ(made.size(), before.size()) << "a salt of 16 bytes and a tag of 32, as before";

    // Altered or malformed: nothing matches, nothing is thrown.
    QString tampered = before;
    // The last of the tag's 43 characters carries only 4 bits of it, so the one before is changed,
    // whose 6 bits all belong to the tag.
    tampered[tampered.size() - 2] = tampered[tampered.size() - 2] == QLatin1Char('G') ? QLatin1Char('H') : QLatin1Char('G');
    // Some of these are well formed but mean another computation, such as t=3, and end in a
    // different tag. Others must fail in reading, such as p=0 or a memory size beyond 32 bits.
    // QString(before) is a copy, so each change starts from the intact hash.
    for (const QString &stored :
         {tampered, QString(before).replace(QStringLiteral("t=2"), QStringLiteral("t=3")),
          QString(before).replace(QStringLiteral("argon2id"), QStringLiteral("argon2i")),
          QString(before).replace(QStringLiteral("v=19"), QStringLiteral("v=16")),
          QString(before).replace(QStringLiteral("p=1"), QStringLiteral("p=0")),
          QString(before).replace(QStringLiteral("m=65536"), QStringLiteral("m=1")),
          QString(before).replace(QStringLiteral("m=65536"), QStringLiteral("m=99999999999")),
          QString(before).replace(QStringLiteral("qoEtZZ"), QStringLiteral("qoEtZ=")), before + QStringLiteral("="),
          before + QStringLiteral("$"), before.left(before.size() - 10), QString(before).append(QString(40, QLatin1Char('A')))}) {
        SCOPED_TRACE(stored.toStdString());
        EXPECT_FALSE(PasswordMatches(QStringLiteral("Senha#2024"), stored));
    }
}

TEST(PasswordHash, HashesOtherProgramsStoredKeepTheirMeaning)
{
    struct Case {
        const char *why;
        uint32_t passes, kib, lanes;
        size_t saltBytes, tagBytes;
    };
    // The cases vary passes, memory, lanes, salt and tag length one after another, down to 8 KiB
    // and a 4-byte tag, the least Argon2 allows for one lane.
    for (const Case &c : {Case{"the station's own parameters", 2, 65536, 1, 16, 32}, Case{"more passes and lanes", 3, 256, 2, 16, 32},
                          Case{"four lanes, a longer tag", 2, 4096, 4, 16, 48}, Case{"the shortest salt", 1, 64, 1, 8, 32},
                          Case{"a long salt", 1, 64, 1, 33, 32}, Case{"a tag of 16 bytes", 1, 64, 1, 16, 16},
                          Case{"a tag under 16 bytes", 1, 64, 1, 16, 8}, Case{"a tag of 4 bytes", 1, 8, 1, 16, 4}}) {
        SCOPED_TRACE(c.why);
        const QString stored = ReferenceHash("Senha#2024", c.passes, c.kib, c.lanes, c.saltBytes, c.tagBytes);
        EXPECT_TRUE(PasswordMatches(QStringLiteral("Senha#2024"), stored));
        EXPECT_FALSE(PasswordMatches(QStringLiteral("senha#2024"), stored));
        EXPECT_FALSE(PasswordMatches(QString(), stored));
    }
    // Numbers written with leading zeros are the same numbers.
    const QString zeros = ReferenceHash("Senha#2024", 3, 256, 2, 16, 32)
                              .replace(QStringLiteral("m=256,t=3,p=2"), QStringLiteral("m=0256,t=03,p=002"));
    EXPECT_TRUE(PasswordMatches(QStringLiteral("Senha#2024"), zeros));
    EXPECT_FALSE(PasswordMatches(QStringLiteral("Senha#2025"), zeros));
}

TEST(PasswordHash, EveryHashIsVerifiedWhicheverMatchesSoTheAnswerTakesTheSameTime)
{
    // The first hash matches; the last takes more memory than any check before it, which the pool
    // holds afterwards only if that hash was verified too.
    const uint32_t kib = 80 * 1024 + 8;
    QStringList stored{PasswordHash(QStringLiteral("primeiro"))};
    for (int i = 0; i < 3; ++i) stored << PasswordHash(QStringLiteral("outro"));
    stored << ReferenceHash("ultimo", 1, kib, 1, 16, 32);
    TPasswordCheckMemory &pool = TPasswordCheckMemory::Instance();
    // The pool is shared with other tests and may already hold buffers, so only the growth is
    // compared.
    const size_t before = pool.Held();
    EXPECT_TRUE(AnyPasswordMatches(QStringLiteral("primeiro"), stored));
    // A smaller buffer cannot serve the last hash, so the pool must add one of 81928 * 1024 =
    // 83894272 bytes. Stopping at the first match would leave it out.
    EXPECT_GE(pool.Held(), before + size_t(kib) * 1024);
}

TEST(PasswordHash, TheCheckMemoryIsKeptWipedAndReusedNotTakenAgain)
{
    const TCustoDaEstacao estacao;
    const QString stored = PasswordHash(QStringLiteral("Senha#2024"));
    TPasswordCheckMemory &pool = TPasswordCheckMemory::Instance();
    // Several checks in a row, so that the size read next is that of a pool already in use.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(PasswordMatches(QStringLiteral("Senha#2024"), stored));
    const size_t held = pool.Held();
    EXPECT_GE(held, size_t(64) * 1024 * 1024);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(PasswordMatches(QStringLiteral("Senha#2025"), stored));
    // Wrong passwords take the same path through the pool and add nothing to it.
    EXPECT_EQ(pool.Held(), held);

    // What a check leaves in its memory says nothing of the password.
    const TPasswordCheckMemory::TLease kept = pool.Take(size_t(64) * 1024 * 1024);
    ASSERT_NE(kept.Data(), nullptr);
    // An unchanged size shows that the lease is a buffer the checks have used. A newly taken one
    // would make the test for zeros below meaningless.
    EXPECT_EQ(pool.Held(), held);
    EXPECT_TRUE(std::all_of(kept.Data(), kept.Data() + kept.Size(), [](uint8_t b) { return b == 0; }));
}

TEST(PasswordCheckMemory, LendsOneBufferACheckAndGivesAllBackOnceIdle)
{
    using namespace std::chrono_literals;
    // A pool of its own with a short idle time, so the release can be awaited without touching the
    // shared one.
    TPasswordCheckMemory pool(150ms);
    {
        // Two leases alive at once must not share a buffer. Both return to the pool at the end of
        // this block but stay allocated.
        TPasswordCheckMemory::TLease a = pool.Take(4096), b = pool.Take(4096);
        ASSERT_NE(a.Data(), nullptr);
        EXPECT_NE(a.Data(), b.Data());
        EXPECT_EQ(pool.Held(), size_t(8192));
    }
    // A kept buffer serves the next check; a larger one is taken anew; the smallest that fits is lent.
    {
        // Neither kept buffer of 4096 can serve 8192, so a third is taken and the total becomes
        // 16384. The request for 100 bytes gets a kept one, whose size stays 4096.
        TPasswordCheckMemory::TLease big = pool.Take(8192), small = pool.Take(100);
        EXPECT_EQ(small.Size(), size_t(4096));
        EXPECT_EQ(big.Size(), size_t(8192));
        EXPECT_EQ(pool.Held(), size_t(16384));
        std::this_thread::sleep_for(300ms);  // nothing is given back while a check runs
        EXPECT_EQ(pool.Held(), size_t(16384));
    }
    // Asks again every 20 ms for up to two seconds instead of waiting once, so a slow machine does
    // not fail the test.
    for (int i = 0; i < 100 && pool.Held() != 0; ++i) std::this_thread::sleep_for(20ms);
    EXPECT_EQ(pool.Held(), size_t(0));
}
