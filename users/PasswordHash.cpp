#include "users/PasswordHash.h"

#include "platform/os/ProcessMemory.h"
#include "platform/values/Exception.h"

#include <QRegularExpression>
#include <QThread>

#include <sodium.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <thread>
#include <vector>

namespace {

void ensureSodium()
{
    static const int ready = sodium_init();
    if (ready < 0) throw Exception(QStringLiteral("PasswordHash: libsodium não pôde ser iniciada"));
}

// Verified when there is nobody to check the typed text against.
const QString &NobodysHash()
{
    static const QString hash = PasswordHash(QStringLiteral("login inexistente"));
    return hash;
}

// What the checks may take together when the system does not tell its available memory: eight
// checks of the hashes this program makes.
constexpr qint64 UnknownMemoryBudget = qint64(8) * crypto_pwhash_MEMLIMIT_INTERACTIVE;

// The memory a check of the hash takes: the m of its parameters, in KiB
// ("$argon2id$v=19$m=65536,t=2,p=1$..."). A value that is no such hash is refused at once and
// takes none; a size that cannot be read is taken as all there is.
qint64 CheckMemory(const QString &stored)
{
    static const QRegularExpression parameters(QStringLiteral("^\\$argon2[a-z]*\\$(?:v=[0-9]+\\$)?m=([0-9]+),"));
    const QRegularExpressionMatch m = parameters.match(stored);
    if (!m.hasMatch()) return 0;
    bool ok = false;
    const qint64 kib = m.captured(1).toLongLong(&ok);
    return ok && kib < std::numeric_limits<qint64>::max() / 1024 ? kib * 1024 : std::numeric_limits<qint64>::max();
}

}  // namespace

int PasswordChecksAtOnce(const QStringList &stored, int cores, qint64 memoryBytes)
{
    qint64 largest = 0;
    for (const QString &hash : stored) largest = std::max(largest, CheckMemory(hash));
    qint64 count = std::min<qint64>(stored.size(), std::max(1, cores));
    if (largest > 0) count = std::min(count, memoryBytes / largest);
    return int(std::max<qint64>(1, count));
}

int PasswordChecksAtOnce(const QStringList &stored)
{
    const qint64 available = AvailableMemoryBytes();
    return PasswordChecksAtOnce(stored, QThread::idealThreadCount(), available > 0 ? available / 4 : UnknownMemoryBudget);
}

QString PasswordHash(const QString &password)
{
    ensureSodium();
    const QByteArray bytes = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw Exception(QStringLiteral("PasswordHash: memória insuficiente para gerar o hash da senha"));
    return QString::fromLatin1(out);
}

bool PasswordMatches(const QString &typed, const QString &stored)
{
    ensureSodium();
    const QByteArray hash = stored.toLatin1();
    if (hash.isEmpty() || hash.size() >= crypto_pwhash_STRBYTES) return false;
    const QByteArray bytes = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), bytes.constData(), static_cast<unsigned long long>(bytes.size())) == 0;
}

bool AnyPasswordMatches(const QString &typed, const QStringList &stored)
{
    if (stored.isEmpty()) {
        PasswordMatches(typed, NobodysHash());
        return false;
    }
    const int count = PasswordChecksAtOnce(stored);
    // The first match stops the others from starting on further hashes.
    std::atomic<qsizetype> next{0};
    std::atomic<bool> matched{false};
    std::atomic<bool> failed{false};
    QString error;
    const auto verify = [&] {
        try {
            for (qsizetype i; !matched && (i = next++) < stored.size();)
                if (PasswordMatches(typed, stored[i])) matched = true;
        } catch (const Exception &e) {
            if (!failed.exchange(true)) error = e.Message();
        }
    };
    // This thread verifies beside the others.
    std::vector<std::thread> threads;
    for (int i = 1; i < count; ++i) threads.emplace_back(verify);
    verify();
    for (std::thread &t : threads) t.join();
    if (failed) throw Exception(error);
    return matched;
}
