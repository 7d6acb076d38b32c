#include "users/PasswordHash.h"

#include "platform/values/Exception.h"

#include <sodium.h>

#include <algorithm>
#include <atomic>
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

}  // namespace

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
    if (stored.size() == 1) return PasswordMatches(typed, stored.first());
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
    const qsizetype count = std::min<qsizetype>(stored.size(), std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (qsizetype i = 0; i < count; ++i) threads.emplace_back(verify);
    for (std::thread &t : threads) t.join();
    if (failed) throw Exception(error);
    return matched;
}
